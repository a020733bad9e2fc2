/*
 * Installs one table of SDK callbacks and turns what arrives into two flags, a chip payment and
 * calls on the ad controller. Awake registers the table and starts the SDK. From then on
 * availability reports, or the poll in Update when no report came, set videoEnable. PlayAd uses
 * that flag up, and playing then stays set until a close, a failed show or a reward arrives. Only
 * the reward event pays, so a video that merely closes brings back the music and nothing else.
 */
#include "rewards/AdMediationHelper.h"

#include "chips/UserChipsController.h"
#include "chips/UserChipsShowController.h"
#include "core/BuildSettings.h"
#include "core/Sound.h"
#include "data/PlayerData.h"
#include "data/Tombstone.h"
#include "data/XmlConfigManager.h"
#include "platform/Ads.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "platform/Time.h"
#include "rewards/ADController.h"
#include "rewards/StorePanel.h"
#include "rewards/VideoController.h"
#include "shell/MenuScene.h"

namespace {
AdMediationHelper* g_instance = nullptr;

// Interstitial events go to the ad controller while it lives.
template <typename F>
void ToController(F f) {
  // With no controller alive the event is dropped; nothing is kept for one created later.
  if (ADController* c = ADController::Init()) f(c);
}
}  // namespace

AdMediationHelper* AdMediationHelper::Instance() { return g_instance; }

void AdMediationHelper::Awake() {
  if (g_instance && g_instance != this) {
    // Update checks this flag, so a duplicate that still gets a frame before it is gone does not
    // poll.
    removed_ = true;
    GetNode()->Destroy();
    return;
  }
  g_instance = this;
  if (eng::IAdMediation* ads = eng::Services::Ads()) {
    SubscribeAndStart(ads);
  } else {
    eng::Log::Mine(eng::LogLevel::Warning, "no ad SDK: no interstitials and no rewarded videos");
  }
}

void AdMediationHelper::OnDestroy() {
  // A duplicate must leave here: the event table belongs to the first instance, and clearing it
  // would cut that one off.
  if (g_instance != this) return;
  g_instance = nullptr;
  // The SDK outlives this object in tests; no event may reach it afterwards.
  if (eng::IAdMediation* ads = eng::Services::Ads()) ads->SetEvents({});
}

void AdMediationHelper::SubscribeAndStart(eng::IAdMediation* ads) {
  eng::AdEvents e;
  e.InitializationCompleted = [] { eng::Log::Mine(eng::LogLevel::Info, "ad SDK initialised"); };
  e.InterstitialReady = [] { ToController([](ADController* c) { c->OnInterstitialReady(); }); };
  e.InterstitialOpened = [] { ToController([](ADController* c) { c->OnInterstitialOpened(); }); };
  e.InterstitialClosed = [] { ToController([](ADController* c) { c->OnInterstitialClosed(); }); };
  e.InterstitialLoadFailed = [](int code, const std::string& text) {
    ToController([&](ADController* c) { c->OnInterstitialLoadFailed(code, text); });
  };
  e.InterstitialShowFailed = [](int code, const std::string& text) {
    ToController([&](ADController* c) { c->OnInterstitialShowFailed(code, text); });
  };
  // The rewarded-video handlers capture this object, so they are valid only until OnDestroy
  // replaces the table.
  e.RewardedVideoAvailable = [this] {
    eng::Log::Mine(eng::LogLevel::Info, "rewarded video available");
    RewardedVideoAvailabilityChangedEvent(true);
  };
  e.RewardedVideoUnavailable = [this] {
    eng::Log::Mine(eng::LogLevel::Info, "rewarded video unavailable");
    RewardedVideoAvailabilityChangedEvent(false);
  };
  e.RewardedVideoOpened = [this] { playing = true; };
  e.RewardedVideoClosed = [this] { OnVideoEnded(); };
  e.RewardedVideoShowFailed = [this](int code, const std::string& text) {
    eng::Log::Mine(eng::LogLevel::Warning, "rewarded video show failed: {0} {1}", code, text);
    OnVideoEnded();
  };
  e.RewardedVideoRewarded = [this] { OnVideoRewarded(); };
  // The table goes in before Init, so an event raised during start-up already finds its handler.
  ads->SetEvents(std::move(e));
  ads->Init(BuildSettings::Instance()->AdAppKey);
  ads->SetNetworkTracking(true);
  ads->LoadInterstitial();
}

void AdMediationHelper::RewardedVideoAvailabilityChangedEvent(bool value) {
  videoEnable = value;
  if (VideoController* button = VideoController::Instance()) button->OnVideoPlayAbleChange(value);
}

bool AdMediationHelper::PlayAd() {
  bool started = false;
  eng::IAdMediation* ads = eng::Services::Ads();
  if (videoEnable && ads) {
    ads->ShowRewardedVideo();
    playing = true;
    Sound::PauseMusic();
    started = true;
  }
  // Cleared whether or not a video started. Until the next report or poll sets it again, a second
  // call returns false.
  videoEnable = false;
  return started;
}

void AdMediationHelper::OnVideoEnded() {
  playing = false;
  // PlayMusic keeps the music off when the player switched it off.
  Sound::PlayMusic();
}

void AdMediationHelper::OnVideoRewarded() {
  // Ends playback here as well, so the state is right whichever of the reward and close events
  // comes first.
  OnVideoEnded();
  int64_t reward = XmlConfigManager::Instance()->XmlConfig.VideoPlayReward;
  Tombstone* ledger = Tombstone::Instance();
  ledger->AddTempChips(reward, "VideoReward");
  PlayerData::Instance()->VideoWatchCount += 1;
  ledger->AchieveAddFactor(AchievementStatus::MakeMoney, reward);
  // The save is requested before any effect starts, so it does not depend on an animation
  // finishing.
  ledger->SavePlayerNow();
  ShowRewardEffects();
}

void AdMediationHelper::ShowRewardEffects() {
  // Every display shows the text; the first to finish books the pending reward.
  if (StorePanel* panel = StorePanel::Instance())
    if (panel->UserChipsController) panel->UserChipsController->ShowVideoEffect();
  if (MenuScene* lobby = MenuScene::Instance())
    if (lobby->UserChipsController) lobby->UserChipsController->ShowVideoEffect();
  if (UserChipsController* table = UserChipsController::Instance()) table->ShowVideoEffect();
}

void AdMediationHelper::Update() {
  if (removed_) return;
  // Unscaled time keeps the poll running while game time is slowed or stopped.
  delayTime -= eng::Time::UnscaledDeltaTime();
  if (delayTime >= 0) return;
  // The overshoot is dropped: at 0.01 s left, a 0.03 s frame gives -0.02 and the timer restarts at
  // a full 30.
  delayTime = PollSeconds;
  eng::IAdMediation* ads = eng::Services::Ads();
  // The poll can only switch availability on; it is switched off by the SDK's unavailable event or
  // by PlayAd. While a video plays it is skipped, so the flag PlayAd cleared stays down.
  if (!videoEnable && !playing && ads && ads->IsRewardedVideoAvailable()) RewardedVideoAvailabilityChangedEvent(true);
}
