#pragma once
// std::mt19937_64's output to the bit, from a state the caller keeps, with
// each word twisted when it is drawn instead of all 312 at the start of a
// block. A shoe that washes at half draws about half a block, so half the
// twisting is never done. The state is laid out as the engine's after
// seed(): 312 words, the next draw twisting word 0.
#include <cstdint>

namespace rules {

class LazyTwister {
 public:
  static constexpr int32_t Words = 312;

  // `state`: 312 words as std::mt19937_64::seed leaves them (SeededShoes makes them).
  explicit LazyTwister(uint64_t* state = nullptr) : x_(state) {}

  uint64_t Next() {
    constexpr int32_t Shift = 156;
    constexpr uint64_t Upper = ~0ULL << 31;
    const int32_t i = at_;
    const int32_t next = i + 1 == Words ? 0 : i + 1;
    const int32_t far = i + Shift >= Words ? i + Shift - Words : i + Shift;
    // Word i of the new block: the words after it are still of the old block,
    // those Shift behind already of the new one, as in the engine's own loop.
    const uint64_t y = (x_[i] & Upper) | (x_[next] & ~Upper);
    uint64_t z = x_[far] ^ (y >> 1) ^ ((0 - (y & 1)) & 0xb5026f5aa96619e9ULL);
    x_[i] = z;
    at_ = next;
    z ^= (z >> 29) & 0x5555555555555555ULL;
    z ^= (z << 17) & 0x71d67fffeda60000ULL;
    z ^= (z << 37) & 0xfff7eee000000000ULL;
    return z ^ (z >> 43);
  }

 private:
  uint64_t* x_;
  int32_t at_ = 0;
};

}  // namespace rules
