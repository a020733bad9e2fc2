#include "rules/SeedSequence.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "rules/SeededStream.h"

namespace rules {
namespace {

// The same words as std::seed_seq for every output length that matters
// (the branches of its "t" and both m = s + 1 and m = n), and so the same engine.
TEST(SeedSequence, GeneratesWhatStdSeedSeqGenerates) {
  std::mt19937 words(17);
  for (int trial = 0; trial < 20; ++trial) {
    std::array<uint32_t, 8> in{};
    for (auto& w : in) w = static_cast<uint32_t>(words());
    for (size_t n : {1u, 2u, 5u, 7u, 8u, 9u, 39u, 68u, 623u, 624u}) {
      std::vector<uint32_t> want(n), got(n);
      std::seed_seq(in.begin(), in.end()).generate(want.begin(), want.end());
      SeedSequence<8>(in).generate(got.begin(), got.end());
      ASSERT_EQ(got, want) << "n " << n;
    }
    std::seed_seq std_seq(in.begin(), in.end());
    SeedSequence<8> ours(in);
    std::mt19937_64 a(std_seq), b(ours);
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(a(), b());
  }
}

}  // namespace
}  // namespace rules
