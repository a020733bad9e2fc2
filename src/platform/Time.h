#pragma once
// Frame time. The engine advances it once per frame: from the performance
// counter in the window build, from a fixed virtual step headless. Nothing in
// the game reads the wall clock for durations.
#include <cstdint>

namespace eng {

class Time {
 public:
  // Read many times a frame: inline.
  static float DeltaTime() { return delta_; }             // scaled frame time, seconds
  static float UnscaledDeltaTime() { return unscaled_; }  // real frame time, seconds
  static double RealtimeSinceStartup() { return real_; }  // seconds of real (unscaled) time since start
  static double TimeSinceStartup() { return scaled_; }    // seconds of scaled time since start
  static float TimeScale() { return scale_; }             // = 1
  static void SetTimeScale(float scale);
  static int64_t FrameCount() { return frames_; }

  // Engine side: starts a frame of `unscaled_dt` seconds.
  static void BeginFrame(float unscaled_dt);
  static void Reset();

 private:
  static inline float delta_ = 0.0f;
  static inline float unscaled_ = 0.0f;
  static inline double real_ = 0.0;
  static inline double scaled_ = 0.0;
  static inline float scale_ = 1.0f;
  static inline int64_t frames_ = 0;
};

}  // namespace eng
