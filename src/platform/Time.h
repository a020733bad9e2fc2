#pragma once
// Frame time. The engine advances it once per frame: from the performance
// counter in the window build, from a fixed virtual step headless. Nothing in
// the game reads the wall clock for durations.
#include <cstdint>

namespace eng {

class Time {
 public:
  static float DeltaTime();           // scaled frame time, seconds
  static float UnscaledDeltaTime();   // real frame time, seconds
  static double RealtimeSinceStartup();  // seconds of real (unscaled) time since start
  static double TimeSinceStartup();   // seconds of scaled time since start
  static float TimeScale();           // = 1
  static void SetTimeScale(float scale);
  static int64_t FrameCount();

  // Engine side: starts a frame of `unscaled_dt` seconds.
  static void BeginFrame(float unscaled_dt);
  static void Reset();
};

}  // namespace eng
