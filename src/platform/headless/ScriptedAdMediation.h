#pragma once
// A fake ad SDK for tests: it records what the game asks and raises any event
// the test scripts, on the next frame (as the real SDK's events arrive).
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/Ads.h"

namespace eng {

class ScriptedAdMediation : public IAdMediation {
 public:
  void SetEvents(AdEvents events) override { events_ = std::move(events); }
  void Init(const std::string& app_key) override { Calls.push_back("Init:" + app_key); }
  void SetNetworkTracking(bool on) override { Calls.push_back(on ? "Tracking:on" : "Tracking:off"); }
  void LoadInterstitial() override { Calls.push_back("LoadInterstitial"); }
  bool IsInterstitialReady() const override { return InterstitialReady; }
  void ShowInterstitial() override {
    Calls.push_back("ShowInterstitial");
    ++InterstitialsShown;
  }
  bool IsRewardedVideoAvailable() const override { return VideoAvailable; }
  void ShowRewardedVideo() override {
    Calls.push_back("ShowRewardedVideo");
    ++VideosShown;
  }
  void OnPause(bool paused) override { Calls.push_back(paused ? "Pause" : "Resume"); }
  void Update(float) override {
    auto due = std::move(queued_);
    queued_.clear();
    for (auto& f : due) f(events_);
  }

  // Raise an event on the next frame, e.g. Raise([](AdEvents& e){ e.RewardedVideoRewarded(); }).
  void Raise(std::function<void(AdEvents&)> f) { queued_.push_back(std::move(f)); }

  bool InterstitialReady = false;
  bool VideoAvailable = false;
  int InterstitialsShown = 0;
  int VideosShown = 0;
  std::vector<std::string> Calls;

 private:
  AdEvents events_;
  std::vector<std::function<void(AdEvents&)>> queued_;
};

}  // namespace eng
