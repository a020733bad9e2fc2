#pragma once
// The rewarded-video button of the chips panel. Interactive only while a
// video is available and the day's videos are not used up; the television
// beside it pops in a second after it becomes available and then pulses.
//
// Children looked up in Awake: "BtnVideo" (Button), "VideoTv" (Image).
#include <cstdint>

#include "platform/Node.h"

namespace eng {
class Button;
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

  void OnVideoPlayAbleChange(bool enable);
  void OnClick();

  void Awake() override;
  void OnDestroy() override;

  // The television's state, for tests.
  bool TvShown() const;
  bool TvLooping() const { return looping_; }

 private:
  void StopTv();
  void PlayOnce();
  void PlayLoop();
  void Pulse(bool grow);
  uint64_t show_timer_ = 0;
  uint64_t loop_timer_ = 0;
  bool looping_ = false;
};
