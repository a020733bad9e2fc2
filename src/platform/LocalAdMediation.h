#pragma once
// Our own ad SDK: no ad network is reachable, so the adverts are house
// adverts built from nodes on the engine's overlay. It keeps its own clock of
// real (unscaled) time, so a paused game (time scale 0) still counts down, and
// it raises every event from Update(), on the frame loop.
//
// Interstitial: ready 1 s after LoadInterstitial, and never sooner than the
// fill delay after the last one was shown (a real network has no advert to
// give every minute); shown as a full-screen card whose "AdCloseButton"
// unlocks after 2 s. Rewarded video: available 3 s after Init; shown as a 5 s
// countdown with an "AdVideoClose" button; watching to the end rewards,
// closing early does not; available again 10 s after a video.
//
// An advert on screen takes the back key: it closes the advert when its
// close button can be pressed and is swallowed otherwise. The texts come from
// the game through SetTextLookup (keys below), so they follow its language.
#include <deque>
#include <functional>
#include <string>

#include "platform/Ads.h"
#include "platform/Node.h"

namespace eng {

class LocalAdMediation : public IAdMediation {
 public:
  // Real-time seconds.
  static constexpr double InterstitialLoadSeconds = 1.0;
  static constexpr double CloseUnlockSeconds = 2.0;
  static constexpr double FirstVideoSeconds = 3.0;
  static constexpr double VideoSeconds = 5.0;
  static constexpr double NextVideoSeconds = 10.0;
  static constexpr double DefaultFillDelaySeconds = 180.0;

  // Text keys asked of the lookup; the fallback is the English text.
  static constexpr const char* HouseKey = "Ads.House";                // the house's name
  static constexpr const char* InterstitialKey = "Ads.Interstitial";  // the interstitial's message
  static constexpr const char* VideoKey = "Ads.Video";                // above the video's countdown
  static constexpr const char* CloseKey = "Ads.Close";
  static constexpr const char* CloseInKey = "Ads.CloseIn";            // {0}: seconds until it unlocks
  using TextLookup = std::function<std::string(const std::string& key, const std::string& fallback)>;

  // Codes of the show failures.
  static constexpr int NotReadyCode = 509;
  static constexpr int AlreadyShowingCode = 510;
  static constexpr int NoEngineCode = 520;

  LocalAdMediation() = default;
  ~LocalAdMediation() override;
  LocalAdMediation(const LocalAdMediation&) = delete;
  LocalAdMediation& operator=(const LocalAdMediation&) = delete;

  void SetEvents(AdEvents events) override { events_ = std::move(events); }
  void Init(const std::string& app_key) override;
  void SetNetworkTracking(bool on) override { tracking_ = on; }
  void SetTextLookup(TextLookup lookup) { lookup_ = std::move(lookup); }
  void SetFillDelay(double seconds) { fill_delay_ = seconds > 0 ? seconds : 0; }
  double FillDelay() const { return fill_delay_; }
  void LoadInterstitial() override;
  bool IsInterstitialReady() const override { return interstitial_ready_; }
  void ShowInterstitial() override;
  bool IsRewardedVideoAvailable() const override { return video_available_; }
  void ShowRewardedVideo() override;
  void OnPause(bool paused) override { paused_ = paused; }
  void Update(float unscaled_dt) override;

  bool Initialized() const { return initialized_; }
  bool NetworkTracking() const { return tracking_; }
  // An advert is on screen.
  bool Showing() const { return shown_ != Shown::None; }
  // Seconds of real time this SDK has counted (not while paused).
  double Clock() const { return clock_; }

 private:
  enum class Shown { None, Interstitial, Video };
  void Raise(std::function<void(AdEvents&)> event);
  void RaiseShowFailed(bool video, int code, const std::string& description);
  bool CanShow(bool video);
  void UpdateShown();
  Node* BuildOverlay(const std::string& name, Node** card);
  void CloseInterstitial();
  void EndVideo(bool rewarded);
  void TakeBackKey();
  std::string Localised(const char* key, const std::string& fallback) const;
  Node* CloseButton(Node* card, const char* name, const std::string& caption);

  AdEvents events_;
  std::deque<std::function<void(AdEvents&)>> queued_;
  bool initialized_ = false;
  bool tracking_ = false;
  bool paused_ = false;
  double clock_ = 0;

  bool interstitial_loading_ = false;
  bool interstitial_ready_ = false;
  double interstitial_ready_at_ = 0;

  bool video_available_ = false;
  bool video_pending_ = false;  // availability scheduled
  double video_available_at_ = 0;

  Shown shown_ = Shown::None;
  NodeRef overlay_;
  NodeRef close_button_;
  NodeRef countdown_;
  NodeRef close_label_;
  double shown_at_ = 0;
  TextLookup lookup_;
  double fill_delay_ = DefaultFillDelaySeconds;
  double last_interstitial_at_ = -1;  // clock when the last interstitial was shown; < 0 before any
};

}  // namespace eng
