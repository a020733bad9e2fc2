#pragma once
// The player record: balance, statistics, achievement progress, room state.
// Per-room lists are indexed by the room index (GameData.RoomId). Element names
// of the saved XML are the field names below, in this order.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/AchieveCompleteInfo.h"
#include "platform/DateTime.h"

class PlayerData {
 public:
  static constexpr const char* XmlName = "PlayerData";
  static constexpr const char* StoreKey = "PlayerData";
  // Store flag of the first recommended app of the cross-promotion.
  static constexpr const char* CrossPromotionFlagKey = "CrossPromotion.App0";

  int32_t LaunchCountForVetch = 0;
  bool VetchShow = false;
  std::vector<int32_t> PlayWinList;
  std::vector<int32_t> DealerWinList;
  std::vector<int32_t> PushList;
  std::vector<int32_t> SurrenderList;
  std::vector<int32_t> HandPlayList;
  std::vector<int32_t> DoubleList;
  std::vector<int32_t> DoubleWinList;
  std::vector<int32_t> SplitList;
  std::vector<int32_t> SplitWinList;
  std::vector<int32_t> PlayerBustList;
  std::vector<int32_t> DealerBustList;
  std::vector<int32_t> PlayerBjList;
  std::vector<int32_t> DealBjList;
  std::vector<int32_t> CurrentWinList;
  std::vector<int32_t> LongWinList;
  std::vector<int32_t> CurrentLostList;
  std::vector<int32_t> LongLostList;
  std::vector<int64_t> TotalGainList;
  std::vector<int64_t> BestGainList;
  std::vector<int64_t> TotalBetList;
  std::vector<int64_t> BiggestBetList;
  int64_t HighestChips = 0;
  eng::DateTime LastFreeBonus;  // fresh: 2000-01-01 00:00:00 without zone
  int32_t FreeBounsReward = 0;  // spelling is part of the saved XML
  std::vector<AchieveCompleteInfo> AchieveCompleteInfoList;
  int64_t DealCount = 0;
  std::vector<bool> RoomLock;  // true = the room is open
  std::vector<int64_t> RoomLastBet;
  int32_t GameOrientation = 0;
  int32_t VideoWatchCount = 0;
  int64_t UserChips = 0;  // the balance; never below 0
  std::vector<int32_t> PlayHandCardsList;  // reserved, never filled
  std::vector<int32_t> WinCardsList;       // reserved, never filled
  int64_t LastBetAmount = 0;

  // Loaded from the store on first use.
  // created on first use; read many times a frame: inline
  static PlayerData* Instance() { return current_ ? current_ : LoadInstance(); }
  static void DestroyInstance();
  // A record as created when nothing usable is stored.
  static PlayerData CreateFresh();

  void Save() const;
  // Statistics reset: every per-room counter to 0, HighestChips to the balance.
  void ResetData();

  template <class Self, class V>
  static void VisitFields(Self& self, V& v) {
    v("LaunchCountForVetch", self.LaunchCountForVetch);
    v("VetchShow", self.VetchShow);
    v("PlayWinList", self.PlayWinList);
    v("DealerWinList", self.DealerWinList);
    v("PushList", self.PushList);
    v("SurrenderList", self.SurrenderList);
    v("HandPlayList", self.HandPlayList);
    v("DoubleList", self.DoubleList);
    v("DoubleWinList", self.DoubleWinList);
    v("SplitList", self.SplitList);
    v("SplitWinList", self.SplitWinList);
    v("PlayerBustList", self.PlayerBustList);
    v("DealerBustList", self.DealerBustList);
    v("PlayerBjList", self.PlayerBjList);
    v("DealBjList", self.DealBjList);
    v("CurrentWinList", self.CurrentWinList);
    v("LongWinList", self.LongWinList);
    v("CurrentLostList", self.CurrentLostList);
    v("LongLostList", self.LongLostList);
    v("TotalGainList", self.TotalGainList);
    v("BestGainList", self.BestGainList);
    v("TotalBetList", self.TotalBetList);
    v("BiggestBetList", self.BiggestBetList);
    v("HighestChips", self.HighestChips);
    v("LastFreeBonus", self.LastFreeBonus);
    v("FreeBounsReward", self.FreeBounsReward);
    v("AchieveCompleteInfoList", self.AchieveCompleteInfoList);
    v("DealCount", self.DealCount);
    v("RoomLock", self.RoomLock);
    v("RoomLastBet", self.RoomLastBet);
    v("GameOrientation", self.GameOrientation);
    v("VideoWatchCount", self.VideoWatchCount);
    v("UserChips", self.UserChips);
    v("PlayHandCardsList", self.PlayHandCardsList);
    v("WinCardsList", self.WinCardsList);
    v("LastBetAmount", self.LastBetAmount);
  }

 private:
  static PlayerData* LoadInstance();
  static inline PlayerData* current_ = nullptr;  // the live instance
  static std::unique_ptr<PlayerData>& Slot();
};
