#pragma once
// The position of the k-th set bit of a word, in plain C++ for every CPU.
#include <array>
#include <cstdint>

namespace rules {

namespace bit_select_detail {
// Position of the k-th set bit of a byte, for every byte and k.
constexpr std::array<std::array<uint8_t, 8>, 256> MakeByteSelect() {
  std::array<std::array<uint8_t, 8>, 256> table{};
  for (int b = 0; b < 256; ++b) {
    int k = 0;
    for (int bit = 0; bit < 8; ++bit)
      if (b & (1 << bit)) table[static_cast<size_t>(b)][static_cast<size_t>(k++)] = static_cast<uint8_t>(bit);
  }
  return table;
}
inline constexpr auto ByteSelect = MakeByteSelect();
}  // namespace bit_select_detail

// Position of the k-th (from 0) set bit of x; x has more than k bits set.
// Broadword: byte counts, their running sums, and the byte that passes k.
inline int32_t SelectBit(uint64_t x, int32_t k) {
  constexpr uint64_t L8 = 0x0101010101010101ULL;
  constexpr uint64_t H8 = 0x8080808080808080ULL;
  uint64_t s = x - ((x >> 1) & 0x5555555555555555ULL);
  s = (s & 0x3333333333333333ULL) + ((s >> 2) & 0x3333333333333333ULL);
  s = (s + (s >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
  const uint64_t running = s * L8;  // byte i: bits set in bytes 0..i
  // High bit of a byte set where the running count is at most k; no borrow
  // crosses bytes, the counts being at most 64.
  const uint64_t at_most_k = ((static_cast<uint64_t>(k) * L8) | H8) - running;
  const auto byte = static_cast<int32_t>((((at_most_k & H8) >> 7) * L8) >> 56);
  const auto before = static_cast<int32_t>(((running << 8) >> (8 * byte)) & 0xFF);
  const auto bits = static_cast<size_t>((x >> (8 * byte)) & 0xFF);
  return 8 * byte + bit_select_detail::ByteSelect[bits][static_cast<size_t>(k - before)];
}

}  // namespace rules
