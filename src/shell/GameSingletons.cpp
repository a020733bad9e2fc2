/*
 * Clears the process-wide game state, holder by holder; pointers obtained from the destroyed
 * instances must not be kept across the call.
 */
#include "shell/GameSingletons.h"

#include "core/BackKeyManager.h"
#include "core/BuildSettings.h"
#include "core/CurrentLanguage.h"
#include "core/LanguageService.h"
#include "core/RoundInPlay.h"
#include "core/SettingEvents.h"
#include "data/CommonSetting.h"
#include "data/GameData.h"
#include "data/PlayerData.h"
#include "data/RecordStore.h"
#include "data/Tombstone.h"
#include "data/XmlConfigManager.h"

void ResetGameSingletons() {
  Tombstone::DestroyInstance();
  PlayerData::DestroyInstance();
  CommonSetting::DestroyInstance();
  GameData::DestroyInstance();
  // The list hangs off the class, not an instance, so it is emptied in place.
  RecordStore::Unreadable().clear();
  XmlConfigManager::DestroyInstance();
  LanguageService::DestroyInstance();
  CurrentLanguage::Reset();
  BackKeyManager::DestroyInstance();
  BuildSettings::DestroyInstance();
  SettingEvents::Reset();
  // Round code run afterwards finds no current round from the old world.
  RoundInPlay::SetCurrent(nullptr);
}
