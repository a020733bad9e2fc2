#include "SeededStream.h"

#include <cassert>
#include <limits>

#include "SeedSequence.h"

namespace rules {

SeededStream::SeededStream(const ShoeSeed& seed) {
  // Exactly what std::seed_seq over the 8 words gives, a dozen times faster.
  SeedSequence<8> seq(seed.Words);
  engine_.seed(seq);
}

uint32_t SeededStream::Below(uint32_t n) {
  assert(n >= 1 && "Below(n) needs n >= 1");
  const uint64_t bound = n;
  // 2^64 mod n, without a 65-bit number.
  const uint64_t rest = (0 - bound) % bound;
  const uint64_t last_fair = std::numeric_limits<uint64_t>::max() - rest;
  for (;;) {
    const uint64_t x = engine_();
    if (x <= last_fair) return static_cast<uint32_t>(x % bound);
  }
}

}  // namespace rules
