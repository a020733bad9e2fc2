#pragma once
// The whole game headless with the reward services started, the ad SDK
// scripted and the time endpoints served on loopback by the test.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "app/HeadlessGame.h"
#include "core/LanguageService.h"
#include "data/PlayerData.h"
#include "data/XmlConfigManager.h"
#include "platform/Button.h"
#include "platform/DateTime.h"
#include "platform/Engine.h"
#include "platform/Http.h"
#include "platform/Log.h"
#include "platform/LoopbackServer.h"
#include "platform/Services.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "platform/headless/ScriptedAdMediation.h"
#include "rewards/AdMediationHelper.h"
#include "rewards/RewardServices.h"
#include "rewards/StoreItemElement.h"
#include "rewards/StorePanel.h"
#include "rewards/TimeManager.h"

// The servers' time: ten days after the build date (an earlier answer cannot be true).
inline const int64_t kServerSeconds =
    (TimeManager::BuildDate().Ticks() - eng::DateTime::UnixEpochTicks) / eng::DateTime::TicksPerSecond + 10 * 86400;
inline std::string ServerTimeText() { return eng::DateTime::FromUnixSeconds(kServerSeconds).ToDefaultText(); }

class RewardsWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Log::SetEcho(std::getenv("BJ_REWARDS_LOG") != nullptr);
    // The device clock sits far from the server's, so a test can tell them apart.
    device_now_ = eng::DateTime::FromParts(2031, 6, 1, 12, 0, 0, eng::DateTimeKind::Utc).Ticks();
    eng::DateTime::SetClockForTests(device_now_);
  }
  void TearDown() override {
    game_.reset();
    eng::DateTime::SetClockForTests(std::nullopt);
    unsetenv("BJ_TIME_ENDPOINT_PRIMARY");
    unsetenv("BJ_TIME_ENDPOINT_SECONDARY");
  }

  // Starts the game with the endpoints "/primary" and "/secondary" of `server`
  // (the secondary of `secondary_server` when given); the lobby is open on return.
  void Open(const std::function<void()>& before_start = {}, test::LoopbackServer* secondary_server = nullptr) {
    setenv("BJ_TIME_ENDPOINT_PRIMARY", server_.Url("/primary").c_str(), 1);
    setenv("BJ_TIME_ENDPOINT_SECONDARY", (secondary_server ? *secondary_server : server_).Url("/secondary").c_str(), 1);
    HeadlessGame::Config config;
    config.Ads = &ads_;
    config.Start = false;
    game_ = std::make_unique<HeadlessGame>(config);
    InstallRewardHooks();
    if (before_start) before_start();
    game_->World().Start();
    game_->Frames(1);
    ASSERT_EQ(game_->Screen(), "Menu");
  }
  // The primary answers the server's seconds.
  void OpenSynced() {
    server_.Answer("/primary", 200, std::to_string(kServerSeconds) + "\n");
    Open();
    ASSERT_TRUE(WaitFor([] { return Time()->Sync; })) << "no network time";
  }

  // Runs frames, with a short pause of wall time between them for the web
  // requests' threads, until `pred` holds; false after `wall_seconds`.
  bool WaitFor(const std::function<bool()>& pred, double wall_seconds = 5) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(wall_seconds);
    while (!pred()) {
      if (std::chrono::steady_clock::now() > end) return false;
      game_->Frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  // Runs frames until no web request is outstanding.
  bool WaitForRequests() {
    return WaitFor([] { return eng::Services::Http()->InFlight() == 0; });
  }

  void MoveDeviceClock(int64_t seconds) {
    device_now_ += seconds * eng::DateTime::TicksPerSecond;
    eng::DateTime::SetClockForTests(device_now_);
  }

  static TimeManager* Time() { return TimeManager::Init(); }
  static AdMediationHelper* Ads() { return AdMediationHelper::Instance(); }
  static const XmlConfig& Config() { return XmlConfigManager::Instance()->XmlConfig; }

  // The chips panel, opened by a tap on the lobby's balance.
  StorePanel* OpenStore() {
    EXPECT_TRUE(game_->Press("BtnChips")) << "the lobby balance cannot be tapped";
    return StorePanel::Instance();
  }
  void CloseStore() {
    EXPECT_TRUE(game_->Press("BtnClose"));
    game_->Frames(1);
    EXPECT_EQ(StorePanel::Instance(), nullptr);
  }
  StoreItemElement* Bonus() {
    StorePanel* panel = StorePanel::Instance();
    eng::Node* n = panel ? panel->GetNode()->FindDeep("FreeBonus") : nullptr;
    return n ? n->GetComponent<StoreItemElement>() : nullptr;
  }
  bool Interactable(const std::string& button) {
    eng::Button* b = game_->Engine().FindButton(button);
    return b && b->Interactable();
  }
  std::string UiText(const std::string& key, const std::vector<std::string>& args) {
    return LanguageService::Instance()->GetFromFile("UI", key, key, args);
  }
  // Makes the next bonus ready (a claim long ago on the network clock).
  static void BonusClaimedLongAgo() { PlayerData::Instance()->LastFreeBonus = eng::DateTime::FromParts(2000, 1, 1); }
  // Tells the game a rewarded video is available, as the SDK does, and delivers it.
  void VideoBecomesAvailable() {
    ads_.VideoAvailable = true;
    ads_.Raise([](eng::AdEvents& e) { e.RewardedVideoAvailable(); });
    game_->Frames(1);
  }
  void VideoRewarded() {
    ads_.Raise([](eng::AdEvents& e) { e.RewardedVideoRewarded(); });
    game_->Frames(1);
  }

  test::LoopbackServer server_;
  eng::ScriptedAdMediation ads_;
  std::unique_ptr<HeadlessGame> game_;
  int64_t device_now_ = 0;
  eng::LogCapture log_;
};
