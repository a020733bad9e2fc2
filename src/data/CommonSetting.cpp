#include "data/CommonSetting.h"

#include "data/RecordRanges.h"
#include "data/RecordStore.h"
#include "platform/Device.h"
#include "platform/Random.h"
#include "platform/Services.h"
#include "platform/Singletons.h"

std::unique_ptr<CommonSetting>& CommonSetting::Slot() {
  static std::unique_ptr<CommonSetting> instance;
  [[maybe_unused]] static const bool registered =
      eng::Singletons::Add("CommonSetting", &CommonSetting::DestroyInstance, [] { return Slot() != nullptr; });
  return instance;
}

namespace {
// The live instance, read on many calls a frame: no look-up past the first.
CommonSetting* g_current = nullptr;
}  // namespace

CommonSetting* CommonSetting::Instance() {
  if (g_current) return g_current;
  auto& slot = Slot();
  if (!slot) {
    std::optional<CommonSetting> loaded = RecordStore::Load<CommonSetting>(StoreKey);
    if (loaded) {
      if (!loaded->UpdateHandDrag) {
        loaded->UpdateHandDrag = true;
        loaded->HandDrag = GesturesByDefault();
      }
      if (loaded->UserId.empty()) loaded->UserId = eng::Random::NewGuid();
      RecordRanges::Clamp(*loaded);
    }
    slot = std::make_unique<CommonSetting>(loaded ? std::move(*loaded) : CreateFresh());
  }
  g_current = slot.get();
  return g_current;
}

void CommonSetting::DestroyInstance() {
  g_current = nullptr;  // before the reset: nothing reads an instance being destroyed
  Slot().reset();
}

bool CommonSetting::GesturesByDefault() {
  // With a mouse, a stray click on the felt must not hit a hand: the tap and
  // swipe gestures start off there and on for a finger.
  const eng::Device* device = eng::Services::GetDevice();
  return device && device->HasTouchScreen();
}

CommonSetting CommonSetting::CreateFresh() {
  CommonSetting fresh;
  fresh.UserId = eng::Random::NewGuid();
  fresh.UserName = "Player";
  fresh.IsMusic = true;
  fresh.IsSound = true;
  fresh.CardFace = 1;
  fresh.CardDeck = 4;
  fresh.UpdateHandDrag = true;
  fresh.HandDrag = GesturesByDefault();
  return fresh;
}

void CommonSetting::Save() const { RecordStore::Save(*this, StoreKey); }
