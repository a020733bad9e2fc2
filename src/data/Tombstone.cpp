/*
 * Books chips, per-room statistics and achievement progress into the shared player record. Amounts
 * whose effect is still running wait in AddCoin and reach the balance through AddChips, which also
 * opens rooms and feeds the highest balance to an achievement. Achievement counts are either added
 * to or replaced, and both ways end in CheckAchieve, which turns a count into steps and queues a
 * notice for each. A room or achievement index without an entry is skipped silently.
 */
#include "data/Tombstone.h"

#include <algorithm>
#include <cstdint>

#include "data/GameData.h"
#include "data/PlayerData.h"
#include "data/RecordRanges.h"
#include "data/XmlConfigManager.h"
#include "platform/Format.h"
#include "platform/Log.h"
#include "platform/PrefStore.h"
#include "platform/Services.h"
#include "platform/Singletons.h"

namespace {

// The entry of the current room, or null when the list is shorter (a record
// that was never aligned with the configuration).
template <class T>
T* RoomEntry(std::vector<T>& list) {
  int32_t room = GameData::Instance()->RoomId;
  if (room < 0 || static_cast<size_t>(room) >= list.size()) return nullptr;
  return &list[static_cast<size_t>(room)];
}

template <class T>
void AddToRoom(std::vector<T>& list, T amount) {
  if (T* entry = RoomEntry(list)) *entry = RecordRanges::AddCount(*entry, amount);
}

AchieveCompleteInfo* Progress(int32_t index) {
  auto& list = PlayerData::Instance()->AchieveCompleteInfoList;
  if (index < 0 || static_cast<size_t>(index) >= list.size()) return nullptr;
  return &list[static_cast<size_t>(index)];
}

// Progress and configuration are matched by position, not by Id, so both lists must keep the same
// order.
const AchieveItem* Item(int32_t index) {
  const auto& list = XmlConfigManager::Instance()->XmlConfig.AchieveItemList;
  if (index < 0 || static_cast<size_t>(index) >= list.size()) return nullptr;
  return &list[static_cast<size_t>(index)];
}

constexpr int32_t kRoomAchievementRooms = 6;  // rooms 0..5 have Pro and Patron achievements

}  // namespace

std::unique_ptr<Tombstone>& Tombstone::Slot() {
  static std::unique_ptr<Tombstone> instance;
  [[maybe_unused]] static const bool registered =
      eng::Singletons::Add("Tombstone", &Tombstone::DestroyInstance, [] { return Slot() != nullptr; });
  return instance;
}

Tombstone::Hooks& Tombstone::GetHooks() {
  static Hooks hooks;
  return hooks;
}

Tombstone* Tombstone::LoadInstance() {
  auto& slot = Slot();
  if (!slot) slot = std::make_unique<Tombstone>();
  current_ = slot.get();
  return current_;
}

void Tombstone::DestroyInstance() {
  current_ = nullptr;  // before the reset: nothing reads an instance being destroyed
  Slot().reset();
  GetHooks() = Hooks{};
}

void Tombstone::ChipsChangeInfo(int64_t current, int64_t add_amount, int64_t final_amount, const std::string& reason) {
  eng::Log::Info(eng::Format("current:{0} add:{1} total:{2} reason:{3}", current, add_amount, final_amount, reason));
}

// With a balance of 300 and an amount of -500 the log shows a total of -200, the error line
// follows, and the stored balance becomes 0.
void Tombstone::AddChips(int64_t amount, const std::string& reason) {
  PlayerData* player = PlayerData::Instance();
  // Saturating: a balance at the cap stays there, and a loss larger than the balance ends at 0.
  const int64_t total = RecordRanges::Add(player->UserChips, amount);
  ChipsChangeInfo(player->UserChips, amount, total, reason);
  if (total < 0) eng::Log::Error("No Chips");
  // Stored before the steps below, since UnlockRoom and the highest-balance check read the balance
  // from the record.
  player->UserChips = RecordRanges::AddChips(player->UserChips, amount);
  // Only the fifth and sixth rooms open by balance; the others are fixed at the first start.
  UnlockRoom(4);
  UnlockRoom(5);
  if (player->UserChips > player->HighestChips) {
    player->HighestChips = player->UserChips;
    AchieveModify(AchievementStatus::GoodFortune, player->HighestChips);
  }
}

// Opens a room once the balance reaches its MinBet, equality included. Nothing here closes it
// again when the balance falls, and the hook runs only when the lock really changed.
void Tombstone::UnlockRoom(size_t room_index) {
  PlayerData* player = PlayerData::Instance();
  const auto& rooms = XmlConfigManager::Instance()->XmlConfig.RoomItemList;
  if (room_index >= rooms.size() || room_index >= player->RoomLock.size()) return;
  if (player->UserChips < rooms[room_index].MinBet || player->RoomLock[room_index]) return;
  player->RoomLock[room_index] = true;
  if (GetHooks().RefreshRoomItem) GetHooks().RefreshRoomItem();
}

