/*
 * Holds the one live player record, reads it from the preference store on first use and writes it
 * back on Save. LoadInstance fills the slot and then current_, the raw pointer that Instance()
 * returns directly from then on. DestroyInstance drops both without saving, so a later Instance()
 * reads the store again.
 */
#include "data/PlayerData.h"

#include <algorithm>

#include "data/RecordRanges.h"
#include "data/RecordStore.h"
#include "platform/Singletons.h"

std::unique_ptr<PlayerData>& PlayerData::Slot() {
  static std::unique_ptr<PlayerData> instance;
  [[maybe_unused]] static const bool registered =
      eng::Singletons::Add("PlayerData", &PlayerData::DestroyInstance, [] { return Slot() != nullptr; });
  return instance;
}

PlayerData* PlayerData::LoadInstance() {
  auto& slot = Slot();
  if (!slot) {
    std::optional<PlayerData> loaded = RecordStore::Load<PlayerData>(StoreKey);
    if (loaded) RecordRanges::Clamp(*loaded);
    if (loaded && loaded->VetchShow) {
      eng::PrefStore* store = eng::Services::Prefs();
      // Written only when the key is absent, so a flag already stored keeps its value.
      if (store && !store->HasKey(CrossPromotionFlagKey)) store->SetInt(CrossPromotionFlagKey, 0);
    }
    slot = std::make_unique<PlayerData>(loaded ? std::move(*loaded) : CreateFresh());
  }
  current_ = slot.get();
  return current_;
}

void PlayerData::DestroyInstance() {
  current_ = nullptr;  // before the reset: nothing reads an instance being destroyed
  Slot().reset();
}

PlayerData PlayerData::CreateFresh() {
  PlayerData fresh;
  fresh.LastFreeBonus = eng::DateTime::FromParts(2000, 1, 1);
  return fresh;
}

void PlayerData::Save() const { RecordStore::Save(*this, StoreKey); }

// Filling in place keeps the length of every list, so room indexes stay valid. The store is
// untouched until Save is called. A balance of 700 with an old peak of 5000 leaves HighestChips at
// 700.
void PlayerData::ResetData() {
  for (auto* list : {&PlayWinList, &DealerWinList, &PushList, &SurrenderList, &HandPlayList, &DoubleList,
                     &DoubleWinList, &SplitList, &SplitWinList, &PlayerBustList, &DealerBustList, &PlayerBjList,
                     &DealBjList, &CurrentWinList, &LongWinList, &CurrentLostList, &LongLostList}) {
    std::fill(list->begin(), list->end(), 0);
  }
  for (auto* list : {&TotalGainList, &BestGainList, &TotalBetList, &BiggestBetList}) {
    std::fill(list->begin(), list->end(), 0);
  }
  HighestChips = UserChips;
}
