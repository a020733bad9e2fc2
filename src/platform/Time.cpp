/*
 * Keeps a real and a scaled clock side by side; a negative step or scale counts as zero, so no
 * frame moves either backwards.
 */
#include "platform/Time.h"

namespace eng {

void Time::SetTimeScale(float scale) { scale_ = scale < 0.0f ? 0.0f : scale; }

void Time::BeginFrame(float unscaled_dt) {
  if (unscaled_dt < 0.0f) unscaled_dt = 0.0f;
  unscaled_ = unscaled_dt;
  delta_ = unscaled_dt * scale_;
  real_ += unscaled_dt;
  scaled_ += delta_;
  ++frames_;
}

void Time::Reset() {
  delta_ = unscaled_ = 0.0f;
  real_ = scaled_ = 0.0;
  scale_ = 1.0f;
  frames_ = 0;
}

}  // namespace eng
