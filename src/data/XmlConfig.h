#pragma once
// The configuration asset Data/config.xml: starting chips, reward amounts,
// the six rooms and the 40 achievements. Read once per run, never changed.
#include <cstdint>
#include <vector>

#include "data/AchieveItem.h"
#include "data/RoomItem.h"

class XmlConfig {
 public:
  static constexpr const char* XmlName = "XmlConfig";

  int32_t InitCoin = 0;         // chips of a new player
  int32_t VideoPlayCount = 0;   // paid rewarded videos per day
  int32_t VideoPlayReward = 0;  // chips per rewarded video
  int32_t BonusReward = 0;      // chips of the free bonus
  int32_t BonusTime = 0;        // seconds between two free bonuses
  std::vector<RoomItem> RoomItemList;        // lobby order
  std::vector<AchieveItem> AchieveItemList;  // AchievementStatus order

  template <class Self, class V>
  static void VisitFields(Self& self, V& v) {
    v("InitCoin", self.InitCoin);
    v("VideoPlayCount", self.VideoPlayCount);
    v("VideoPlayReward", self.VideoPlayReward);
    v("BonusReward", self.BonusReward);
    v("BonusTime", self.BonusTime);
    v("RoomItem", self.RoomItemList);
    v("AchieveItem", self.AchieveItemList);
  }
};
