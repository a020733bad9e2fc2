#include "data/CommonSetting.h"

#include "data/RecordRanges.h"
#include "data/RecordStore.h"
#include "platform/Random.h"

std::unique_ptr<CommonSetting>& CommonSetting::Slot() {
  static std::unique_ptr<CommonSetting> instance;
  return instance;
}

CommonSetting* CommonSetting::Instance() {
  auto& slot = Slot();
  if (!slot) {
    std::optional<CommonSetting> loaded = RecordStore::Load<CommonSetting>(StoreKey);
    if (loaded) {
      if (!loaded->UpdateHandDrag) {
        loaded->UpdateHandDrag = true;
        loaded->HandDrag = true;
      }
      if (loaded->UserId.empty()) loaded->UserId = eng::Random::NewGuid();
      RecordRanges::Clamp(*loaded);
    }
    slot = std::make_unique<CommonSetting>(loaded ? std::move(*loaded) : CreateFresh());
  }
  return slot.get();
}

void CommonSetting::DestroyInstance() { Slot().reset(); }

CommonSetting CommonSetting::CreateFresh() {
  CommonSetting fresh;
  fresh.UserId = eng::Random::NewGuid();
  fresh.UserName = "Player";
  fresh.IsMusic = true;
  fresh.IsSound = true;
  fresh.CardFace = 1;
  fresh.CardDeck = 4;
  fresh.UpdateHandDrag = true;
  fresh.HandDrag = true;
  return fresh;
}

void CommonSetting::Save() const { RecordStore::Save(*this, StoreKey); }