// Keeps one entry per key: 50 and then 30 under the same key become a single 80. The balance is
// untouched until the entry is booked.
void Tombstone::AddTempChips(int64_t value, const std::string& key) {
  for (auto& [held_key, amount] : AddCoin) {
    if (held_key == key) {
      amount = RecordRanges::Add(amount, value);
      return;
    }
  }
  AddCoin.emplace_back(key, value);
}

// Works on a copy, so the balance in memory stays as it is and booking the pending sums later does
// not count them twice. The floor at 0 applies after each entry: a balance of 100 with -150 and
// then 80 pending saves 80, not 30.
void Tombstone::SavePlayerNow() const {
  PlayerData saved = *PlayerData::Instance();
  for (const auto& [key, amount] : AddCoin) {
    int64_t total = 0;
    if (__builtin_add_overflow(saved.UserChips, amount, &total)) total = amount > 0 ? INT64_MAX : 0;
    saved.UserChips = std::max<int64_t>(total, 0);
  }
  saved.Save();
  if (eng::PrefStore* prefs = eng::Services::Prefs()) prefs->Flush();
}

void Tombstone::ClearAndSave(const std::string& key, int32_t kind) {
  if (kind != 0) return;
  for (auto& [held_key, amount] : AddCoin) {
    if (held_key != key) continue;
    int64_t pending = amount;
    // Zeroed before AddChips, whose hooks may look at the ledger again; a nested call then finds
    // nothing left to book. HoldsKey stays true for the key.
    amount = 0;  // the key stays
    if (pending != 0) AddChips(pending, key);
    return;
  }
}

void Tombstone::ClearAndSaveAll() {
  std::vector<std::pair<std::string, int64_t>> pending;
  // Emptied first, so anything a hook adds during the loop goes into the new list and waits, and
  // the list being walked cannot change. Unlike ClearAndSave, this drops the keys.
  pending.swap(AddCoin);
  for (const auto& [key, amount] : pending) {
    if (amount != 0) AddChips(amount, key);
  }
}

void Tombstone::ClearAndSaveRewards() {
  ClearAndSave("AchieveReward", 0);
  // The grown balance may enable more bet buttons.
  if (GetHooks().RefreshTableBetButtons) GetHooks().RefreshTableBetButtons();
}

int64_t Tombstone::PendingChips(const std::string& key) const {
  for (const auto& [held_key, amount] : AddCoin) {
    if (held_key == key) return amount;
  }
  return 0;
}

// Tells a key already booked, whose amount is 0, from one never added; PendingChips gives 0 for
// both.
bool Tombstone::HoldsKey(const std::string& key) const {
  return std::any_of(AddCoin.begin(), AddCoin.end(), [&](const auto& entry) { return entry.first == key; });
}

void Tombstone::StaticsAddHandPlay(int32_t amount) { AddToRoom(PlayerData::Instance()->HandPlayList, amount); }
void Tombstone::StaticsAddPush(int32_t amount) { AddToRoom(PlayerData::Instance()->PushList, amount); }
void Tombstone::StaticsAddDoubleWin(int32_t amount) { AddToRoom(PlayerData::Instance()->DoubleWinList, amount); }
void Tombstone::StaticsAddSplitWin(int32_t amount) { AddToRoom(PlayerData::Instance()->SplitWinList, amount); }

void Tombstone::StaticsAddPlayWin(int32_t amount) {
  PlayerData* player = PlayerData::Instance();
  AddToRoom(player->PlayWinList, amount);
  // The streak grows by one per call whatever the amount, and must grow before StaticsWinStreak
  // compares it.
  AddToRoom(player->CurrentWinList, 1);
  if (int32_t* lost = RoomEntry(player->CurrentLostList)) *lost = 0;
  StaticsWinStreak();
}

void Tombstone::StaticsWinStreak() {
  PlayerData* player = PlayerData::Instance();
  int32_t* longest = RoomEntry(player->LongWinList);
  int32_t* current = RoomEntry(player->CurrentWinList);
  if (!longest || !current) return;
  if (*longest < *current) *longest = *current;
  // One achievement serves all rooms and AchieveModify would overwrite it: with a count of 7 from
  // one room, a longest streak of 4 in another must not lower it.
  if (AchieveFinishCount(static_cast<int32_t>(AchievementStatus::HandMaster)) < *longest) {
    AchieveModify(AchievementStatus::HandMaster, *longest);
  }
}

