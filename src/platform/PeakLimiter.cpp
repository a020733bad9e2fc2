/*
 * Scales interleaved 16-bit audio in place, frame by frame, with a gain carried over from one call
 * to the next.
 */
#include "platform/PeakLimiter.h"

#include <algorithm>
#include <cmath>

namespace eng {

// At 48000 Hz and 0.15 s the step is about 1/7200, so 7200 frames close some 63% of the gap.
PeakLimiter::PeakLimiter(int sample_rate, int channels, float makeup, float ceiling, float release_seconds)
    : channels_(std::max(channels, 1)),
      makeup_(std::max(makeup, 0.0f)),
      ceiling_(std::clamp(ceiling, 0.01f, 1.0f) * 32767.0f),
      release_step_(1.0f - std::exp(-1.0f / (std::max(release_seconds, 1e-3f) * static_cast<float>(std::max(sample_rate, 1))))),
      gain_(makeup_) {}

void PeakLimiter::Process(int16_t* samples, size_t sample_count) {
  const size_t frame = static_cast<size_t>(channels_);
  for (size_t i = 0; i + frame <= sample_count; i += frame) {
    float peak = 0;
    for (size_t c = 0; c < frame; ++c) peak = std::max(peak, std::fabs(static_cast<float>(samples[i + c])));
    gain_ += (makeup_ - gain_) * release_step_;
    // Must follow the release step, which could otherwise lift the gain past ceiling / peak again.
    if (peak * gain_ > ceiling_) gain_ = ceiling_ / peak;
    if (std::fabs(gain_ - 1.0f) < 1e-4f) continue;
    for (size_t c = 0; c < frame; ++c)
      samples[i + c] = static_cast<int16_t>(std::lround(static_cast<float>(samples[i + c]) * gain_));
  }
}

}  // namespace eng
