#pragma once
// Reads the configuration at start-up and brings the player record into line
// with it: progress list, the one-time achievement migration, statistics lists
// with the starting chips for a new player, room locks and last bets.
#include <memory>
#include <string>

#include "data/XmlConfig.h"

class XmlConfigManager {
 public:
  static constexpr const char* ConfigAsset = "Data/config.xml";

  ::XmlConfig XmlConfig;  // empty until Init

  // created empty on first use; read many times a frame: inline
  static XmlConfigManager* Instance() { return current_ ? current_ : LoadInstance(); }
  static void DestroyInstance();

  // Reads Data/config.xml, then aligns the records. Throws std::runtime_error
  // when the asset is missing or cannot be read; nothing is aligned then.
  void Init();
  // The same from a configuration text (tests, tools).
  void Init(const std::string& config_text);
  bool IsLoaded() const { return loaded_; }

 private:
  static XmlConfigManager* LoadInstance();
  static inline XmlConfigManager* current_ = nullptr;  // the live instance
  static std::unique_ptr<XmlConfigManager>& Slot();
  void CreateAchieveProgress();
  bool ProgressHasCurrentForm() const;
  void MigrateAchieveProgress();
  void CreateStatistics();
  void CreateRoomState();
  bool loaded_ = false;
};