void Tombstone::StaticsAddLost() {
  PlayerData* player = PlayerData::Instance();
  AddToRoom(player->CurrentLostList, 1);
  if (int32_t* won = RoomEntry(player->CurrentWinList)) *won = 0;
  int32_t* longest = RoomEntry(player->LongLostList);
  int32_t* current = RoomEntry(player->CurrentLostList);
  if (longest && current && *longest < *current) *longest = *current;
}

void Tombstone::AchieveAddFactor(int32_t index, int64_t value) {
  if (AchieveCompleteInfo* info = Progress(index)) info->FinishCount = RecordRanges::AddChips(info->FinishCount, value);
  CheckAchieve(index);
}

void Tombstone::AchieveModify(int32_t index, int64_t value) {
  AchieveCompleteInfo* info = Progress(index);
  value = std::clamp(value, int64_t{0}, RecordRanges::MaxChips);
  // The highest balance ever held only grows; the statistics' own highest
  // balance starts again from the balance at a reset.
  bool only_up = index == static_cast<int32_t>(AchievementStatus::GoodFortune);
  if (info && (!only_up || value > info->FinishCount)) info->FinishCount = value;
  CheckAchieve(index);
}

// FinishStep is both the number of steps reached and the index of the next goal. With goals 10, 50
// and 100 and a count of 60, it goes from 0 to 2, queues two notices and stops before 100. The
// ends of the reward and goal lists bound the recursion.
void Tombstone::CheckAchieve(int32_t index) {
  AchieveCompleteInfo* info = Progress(index);
  const AchieveItem* item = Item(index);
  if (!info || !item) return;
  int32_t step = info->FinishStep;
  if (step < 0 || static_cast<size_t>(step) >= item->GoalRewardList().size()) return;
  const auto& goals = item->GoalList();
  if (static_cast<size_t>(step) >= goals.size() || info->FinishCount < goals[static_cast<size_t>(step)]) return;
  info->FinishStep += 1;
  AchieveFinishIndex.push_back(eng::Format("{0}|{1}", index, info->FinishStep));
  // One large change can reach several steps, each with its own notice.
  CheckAchieve(index);
  if (GetHooks().RefreshAchieveCount) GetHooks().RefreshAchieveCount();
}

void Tombstone::PlayPatron(int32_t room_id) {
  AchieveAddFactor(AchievementStatus::CasinoRegulars, 1);
  if (room_id >= 0 && room_id < kRoomAchievementRooms) AchieveAddFactor(AchievementPatronFirst + room_id, 1);
  AchieveRichMan();
}

void Tombstone::AchieveWinBet(int32_t room_id, int64_t win_count) {
  // Holds the latest win alone, while the room's own count below adds the wins up.
  AchieveModify(AchievementStatus::GodofGamblers, win_count);
  if (room_id >= 0 && room_id < kRoomAchievementRooms) AchieveAddFactor(AchievementProFirst + room_id, win_count);
}

void Tombstone::BlackJackCardCount(int32_t card_count, bool three_sevens) {
  // 3 cards count Everymans21 (27) ... 7 cards Impossible21 (23).
  if (card_count >= 3 && card_count <= 7) AchieveAddFactor(30 - card_count, 1);
  // Set to 1 rather than added, so repeated 7-7-7 hands do not raise it.
  if (three_sevens) AchieveModify(AchievementStatus::LuckySevens, 1);
}

// With a count of 500, a first sum of 800 sets it to 800 and a next sum of 950 adds 150. After a
// reset to 0 the count stays 950, and a sum of 40 then adds 40.
void Tombstone::FollowSum(AchievementStatus status, int64_t sum, std::optional<int64_t>& last_sum) {
  int32_t index = static_cast<int32_t>(status);
  if (!last_sum) {
    last_sum = sum;
    if (AchieveFinishCount(index) < sum) AchieveModify(status, sum);
    return;
  }
  int64_t grown = RecordRanges::Add(sum, -*last_sum);
  last_sum = sum;
  if (grown > 0) AchieveAddFactor(status, grown);
}

void Tombstone::AchieveRichMan() {
  const auto& list = PlayerData::Instance()->TotalBetList;
  FollowSum(AchievementStatus::RichMan, RecordRanges::Sum(list), rich_man_sum_);
}

void Tombstone::AchieveLoser() {
  const auto& list = PlayerData::Instance()->DealerWinList;
  FollowSum(AchievementStatus::Loser, RecordRanges::Sum(list), loser_sum_);
}

int64_t Tombstone::AchieveFinishCount(int32_t index) const {
  const AchieveCompleteInfo* info = Progress(index);
  return info ? info->FinishCount : 0;
}
