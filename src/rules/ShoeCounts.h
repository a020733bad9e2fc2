#pragma once
// The cards left in a shoe by Blackjack value: all the exact odds need, since
// suits and the ranks of ten-valued cards never change a hand.
#include <array>
#include <cstdint>

namespace rules {

struct ShoeCounts {
  // Count[v - 1] cards of value v: index 0 = ace, 1..8 = two..nine, 9 = any ten-valued card.
  std::array<int32_t, 10> Count{};

  static constexpr ShoeCounts Fresh(int32_t decks) {
    ShoeCounts s;
    for (int v = 1; v <= 9; ++v) s.Count[v - 1] = 4 * decks;
    s.Count[9] = 16 * decks;
    return s;
  }
  constexpr int32_t Of(int value) const { return Count[value - 1]; }
  constexpr int32_t Total() const {
    int32_t n = 0;
    for (int32_t c : Count) n += c;
    return n;
  }
  // False, and nothing changes, when no card of that value is left.
  constexpr bool Remove(int value) {
    if (value < 1 || value > 10 || Count[value - 1] <= 0) return false;
    --Count[value - 1];
    return true;
  }
};

}  // namespace rules
