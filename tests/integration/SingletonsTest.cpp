// The run's process-wide objects are owned in one place: each registers when
// it is made, and the end of a world drops every one of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/HeadlessGame.h"
#include "core/BackKeyManager.h"
#include "core/BuildSettings.h"
#include "core/CurrentLanguage.h"
#include "core/LanguageService.h"
#include "core/RoundInPlay.h"
#include "core/SettingEvents.h"
#include "core/Sound.h"
#include "data/CommonSetting.h"
#include "data/GameData.h"
#include "data/PlayerData.h"
#include "data/TableShoes.h"
#include "data/Tombstone.h"
#include "data/XmlConfigManager.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Singletons.h"
#include "shell/GameRoot.h"
#include "shell/SettingPanel.h"
#include "table/NewGamePage.h"

namespace fs = std::filesystem;

namespace {

// The registry is tested first with a fake entry and then with a full world that is played into a
// round and destroyed. The flag plays the part of the fake's object: one callback clears it and
// the other reports it. It is a global because the registered callbacks can still be called after
// the first test has returned.
bool g_fake_alive = false;

TEST(Singletons, ResetAllDropsWhatRegisteredAndAliveNowSaysWhatIsLeft) {
  eng::Singletons::Add("Test.Fake", [] { g_fake_alive = false; }, [] { return g_fake_alive; });
  // If this entry were kept, ResetAll below would run its callback and the FAIL would be reported.
  eng::Singletons::Add("Test.Fake", [] { FAIL() << "a second registration under a name is ignored"; });
  g_fake_alive = true;
  std::vector<std::string> alive = eng::Singletons::AliveNow();
  EXPECT_NE(std::find(alive.begin(), alive.end(), "Test.Fake"), alive.end());
  eng::Singletons::ResetAll();
  EXPECT_FALSE(g_fake_alive);
  // AliveNow returns a list taken at the time of the call, so it has to be asked again after the
  // reset.
  alive = eng::Singletons::AliveNow();
  EXPECT_EQ(std::find(alive.begin(), alive.end(), "Test.Fake"), alive.end());
}

TEST(Singletons, NoneOutlivesItsWorld) {
  const fs::path dir = fs::temp_directory_path() / "bj_singletons_world";
  // A failed ASSERT returns before the closing remove_all, so a folder left by such a run is
  // cleared here.
  fs::remove_all(dir);
  {
    HeadlessGame::Config config;
    config.DataDir = dir.string();
    HeadlessGame game(config);
    // Touch every one: the lobby, the table with a round under way, the settings over it.
    CommonSetting::Instance()->HandDragGuide = true;
    eng::Node* card = game.Engine().Canvas()->FindDeep("RoomItem0");
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(game.Engine().PressButton(card->FindDeep("BtnPlay")->GetComponent<eng::Button>()));
    game.Frames(2);
    ASSERT_TRUE(game.RunUntil([&] { return game.CanPress("BtnDeal"); }, 5));
    ASSERT_TRUE(game.Press("BtnDeal"));
    game.Frames(10);
    ASSERT_NE(SettingPanel::Open(NewGamePage::Instance()->GetNode()->Parent()), nullptr);
    game.Frames(1);
    (void)CurrentLanguage::Language();
    (void)LanguageService::Instance();
    (void)BuildSettings::Instance();
    (void)BackKeyManager::Instance();
    (void)Tombstone::Instance();
    (void)PlayerData::Instance();
    (void)GameData::Instance();
    (void)XmlConfigManager::Instance();

    EXPECT_NE(RoundInPlay::Current(), nullptr);
    EXPECT_TRUE(Sound::Attached());
    EXPECT_NE(TableShoes::Instance(), nullptr);
    // Names lists what has registered, whether or not it exists now, while AliveNow lists only
    // what exists.
    const std::vector<std::string> names = eng::Singletons::Names();
    for (const char* expected :
         {"GameRoot", "TableShoes", "Tombstone", "PlayerData", "CommonSetting", "GameData", "XmlConfigManager",
          "LanguageService", "CurrentLanguage", "BackKeyManager", "BuildSettings", "RootHooks", "Res", "TableLink",
          "LayoutCache", "RecordStore.Unreadable", "SettingEvents", "RoundInPlay", "Sound"})
      EXPECT_NE(std::find(names.begin(), names.end(), expected), names.end()) << expected << " did not register";
    const std::vector<std::string> alive = eng::Singletons::AliveNow();
    // This is a floor and not an exact count. It keeps the check after the block from passing just
    // because nothing was ever alive.
    EXPECT_GE(alive.size(), 10u) << "the world's objects are alive while it runs";
  }
  const std::vector<std::string> left = eng::Singletons::AliveNow();
  std::string names;
  for (const std::string& n : left) names += n + " ";
  EXPECT_TRUE(left.empty()) << "alive after their world ended: " << names;
  // These ask the objects directly, so a wrong alive callback in the registry can't hide one that
  // stayed.
  EXPECT_EQ(GameRoot::Instance(), nullptr);
  EXPECT_EQ(TableShoes::Instance(), nullptr);
  EXPECT_EQ(RoundInPlay::Current(), nullptr);
  EXPECT_FALSE(Sound::Attached());
  fs::remove_all(dir);
}

}  // namespace
