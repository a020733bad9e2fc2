#pragma once
// The ad-mediation and install-attribution SDKs. No ad network is reachable:
// the shipped implementation is our own local one, tests use a scripted fake.
// Events are always delivered on the frame loop.
#include <functional>
#include <string>

namespace eng {

struct AdEvents {
  std::function<void()> InitializationCompleted;
  std::function<void()> InterstitialReady;
  std::function<void()> InterstitialOpened;
  std::function<void()> InterstitialClosed;
  std::function<void(int code, const std::string& description)> InterstitialLoadFailed;
  std::function<void(int code, const std::string& description)> InterstitialShowFailed;
  std::function<void()> RewardedVideoAvailable;
  std::function<void()> RewardedVideoUnavailable;
  std::function<void()> RewardedVideoOpened;
  std::function<void()> RewardedVideoClosed;
  std::function<void(int code, const std::string& description)> RewardedVideoShowFailed;
  std::function<void()> RewardedVideoRewarded;
};

class IAdMediation {
 public:
  virtual ~IAdMediation() = default;
  virtual void SetEvents(AdEvents events) = 0;
  virtual void Init(const std::string& app_key) = 0;
  virtual void SetNetworkTracking(bool on) = 0;
  virtual void LoadInterstitial() = 0;
  virtual bool IsInterstitialReady() const = 0;
  virtual void ShowInterstitial() = 0;
  virtual bool IsRewardedVideoAvailable() const = 0;
  virtual void ShowRewardedVideo() = 0;
  virtual void OnPause(bool paused) = 0;
  // Called once per frame by the engine so that events reach the frame loop.
  virtual void Update(float unscaled_dt) = 0;
};

class IAttribution {
 public:
  virtual ~IAttribution() = default;
  virtual void Init(const std::string& key, const std::string& app_id) = 0;
  virtual void Start() = 0;
  virtual std::string DeviceId() const = 0;
};

}  // namespace eng
