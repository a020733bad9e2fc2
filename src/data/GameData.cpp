#include "data/GameData.h"

#include "data/RecordRanges.h"
#include "data/RecordStore.h"
#include "data/XmlConfigManager.h"
#include "platform/Singletons.h"

std::unique_ptr<GameData>& GameData::Slot() {
  static std::unique_ptr<GameData> instance;
  [[maybe_unused]] static const bool registered =
      eng::Singletons::Add("GameData", &GameData::DestroyInstance, [] { return Slot() != nullptr; });
  return instance;
}

namespace {
// The live instance, read on many calls a frame: no look-up past the first.
GameData* g_current = nullptr;
}  // namespace

GameData* GameData::Instance() {
  if (g_current) return g_current;
  auto& slot = Slot();
  if (!slot) {
    std::optional<GameData> loaded = RecordStore::Load<GameData>(StoreKey);
    if (loaded) {
      RecordRanges::Clamp(*loaded);
      if (XmlConfigManager* config = XmlConfigManager::Instance(); config->IsLoaded())
        RecordRanges::ClampToConfig(*loaded, config->XmlConfig);
    }
    slot = std::make_unique<GameData>(loaded ? std::move(*loaded) : CreateFresh());
  }
  g_current = slot.get();
  return g_current;
}

void GameData::DestroyInstance() {
  Slot().reset();
  g_current = nullptr;
}

GameData GameData::CreateFresh() {
  GameData fresh;
  fresh.state = GameState::LevelClear;
  return fresh;
}

void GameData::Save() const { RecordStore::Save(*this, StoreKey); }

void GameData::Intial() {
  IsContinue = false;
  IsRestart = false;
  state = GameState::LevelClear;
}
