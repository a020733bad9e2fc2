#pragma once
// A peak limiter for the final mix: interleaved 16-bit frames are raised by a
// make-up gain, peaks that would pass the ceiling are turned down at once, and
// the gain comes back smoothly over the release time. Both channels of a frame share one gain, so the stereo
// image stays. Runs on the audio thread; it holds only its own state.
#include <cstddef>
#include <cstdint>

namespace eng {

class PeakLimiter {
 public:
  // ceiling: the highest sample magnitude let through (0..1 of full scale);
  // makeup: the gain a quiet signal gets.
  PeakLimiter(int sample_rate, int channels, float makeup = 1.0f, float ceiling = 0.89f,
              float release_seconds = 0.15f);
  void Process(int16_t* samples, size_t sample_count);
  float Gain() const { return gain_; }

 private:
  int channels_;
  float makeup_;
  float ceiling_;       // in sample units
  float release_step_;  // fraction of the way back to unity gain per frame
  float gain_;          // the make-up gain, less any reduction in force
};

}  // namespace eng
