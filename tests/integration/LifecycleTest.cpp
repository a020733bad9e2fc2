// Whole headless runs against a real SQLite file: first start, pause, resume,
// a new day, quit and the next start.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/HeadlessGame.h"
#include "core/RootHooks.h"
#include "data/CommonSetting.h"
#include "data/GameData.h"
#include "data/PlayerData.h"
#include "data/Tombstone.h"
#include "data/XmlConfigManager.h"
#include "platform/DateTime.h"
#include "platform/PrefStore.h"
#include "platform/Services.h"
#include "shell/GameRoot.h"

namespace fs = std::filesystem;

namespace {
// Each test plays whole launches on its own folder and compares the live singletons and the stored
// records with what the step before should have left. The fixture keeps the current time in now_
// and hands it to the platform clock, so time moves on only when Advance is called. Start builds a
// game on the same folder, which makes a second Start in one test the next launch. The first game
// must have gone out of scope by then, as the inner blocks see to.
constexpr int64_t kSecond = eng::DateTime::TicksPerSecond;

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("bj_lifecycle_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                        "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A folder left by a run that never reached TearDown would turn the first start into a later
    // one, with a launch count above 1.
    fs::remove_all(dir_);
    now_ = eng::DateTime::FromParts(2026, 12, 23, 10, 0, 0, eng::DateTimeKind::Utc).Ticks();
    eng::DateTime::SetClockForTests(now_);
  }
  void TearDown() override {
    // The test clock is process-wide, so an override left in place would reach whatever test runs
    // next.
    eng::DateTime::SetClockForTests(std::nullopt);
    fs::remove_all(dir_);
  }
  // The counting hooks go in once the constructor has returned, so calls made while the game is
  // being built are not counted. They capture the fixture, which has to outlive their use.
  std::unique_ptr<HeadlessGame> Start() {
    HeadlessGame::Config c;
    c.DataDir = dir_.string();
    auto g = std::make_unique<HeadlessGame>(c);
    // The root's calls into the time service and the ad controller, counted.
    RootHooks::Get().RestartTimeSync = [this] { ++time_syncs_; };
    RootHooks::Get().ShowInterstitialAd = [this] { ++interstitials_; };
    return g;
  }
  void Advance(int64_t seconds) {
    now_ += seconds * kSecond;
    eng::DateTime::SetClockForTests(now_);
  }
  // What is stored, read through a second store opened after the game ended.
  std::optional<std::string> StoredString(const std::string& key) {
    std::string err;
    auto store = eng::PrefStore::OpenFile(dir_.string(), &err);
    // A function that returns a value can't use ASSERT, so a failed open is reported here and the
    // caller gets an empty optional.
    EXPECT_TRUE(store) << err;
    return store ? store->GetString(key) : std::nullopt;
  }

  fs::path dir_;
  int64_t now_ = 0;
  int time_syncs_ = 0;
  int interstitials_ = 0;
};

TEST_F(LifecycleTest, FirstStartOnAnEmptyStore) {
  auto game = Start();
  EXPECT_EQ(game->Screen(), "Menu");
  EXPECT_EQ(PlayerData::Instance()->LaunchCountForVetch, 1);
  EXPECT_EQ(CommonSetting::Instance()->LaunchCount, 1);
  EXPECT_EQ(PlayerData::Instance()->VideoWatchCount, 0);
  EXPECT_EQ(GameData::Instance()->OpenDateTime.Ticks(), eng::DateTime::Now().Ticks());
  int init = XmlConfigManager::Instance()->XmlConfig.InitCoin;
  EXPECT_EQ(PlayerData::Instance()->UserChips, init);
  EXPECT_EQ(PlayerData::Instance()->HighestChips, init);
}

TEST_F(LifecycleTest, PauseSavesEverythingAndResumeRulesFollowTheMinute) {
  auto game = Start();
  Tombstone::Instance()->AddTempChips(250, "WinResult");
  // The 250 is still pending at this point, so this is the balance without it.
  int64_t before = PlayerData::Instance()->UserChips;
  game->Pause(true);
  // The pending win was booked before the save, and the pause instant is stored.
  EXPECT_EQ(PlayerData::Instance()->UserChips, before + 250);
  ASSERT_TRUE(game->Prefs().HasKey("GamePuaseTime"));
  EXPECT_EQ(game->Prefs().PendingCount(), 0u) << "the pause flushes the store";

  // 59 and 61 seconds lie on either side of the one-minute rule; exactly 60 is not tried.
  Advance(59);
  game->Pause(false);
  EXPECT_EQ(time_syncs_, 0);
  EXPECT_EQ(interstitials_, 0);
  // Even a short pause uses up its stored instant, so the next resume measures from its own pause.
  EXPECT_FALSE(game->Prefs().HasKey("GamePuaseTime"));

  game->Pause(true);
  Advance(61);
  game->Pause(false);
  EXPECT_EQ(time_syncs_, 1);
  EXPECT_EQ(interstitials_, 1);
  EXPECT_FALSE(game->Prefs().HasKey("GamePuaseTime"));
}

