/*
 * Owns the single round record: the first request loads it from the record store or creates a
 * fresh one, and later requests use the cached pointer current_. Changes stay in memory until Save
 * is called.
 */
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

GameData* GameData::LoadInstance() {
  auto& slot = Slot();
  if (!slot) {
    std::optional<GameData> loaded = RecordStore::Load<GameData>(StoreKey);
    if (loaded) {
      RecordRanges::Clamp(*loaded);
      // The second clamp needs the configuration's own limits, so it is skipped when none is
      // loaded.
      if (XmlConfigManager* config = XmlConfigManager::Instance(); config->IsLoaded())
        RecordRanges::ClampToConfig(*loaded, config->XmlConfig);
    }
    slot = std::make_unique<GameData>(loaded ? std::move(*loaded) : CreateFresh());
  }
  current_ = slot.get();
  return current_;
}

void GameData::DestroyInstance() {
  Slot().reset();
  current_ = nullptr;
}

GameData GameData::CreateFresh() {
  GameData fresh;
  fresh.state = GameState::LevelClear;
  return fresh;
}

void GameData::Save() const { RecordStore::Save(*this, StoreKey); }

// Changes memory only; the caller has to call Save to keep it.
void GameData::Intial() {
  IsContinue = false;
  IsRestart = false;
  state = GameState::LevelClear;
}
