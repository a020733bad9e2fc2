#pragma once
// Starts the ad SDK, follows whether a rewarded video can be shown, plays it
// and pays the reward. The SDK takes one event table: this object holds it and
// hands the interstitial events to ADController.
//
// One per run: the first instance becomes Instance() and lives on the
// persistent root; a later one removes itself at once.
#include "platform/Node.h"

namespace eng {
class IAdMediation;
}

class AdMediationHelper : public eng::Component {
 public:
  static constexpr float PollSeconds = 30;  // real time between availability polls

  static AdMediationHelper* Instance();

  bool videoEnable = false;  // a rewarded video can be shown now
  bool playing = false;      // a rewarded video is on screen
  float delayTime = PollSeconds;  // seconds to the next availability poll

  bool AdPlayable() const { return videoEnable; }
  // Starts a rewarded video when one is available; the next one always needs a new availability report.
  bool PlayAd();
  void RewardedVideoAvailabilityChangedEvent(bool value);

  void Awake() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return true; }
  void Update() override;

 private:
  void SubscribeAndStart(eng::IAdMediation* ads);
  void OnVideoEnded();
  void OnVideoRewarded();
  static void ShowRewardEffects();
  bool removed_ = false;
};