TEST_F(LifecycleTest, ANewDayResetsTheVideoCountOnlyAfter24Hours) {
  auto game = Start();
  PlayerData::Instance()->VideoWatchCount = 3;
  game->Pause(true);
  Advance(23 * 3600);
  game->Pause(false);
  EXPECT_EQ(PlayerData::Instance()->VideoWatchCount, 3);
  // This second pause lasts only 2 hours, so the count can fall only if the day is measured from
  // the earlier reset: 23 + 2 = 25 hours.
  game->Pause(true);
  Advance(2 * 3600);  // 25 hours after the first start's reset
  game->Pause(false);
  EXPECT_EQ(PlayerData::Instance()->VideoWatchCount, 0);
  EXPECT_EQ(GameData::Instance()->OpenDateTime.Ticks(), eng::DateTime::Now().Ticks());
}

TEST_F(LifecycleTest, QuitSavesAndTheNextStartReadsItBack) {
  {
    auto game = Start();
    Tombstone::Instance()->AddChips(1234, "test");
    CommonSetting::Instance()->CardDeck = 6;
    game->Quit();
  }
  // Looked up before the second Start, so only the first game can have written these records.
  ASSERT_TRUE(StoredString("PlayerData").has_value());
  ASSERT_TRUE(StoredString("CommonSetting").has_value());
  ASSERT_TRUE(StoredString("GameData").has_value());
  auto game = Start();
  int init = XmlConfigManager::Instance()->XmlConfig.InitCoin;
  EXPECT_EQ(PlayerData::Instance()->UserChips, init + 1234);
  EXPECT_EQ(CommonSetting::Instance()->CardDeck, 6);
  EXPECT_EQ(CommonSetting::Instance()->LaunchCount, 2);
  EXPECT_EQ(PlayerData::Instance()->LaunchCountForVetch, 2);
}

TEST_F(LifecycleTest, AnInterruptedRoundIsForfeitedOnceAtTheNextStart) {
  {
    auto game = Start();
    // A save made during a round marks it: the table would set these.
    GameData::Instance()->IsContinue = true;
    GameData::Instance()->QuitAndBetAmout = 300;
    // GameData saves itself here because GameRoot's DataSave, called with no round on the table,
    // would clear the flag and the stake first.
    GameData::Instance()->Save();
    game->Prefs().Flush();
    // The process ends without a quit notification (killed by the system).
  }
  int init = 0;
  {
    auto game = Start();
    init = XmlConfigManager::Instance()->XmlConfig.InitCoin;
    EXPECT_EQ(PlayerData::Instance()->UserChips, init - 300);
    EXPECT_FALSE(GameData::Instance()->IsContinue);
    EXPECT_EQ(PlayerData::Instance()->CurrentLostList[GameData::Instance()->RoomId], 1);
    // This quit stores the cleared flag and the reduced balance, so the third start has no round
    // left to charge for.
    game->Quit();
  }
  auto game = Start();
  EXPECT_EQ(PlayerData::Instance()->UserChips, init - 300) << "charged once only";
}

TEST_F(LifecycleTest, ASaveOutsideARoundClearsAStaleContinueFlag) {
  auto game = Start();
  GameData::Instance()->IsContinue = true;
  GameData::Instance()->QuitAndBetAmout = 500;
  GameRoot::Instance()->DataSave();
  EXPECT_FALSE(GameData::Instance()->IsContinue);
  EXPECT_EQ(GameData::Instance()->QuitAndBetAmout, 0);
}

TEST_F(LifecycleTest, ASaveByTypeWritesOnlyTheRecordsItNames) {
  auto game = Start();
  eng::PrefStore* prefs = eng::Services::Prefs();
  ASSERT_NE(prefs, nullptr);
  GameRoot::Instance()->DataSave();
  // A missing record reads as empty text, so two lookups of a record that was never written
  // compare equal.
  auto stored = [&](const char* key) { return prefs->GetString(key).value_or(""); };
  std::string player = stored("PlayerData"), settings = stored("CommonSetting"), round = stored("GameData");
  int64_t chips = PlayerData::Instance()->UserChips;

  Tombstone::Instance()->AddTempChips(40, "WinResult");
  GameRoot::Instance()->DataSave("PlayerData");
  // Every save draws a fresh key, so an unchanged text means no save.
  EXPECT_NE(stored("PlayerData"), player);
  EXPECT_EQ(stored("CommonSetting"), settings);
  EXPECT_EQ(stored("GameData"), round);
  EXPECT_EQ(PlayerData::Instance()->UserChips, chips + 40) << "pending chips are booked before the save";

  // The save before this changed the PlayerData text, so the comparison text is taken again before
  // the next save.
  player = stored("PlayerData");
  GameRoot::Instance()->DataSave("CommonSetting,GameData");
  EXPECT_EQ(stored("PlayerData"), player);
  EXPECT_NE(stored("CommonSetting"), settings);
  EXPECT_NE(stored("GameData"), round);
}

}  // namespace
