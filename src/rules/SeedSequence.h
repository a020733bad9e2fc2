#pragma once
// std::seed_seq's generate, to the bit (the C++ standard defines its output),
// for a few input words, without its three divisions per step. Seeding a
// std::mt19937_64 draws 624 words from it once per shoe, which with
// std::seed_seq cost more than dealing the shoe.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

namespace rules {

template <size_t Inputs>
class SeedSequence {
 public:
  using result_type = uint32_t;

  explicit SeedSequence(const std::array<uint32_t, Inputs>& words) : v_(words) {}

  size_t size() const { return Inputs; }

  template <typename It>
  void generate(It begin, It end) const {
    const size_t n = static_cast<size_t>(end - begin);
    if (n == 0) return;
    std::fill(begin, end, 0x8b8b8b8bu);
    const size_t s = Inputs;
    const size_t t = n >= 623 ? 11 : n >= 68 ? 7 : n >= 39 ? 5 : n >= 7 ? 3 : (n - 1) / 2;
    const size_t p = (n - t) / 2;
    const size_t q = p + t;
    const size_t m = std::max(s + 1, n);
    auto T = [](uint32_t x) { return x ^ (x >> 27); };
    // Indices k, k + p, k + q and k - 1, all modulo n, stepped instead of divided.
    size_t k_n = 0, kp = p % n, kq = q % n, km1 = n - 1;
    auto step = [&] {
      km1 = k_n;
      if (++k_n == n) k_n = 0;
      if (++kp == n) kp = 0;
      if (++kq == n) kq = 0;
    };
    for (size_t k = 0; k < m; ++k) {
      const uint32_t r1 = 1664525u * T(begin[k_n] ^ begin[kp] ^ begin[km1]);
      uint32_t r2 = r1;
      if (k == 0) {
        r2 += static_cast<uint32_t>(s);
      } else if (k <= s) {
        r2 += static_cast<uint32_t>(k_n) + v_[k - 1];
      } else {
        r2 += static_cast<uint32_t>(k_n);
      }
      begin[kp] += r1;
      begin[kq] += r2;
      begin[k_n] = r2;
      step();
    }
    for (size_t k = m; k < m + n; ++k) {
      const uint32_t r3 = 1566083941u * T(begin[k_n] + begin[kp] + begin[km1]);
      const uint32_t r4 = r3 - static_cast<uint32_t>(k_n);
      begin[kp] ^= r3;
      begin[kq] ^= r4;
      begin[k_n] = r4;
      step();
    }
  }

 private:
  std::array<uint32_t, Inputs> v_;
};

}  // namespace rules
