#pragma once
// The chip ledger: the one place where the balance changes (every change is
// logged with a reason), pending amounts booked when their effect lands, the
// per-room statistics counters and the achievement progress. Works on
// PlayerData, GameData.RoomId and the configuration; saves nothing itself.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/AchievementStatus.h"

class Tombstone {
 public:
  // Screens that want to hear from the ledger set these while they live.
  struct Hooks {
    std::function<void()> RefreshRoomItem;         // lobby: a room was unlocked
    std::function<void()> RefreshAchieveCount;     // lobby: an achievement step was reached
    std::function<void()> RefreshTableBetButtons;  // table: bet buttons and double-bet button
  };
  static Hooks& GetHooks();

  // created on first use; read many times a frame: inline
  static Tombstone* Instance() { return current_ ? current_ : LoadInstance(); }
  static void DestroyInstance();  // also drops the hooks: a fresh world has no screens

  // Pending chips by key, in the order the keys were first added; not saved.
  std::vector<std::pair<std::string, int64_t>> AddCoin;
  // Steps reached and not yet announced: "<achievement>|<step>".
  std::vector<std::string> AchieveFinishIndex;

  // Chips.
  void AddChips(int64_t amount, const std::string& reason);
  void AddTempChips(int64_t value, const std::string& key);
  void ClearAndSave(const std::string& key, int32_t kind);  // kind 0 = chips; others book nothing
  void ClearAndSaveAll();
  void ClearAndSaveRewards();
  static void ChipsChangeInfo(int64_t current, int64_t add_amount, int64_t final_amount, const std::string& reason);
  int64_t PendingChips(const std::string& key) const;  // 0 when the key is not held
  // Writes the player record at once, with the pending chips counted into the
  // saved balance (the effects still book them in memory), and flushes the
  // store in one transaction: for what the player has just confirmed.
  void SavePlayerNow() const;
  bool HoldsKey(const std::string& key) const;

  // Statistics, on the entry of the current room.
  void StaticsAddHandPlay(int32_t amount);
  void StaticsAddPush(int32_t amount);
  void StaticsAddDoubleWin(int32_t amount);
  void StaticsAddSplitWin(int32_t amount);
  void StaticsAddPlayWin(int32_t amount);
  void StaticsAddLost();  // one lost hand
  void StaticsWinStreak();

  // Achievements.
  void AchieveAddFactor(int32_t index, int64_t value);
  void AchieveAddFactor(AchievementStatus status, int64_t value) { AchieveAddFactor(static_cast<int32_t>(status), value); }
  void AchieveModify(int32_t index, int64_t value);
  void AchieveModify(AchievementStatus status, int64_t value) { AchieveModify(static_cast<int32_t>(status), value); }
  void CheckAchieve(int32_t index);
  void CheckAchieve(AchievementStatus status) { CheckAchieve(static_cast<int32_t>(status)); }
  void PlayPatron(int32_t room_id);
  void AchieveWinBet(int32_t room_id, int64_t win_count);
  // A hand finished at 21 with `card_count` cards; `three_sevens` when it is exactly 7-7-7.
  void BlackJackCardCount(int32_t card_count, bool three_sevens = false);
  void AchieveRichMan();
  void AchieveLoser();
  // Counted amount of an achievement; 0 when it has no progress entry.
  int64_t AchieveFinishCount(int32_t index) const;

 private:
  static Tombstone* LoadInstance();
  static inline Tombstone* current_ = nullptr;  // the live instance
  static std::unique_ptr<Tombstone>& Slot();
  void UnlockRoom(size_t room_index);
  // Follows a statistics sum into an achievement that counts it: the first
  // look brings the amount up to the sum, later looks add what the sum grew
  // by. A statistics reset lowers the sum and leaves the amount as it was.
  void FollowSum(AchievementStatus status, int64_t sum, std::optional<int64_t>& last_sum);
  std::optional<int64_t> rich_man_sum_;  // TotalBetList summed at the last look
  std::optional<int64_t> loser_sum_;     // DealerWinList summed at the last look
};
