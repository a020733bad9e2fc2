// Which clock the free bonus runs on: the shipped build has no time service,
// so the guarded device clock; configured endpoints give the network time,
// whose answers must be plausible; the chips panel says which clock it is.
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/PrefStore.h"
#include "rewards/RewardsWorld.h"
#include "rewards/TimeController.h"

namespace {

constexpr int64_t kSecond = eng::DateTime::TicksPerSecond;
constexpr int32_t kShortWait = 60;  // BonusTime for the tests that wait a whole interval

class BonusClockTest : public RewardsWorld {
 protected:
  // The lobby with no time endpoint configured, as shipped.
  void OpenWithoutEndpoints() {
    setenv("BJ_TIME_ENDPOINT_PRIMARY", "", 1);
    setenv("BJ_TIME_ENDPOINT_SECONDARY", "", 1);
    HeadlessGame::Config config;
    config.Ads = &ads_;
    config.Start = false;
    game_ = std::make_unique<HeadlessGame>(config);
    InstallRewardHooks();
    game_->World().Start();
    game_->Frames(1);
    ASSERT_EQ(game_->Screen(), "Menu");
    XmlConfigManager::Instance()->XmlConfig.BonusTime = kShortWait;
  }
  bool Ready() {
    game_->Frames(1);
    return Interactable("BtnFree");
  }
  std::string ClockLine() {
    StorePanel* panel = StorePanel::Instance();
    return panel && panel->ClockText ? panel->ClockText->GetText() : "<none>";
  }
};

TEST_F(BonusClockTest, TheShippedSettingsConfigureNoTimeService) {
  std::ifstream file(BJ_SOURCE_DIR "/assets/settings.json");
  nlohmann::json settings = nlohmann::json::parse(file);
  EXPECT_EQ(settings.value("TimeEndpointPrimary", std::string("?")), "");
  EXPECT_EQ(settings.value("TimeEndpointSecondary", std::string("?")), "");
}

TEST_F(BonusClockTest, WithoutEndpointsTheBonusRunsOnTheDeviceClockAndAsksNobody) {
  OpenWithoutEndpoints();
  EXPECT_EQ(Time()->Clock(), TimeManager::BonusClock::Device);
  ASSERT_NE(OpenStore(), nullptr);
  EXPECT_EQ(ClockLine(), UiText("Store.ClockDevice", {}));
  ASSERT_TRUE(Ready());
  ASSERT_TRUE(game_->Press("BtnFree"));
  EXPECT_EQ(PlayerData::Instance()->FreeBounsReward, 1);
  EXPECT_FALSE(Ready());
  // Real time and the device clock move together: ready again after the wait.
  MoveDeviceClock(kShortWait + 1);
  game_->Seconds(kShortWait + 1);
  EXPECT_TRUE(Ready());
  EXPECT_EQ(server_.RequestCount(), 0);
  EXPECT_EQ(eng::Services::Http()->InFlight(), 0u);
}

TEST_F(BonusClockTest, TheDeviceClockIsGuardedAgainstJumpsAndTurningBack) {
  OpenWithoutEndpoints();
  ASSERT_NE(OpenStore(), nullptr);
  ASSERT_TRUE(game_->Press("BtnFree"));
  const eng::DateTime claimed = PlayerData::Instance()->LastFreeBonus;

  // Set a day ahead while the game runs: not trusted until real time catches up.
  MoveDeviceClock(86400);
  EXPECT_FALSE(Ready());
  game_->Seconds(kShortWait / 2);
  EXPECT_FALSE(Ready());
  game_->Seconds(kShortWait / 2 + 2);
  EXPECT_TRUE(Ready()) << "the real time that passed counts";
  ASSERT_TRUE(game_->Press("BtnFree"));
  const eng::DateTime second_claim = PlayerData::Instance()->LastFreeBonus;
  EXPECT_LT(second_claim.SecondsSince(claimed), kShortWait + 120) << "the jump itself was not credited";

  // Turned back a day: nothing is granted, however much real time passes, until the clock is past the last claim.
  MoveDeviceClock(-2 * 86400);
  game_->Seconds(kShortWait * 2);
  EXPECT_FALSE(Ready());
  const int64_t held = Time()->BonusNow()->Ticks();
  EXPECT_GE(held, second_claim.Ticks());
  MoveDeviceClock(kShortWait);
  game_->Seconds(kShortWait);
  EXPECT_EQ(Time()->BonusNow()->Ticks(), held) << "the time stands still while the clock is behind";
  MoveDeviceClock(2 * 86400 - kShortWait);
  EXPECT_TRUE(Ready());
}

TEST_F(BonusClockTest, TheLastTrustedTimeOutlivesARestart) {
  const std::string dir = ::testing::TempDir() + "bonus_clock_restart";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  setenv("BJ_TIME_ENDPOINT_PRIMARY", "", 1);
  setenv("BJ_TIME_ENDPOINT_SECONDARY", "", 1);
  auto start = [&] {
    HeadlessGame::Config config;
    config.Ads = &ads_;
    config.DataDir = dir;
    game_ = std::make_unique<HeadlessGame>(config);
    InstallRewardHooks();
    game_->World().Start();
    game_->Frames(1);
  };
  start();
  ASSERT_NE(OpenStore(), nullptr);
  ASSERT_TRUE(game_->Press("BtnFree"));
  game_->Quit();
  game_.reset();

  // The device clock is turned back five hours before the next start: the time stands still at the last
  // trusted one, so not even a short wait ends while the clock stays behind.
  MoveDeviceClock(-5 * 3600);
  start();
  XmlConfigManager::Instance()->XmlConfig.BonusTime = kShortWait;
  ASSERT_NE(OpenStore(), nullptr);
  EXPECT_FALSE(Ready());
  MoveDeviceClock(2 * kShortWait);
  game_->Seconds(2 * kShortWait);
  EXPECT_FALSE(Ready());
  EXPECT_EQ(PlayerData::Instance()->FreeBounsReward, 1);
  game_.reset();
  std::filesystem::remove_all(dir);
}

TEST_F(BonusClockTest, ImplausibleNetworkAnswersAreRefused) {
  const int64_t build = (TimeManager::BuildDate().Ticks() - eng::DateTime::UnixEpochTicks) / kSecond;
  struct Case {
    const char* what;
    std::string answer;
    bool accepted;
  } cases[] = {
      {"year 1", "-62135596800", false},
      {"1970", "0", false},
      {"the day before the build", std::to_string(build - 86400), false},
      {"year 2100", "4102444800", false},
      {"year 9999", "253402300799", false},
      {"ten days after the build", std::to_string(kServerSeconds), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    server_.Answer("/primary", 200, c.answer);
    server_.Answer("/secondary", 200, c.answer);
    Open();
    ASSERT_TRUE(WaitFor([] { return Time()->Sync || Time()->Retrying(); })) << "no verdict";
    EXPECT_EQ(Time()->Sync, c.accepted);
    if (c.accepted) {
      EXPECT_EQ(Time()->NetTimeNow, eng::DateTime::FromUnixSeconds(kServerSeconds));
    }
    // The install time is written only from a time that can be true.
    game_->Seconds(11);
    EXPECT_EQ(game_->Prefs().HasKey(TimeController::ExistKey), c.accepted);
    game_.reset();
  }
}

TEST_F(BonusClockTest, AnAnswerEarlierThanTheLastTrustedNetworkTimeIsRefused) {
  OpenSynced();
  eng::DateTime trusted = Time()->Now();
  EXPECT_TRUE(Time()->Plausible(trusted.AddSeconds(-TimeManager::BehindSlackSeconds + 1)));
  EXPECT_FALSE(Time()->Plausible(trusted.AddSeconds(-3600)));
  // Far ahead of every trusted clock (the device clock here is years ahead of the network).
  eng::DateTime device = eng::DateTime::UtcNow();
  EXPECT_TRUE(Time()->Plausible(device.AddSeconds(3600)));
  EXPECT_FALSE(Time()->Plausible(device.AddSeconds(TimeManager::AheadLimitSeconds + 60)));
}

TEST_F(BonusClockTest, AClaimMadeUnderATimeFarAheadLocksTheBonusForOneWaitAtMost) {
  server_.Answer("/primary", 200, std::to_string(kServerSeconds));
  Open([] { PlayerData::Instance()->LastFreeBonus = eng::DateTime::FromParts(2100, 1, 1, 0, 0, 0, eng::DateTimeKind::Utc); });
  ASSERT_TRUE(WaitFor([] { return Time()->Sync; }));
  ASSERT_NE(OpenStore(), nullptr);
  game_->Frames(1);
  EXPECT_FALSE(Interactable("BtnFree"));
  const std::string shown = Bonus()->AmounText->GetText();  // one whole wait from now, never more
  EXPECT_TRUE(shown == "1000 in 04:00:00" || shown.rfind("1000 in 03:59:", 0) == 0) << shown;
  EXPECT_NEAR(PlayerData::Instance()->LastFreeBonus.SecondsSince(Time()->Now()), 0, 1);
}

TEST_F(BonusClockTest, ThePanelSaysWhichClockAndWhenTheNetworkIsTriedAgain) {
  server_.Hang("/primary");
  Open();
  ASSERT_NE(OpenStore(), nullptr);
  game_->Frames(1);
  EXPECT_EQ(Time()->Clock(), TimeManager::BonusClock::Waiting);
  EXPECT_EQ(ClockLine(), UiText("Store.ClockWaiting", {}));
  EXPECT_FALSE(Interactable("BtnFree")) << "no claim while the network time is on its way";
  CloseStore();
  game_.reset();

  server_.Answer("/primary", 503, "busy");
  server_.Answer("/secondary", 503, "busy");
  Open();
  ASSERT_TRUE(WaitFor([] { return Time()->Retrying(); }));
  ASSERT_NE(OpenStore(), nullptr);
  game_->Frames(1);
  EXPECT_EQ(ClockLine(), UiText("Alert.DailyNetFailAlert", {}) + " " + UiText("Store.ClockRetry", {"05", "00"}));
  game_->Seconds(61);
  EXPECT_EQ(ClockLine(), UiText("Alert.DailyNetFailAlert", {}) + " " + UiText("Store.ClockRetry", {"03", "59"}));
  EXPECT_TRUE(Interactable("BtnFree")) << "meanwhile the device clock stands in";

  // The retry asks both again; this time the primary answers.
  const int asked = server_.RequestCount();
  server_.Answer("/primary", 200, std::to_string(kServerSeconds));
  game_->Seconds(TimeManager::RetrySeconds - 61 + 0.5f);
  ASSERT_TRUE(WaitFor([] { return Time()->Sync; }));
  EXPECT_EQ(server_.RequestCount(), asked + 1);
  game_->Frames(1);
  EXPECT_EQ(ClockLine(), UiText("Store.ClockNetwork", {}));
}

}  // namespace
