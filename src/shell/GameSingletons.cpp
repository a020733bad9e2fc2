/*
 * Drops the saved records first, then configuration, language, back keys and build settings.
 */
#include "shell/GameSingletons.h"

#include "data/CommonSetting.h"
#include "data/GameData.h"
#include "data/PlayerData.h"
#include "data/RecordStore.h"
#include "data/XmlConfigManager.h"
#include "progress/Tombstone.h"
#include "shell/BackKeyManager.h"
#include "shell/BuildSettings.h"
#include "shell/CurrentLanguage.h"
#include "shell/LanguageService.h"

void ResetGameSingletons() {
  Tombstone::DestroyInstance();
  PlayerData::DestroyInstance();
  CommonSetting::DestroyInstance();
  GameData::DestroyInstance();
  // StartUp turns entries in this list into a notice, so those of the old run must not reach the
  // next one.
  RecordStore::Unreadable().clear();
  XmlConfigManager::DestroyInstance();
  LanguageService::DestroyInstance();
  CurrentLanguage::Reset();
  BackKeyManager::DestroyInstance();
  BuildSettings::DestroyInstance();
}
