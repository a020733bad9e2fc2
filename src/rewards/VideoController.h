#pragma once
// The rewarded-video button of the chips panel. Interactive only while a
// video is available and the day's videos are not used up; the television
// beside it pops in a second after it becomes available and then pulses.
// When the day's videos are used up its text ("VideoText", optional) says so
// and counts down to the next video day, which it starts when it comes.
//
// Children looked up in Awake: "BtnVideo" (Button), "VideoTv" (Image).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Node.h"

namespace eng {
class Button;
class Text;
}

class VideoController : public eng::Component {
 public:
  static constexpr float TvShowDelay = 1.0f;   // real seconds until the television pops in
  static constexpr float TvLoopDelay = 1.5f;   // real seconds until it starts pulsing
  static constexpr float TvPopTime = 0.4f;     // the "animation" part, seconds
  static constexpr float TvPulseTime = 0.6f;   // half a pulse of "animation2", seconds
  static constexpr float TvPulseScale = 1.08f;

  static VideoController* Instance();  // the live button, or null

  eng::Button* BtnVideo = nullptr;
  eng::NodeRef VideoTv;

  eng::Text* VideoText = nullptr;

  void OnVideoPlayAbleChange(bool enable);
  // Hours (not wrapped at 24), minutes and seconds, two digits at least, of the time left.
  static std::vector<std::string> UntilArgs(double remaining_seconds);
  void OnClick();

  void Awake() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return true; }
  void Update() override;

  // The television's state, for tests.
  bool TvShown() const;
  bool TvLooping() const { return looping_; }

 private:
  void StopTv();
  void SetButtonShown(bool interactable);
  void PlayOnce();
  void PlayLoop();
  void Pulse(bool grow);
  uint64_t show_timer_ = 0;
  uint64_t loop_timer_ = 0;
  bool looping_ = false;
  bool limit_shown_ = false;  // VideoText says the videos are used up
};
