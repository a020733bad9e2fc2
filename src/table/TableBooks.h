#pragma once
// What the page and the seats both reach for: the balance and the ledger,
// the sounds, the balance display, and the records' per-room counters.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "chips/UserChipsController.h"
#include "core/Sound.h"
#include "data/GameData.h"
#include "data/PlayerData.h"
#include "data/RecordRanges.h"
#include "data/Tombstone.h"

namespace table_books {

inline int64_t UserChips() { return PlayerData::Instance()->UserChips; }
inline Tombstone* Ledger() { return Tombstone::Instance(); }
inline void PlaySound(const std::string& name) { Sound::PlayOneShot(name); }

// Shows `total` as staked on the table's balance display.
inline void CommitOnDisplay(int64_t total) {
  if (UserChipsController* display = UserChipsController::Instance()) display->BetChips(total);
}

inline size_t RoomIndex() { return static_cast<size_t>(std::max(0, GameData::Instance()->RoomId)); }

// The open room's entry of a per-room counter, raised by `amount`. Saturating:
// a counter at its cap stays there instead of wrapping.
template <typename T>
void RaiseAt(std::vector<T>& list, T amount) {
  if (RoomIndex() < list.size()) list[RoomIndex()] = RecordRanges::AddCount(list[RoomIndex()], amount);
}

// The open room's entry of a per-room best, kept at least `value`.
template <typename T>
void MaxAt(std::vector<T>& list, T value) {
  if (RoomIndex() < list.size()) list[RoomIndex()] = std::max(list[RoomIndex()], value);
}

}  // namespace table_books
