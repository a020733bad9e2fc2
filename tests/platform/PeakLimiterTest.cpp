#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/PeakLimiter.h"

namespace {

using eng::PeakLimiter;

constexpr int kRate = 44100;

// Stereo frames of a sine at `level` of full scale; the right channel at half.
std::vector<int16_t> Sine(float level, float seconds) {
  std::vector<int16_t> out;
  int frames = static_cast<int>(seconds * kRate);
  for (int i = 0; i < frames; ++i) {
    float s = level * 32767.0f * std::sin(2 * 3.14159265f * 440.0f * static_cast<float>(i) / kRate);
    out.push_back(static_cast<int16_t>(std::lround(s)));
    out.push_back(static_cast<int16_t>(std::lround(s / 2)));
  }
  return out;
}

int Peak(const std::vector<int16_t>& v, size_t from = 0) {
  int p = 0;
  for (size_t i = from; i < v.size(); ++i) p = std::max(p, std::abs(static_cast<int>(v[i])));
  return p;
}

TEST(PeakLimiter, QuietMixGetsTheMakeupGainExactly) {
  PeakLimiter limiter(kRate, 2, 1.6f, 0.89f);
  auto quiet = Sine(0.3f, 0.1f);
  auto in = quiet;
  limiter.Process(quiet.data(), quiet.size());
  for (size_t i = 0; i < in.size(); ++i) ASSERT_EQ(quiet[i], std::lround(in[i] * 1.6f)) << i;
}

// A loud stretch stays under the ceiling with both channels turned down alike,
// and the gain comes back once it is over.
TEST(PeakLimiter, LoudPeaksStayUnderTheCeilingAndTheGainRecovers) {
  PeakLimiter limiter(kRate, 2, 1.6f, 0.89f, 0.15f);
  auto loud = Sine(0.95f, 0.2f);
  auto in = loud;
  limiter.Process(loud.data(), loud.size());
  EXPECT_LE(Peak(loud), static_cast<int>(0.89f * 32767) + 1);
  for (size_t i = 0; i < in.size(); i += 2) {
    if (std::abs(in[i]) < 8000) continue;
    double left = static_cast<double>(loud[i]) / in[i], right = static_cast<double>(loud[i + 1]) / in[i + 1];
    ASSERT_NEAR(left, right, 0.01) << "frame " << i / 2;
  }
  auto quiet = Sine(0.3f, 1.0f);
  limiter.Process(quiet.data(), quiet.size());
  EXPECT_NEAR(limiter.Gain(), 1.6f, 0.01f);
  EXPECT_NEAR(Peak(quiet, quiet.size() / 2), 0.3f * 1.6f * 32767, 50);
}

}  // namespace
