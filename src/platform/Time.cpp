/*
 * Keeps the frame clock in file-local globals that change per frame only in BeginFrame, so every
 * reader within a frame sees the same time.
 */
#include "platform/Time.h"

namespace eng {
namespace {
float g_delta = 0.0f;
float g_unscaled = 0.0f;
double g_real = 0.0;
double g_scaled = 0.0;
float g_scale = 1.0f;
int64_t g_frames = 0;
}  // namespace

float Time::DeltaTime() { return g_delta; }
float Time::UnscaledDeltaTime() { return g_unscaled; }
double Time::RealtimeSinceStartup() { return g_real; }
double Time::TimeSinceStartup() { return g_scaled; }
float Time::TimeScale() { return g_scale; }
// Negative scales become 0, which stops scaled time. A new scale reaches DeltaTime at the next
// BeginFrame.
void Time::SetTimeScale(float scale) { g_scale = scale < 0.0f ? 0.0f : scale; }
int64_t Time::FrameCount() { return g_frames; }

void Time::BeginFrame(float unscaled_dt) {
  if (unscaled_dt < 0.0f) unscaled_dt = 0.0f;
  g_unscaled = unscaled_dt;
  // A 0.02 s frame at scale 0.5 adds 0.01 to scaled time.
  g_delta = unscaled_dt * g_scale;
  g_real += unscaled_dt;
  g_scaled += g_delta;
  ++g_frames;
}

void Time::Reset() {
  g_delta = g_unscaled = 0.0f;
  g_real = g_scaled = 0.0;
  g_scale = 1.0f;
  g_frames = 0;
}

}  // namespace eng
