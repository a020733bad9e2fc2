#pragma once
// One achievement of the configuration. Attributes of an <AchieveItem> element.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class AchieveItem {
 public:
  int32_t Id = 0;      // position in the list and AchievementStatus value
  int32_t OldId = -1;  // number in the older numbering, -1 when none
  std::string Goal;    // step thresholds, "10|50|100"
  std::string Reward;  // chips per step, "100|500|1000"

  // Read on first use and kept; throw std::invalid_argument on a piece that is not a number.
  const std::vector<int64_t>& GoalList() const;
  const std::vector<int32_t>& GoalRewardList() const;  // its length is the number of steps

  template <class Self, class V>
  static void VisitFields(Self& self, V& v) {
    v.Attribute("Id", self.Id);
    v.Attribute("OldId", self.OldId);
    v.Attribute("Goal", self.Goal);
    v.Attribute("Reward", self.Reward);
  }

 private:
  mutable std::optional<std::vector<int64_t>> goal_list_;
  mutable std::optional<std::vector<int32_t>> goal_reward_list_;
};
