#pragma once
// Calls the root makes into the time service and the ad controller. Those
// services set these when they start; until then the calls only log.
#include <functional>

class RootHooks {
 public:
  std::function<void()> StartServices;      // time service, ad objects, attribution
  std::function<void()> RestartTimeSync;    // TimeManager.StartTimeSync
  std::function<void()> ShowInterstitialAd; // ADController.ShowInterstitialAd
  std::function<void()> BeforeFlush;        // a full or partial save is about to reach storage
  std::function<void(bool)> ApplicationPause;  // true when sent away, false when back
  static RootHooks& Get();
  static void Reset();
};
