#pragma once
// x mod n for a 64-bit x and a divisor up to a shoe's size, to the bit what
// `%` gives, without a division: a pick costs a few multiplications where a
// 64-bit division costs a dozen cycles and more. The reciprocals are fixed
// once (Lemire, Kaser and Kurz, "Faster remainder by direct computation").
// Compilers without 128-bit integers take `%`.
#include <array>
#include <cstdint>

namespace rules {

namespace exact_remainder_detail {
constexpr uint32_t MaxDivisor = 416;  // eight decks
#ifdef __SIZEOF_INT128__
__extension__ typedef unsigned __int128 U128;
// ceil(2^128 / n); 0 for n = 1, whose remainder is always 0.
constexpr std::array<U128, MaxDivisor + 1> MakeReciprocals() {
  std::array<U128, MaxDivisor + 1> r{};
  for (uint32_t n = 1; n <= MaxDivisor; ++n) r[n] = ~static_cast<U128>(0) / n + 1;
  return r;
}
inline constexpr std::array<U128, MaxDivisor + 1> Reciprocal = MakeReciprocals();
#endif
}  // namespace exact_remainder_detail

class ExactRemainder {
 public:
  static constexpr uint32_t MaxDivisor = exact_remainder_detail::MaxDivisor;

  // x % n for 1 <= n <= MaxDivisor.
  static uint32_t Of(uint64_t x, uint32_t n) {
#ifdef __SIZEOF_INT128__
    using exact_remainder_detail::U128;
    // The fraction x / n to 128 bits, then its fractional part times n.
    const U128 fraction = exact_remainder_detail::Reciprocal[n] * x;
    const U128 low = static_cast<U128>(static_cast<uint64_t>(fraction)) * n;
    const U128 high = static_cast<U128>(static_cast<uint64_t>(fraction >> 64)) * n;
    return static_cast<uint32_t>((high + (low >> 64)) >> 64);
#else
    return static_cast<uint32_t>(x % n);
#endif
  }
};

}  // namespace rules
