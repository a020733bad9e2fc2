#pragma once
// The picks of a shuffle as a stream fixed by a shoe's seed, so anyone holding
// the seed can re-deal the shoe. std::mt19937_64 and std::seed_seq are defined
// to the bit by the C++ standard; std::uniform_int_distribution is not, which
// is why Below does its own rejection.
#include <cstdint>
#include <random>

#include "RandomSource.h"
#include "ShoeSeed.h"

namespace rules {

class SeededStream : public RandomSource {
 public:
  // The engine is seeded with std::seed_seq over the seed's 8 words in order.
  explicit SeededStream(const ShoeSeed& seed);

  // Draws 64-bit outputs x until x < 2^64 - (2^64 mod n), then returns x mod n:
  // every value in [0, n) is equally likely.
  uint32_t Below(uint32_t n) override;
  uint64_t Next() { return engine_(); }

 private:
  std::mt19937_64 engine_;
};

}  // namespace rules
