#pragma once
// Saved progress of one achievement.
#include <cstdint>

class AchieveCompleteInfo {
 public:
  static constexpr const char* XmlName = "AchieveCompleteInfo";

  int32_t Id = 0;           // the achievement's configuration id
  int64_t FinishCount = 0;  // counted amount; keeps moving after the last step
  int32_t RewardStep = 0;   // steps whose reward was collected, 0..FinishStep
  int32_t FinishStep = 0;   // steps reached, 0..number of steps

  template <class Self, class V>
  static void VisitFields(Self& self, V& v) {
    v("Id", self.Id);
    v("FinishCount", self.FinishCount);
    v("RewardStep", self.RewardStep);
    v("FinishStep", self.FinishStep);
  }

  friend bool operator==(const AchieveCompleteInfo&, const AchieveCompleteInfo&) = default;
};
