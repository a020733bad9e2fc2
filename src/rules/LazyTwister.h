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
    const int32_t i = at_;
    const int32_t next = i + 1 == Words ? 0 : i + 1;
    const int32_t far = i + Shift >= Words ? i + Shift - Words : i + Shift;
    // Word i of the new block: the words after it are still of the old block,
    // those Shift behind already of the new one, as in the engine's own loop.
    const uint64_t z = Twist(x_[i], x_[next], x_[far]);
    x_[i] = z;
    at_ = next;
    return Temper(z);
  }

  // The next n draws into out: the same as n calls of Next, in loops without
  // a wrap inside them, which a compiler can run four or eight words at a time.
  void Fill(uint64_t* out, int32_t n) {
    while (n > 0) {
      const int32_t i = at_;
      if (i == Words - 1) {  // the last word twists with the first: alone
        *out++ = Next();
        --n;
        continue;
      }
      // Up to the half (the far word ahead) or up to the last word (the far word behind).
      const int32_t end = i < Shift ? Shift : Words - 1;
      const int32_t run = end - i < n ? end - i : n;
      const int32_t far = i < Shift ? Shift : -Shift;
      uint64_t* x = x_;
      for (int32_t j = i; j < i + run; ++j) {
        const uint64_t z = Twist(x[j], x[j + 1], x[j + far]);
        x[j] = z;
        out[j - i] = Temper(z);
      }
      at_ = i + run;
      out += run;
      n -= run;
    }
  }

 private:
  static constexpr int32_t Shift = 156;
  static uint64_t Twist(uint64_t word, uint64_t next, uint64_t far) {
    constexpr uint64_t Upper = ~0ULL << 31;
    const uint64_t y = (word & Upper) | (next & ~Upper);
    return far ^ (y >> 1) ^ ((0 - (y & 1)) & 0xb5026f5aa96619e9ULL);
  }
  static uint64_t Temper(uint64_t z) {
    z ^= (z >> 29) & 0x5555555555555555ULL;
    z ^= (z << 17) & 0x71d67fffeda60000ULL;
    z ^= (z << 37) & 0xfff7eee000000000ULL;
    return z ^ (z >> 43);
  }

  uint64_t* x_;
  int32_t at_ = 0;
};

}  // namespace rules
