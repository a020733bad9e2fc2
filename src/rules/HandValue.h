#pragma once
// The Blackjack value of a hand, and the dealer's stand rule. Pure.
#include <cstdint>
#include <vector>

namespace rules {

class HandValue {
 public:
  int32_t Score = 0;        // hard total, every ace 1
  int32_t ScoreExtend = 0;  // Score + 10 when an ace is held and that stays at 21 or less
  bool IsHasA = false;

  // virtual_numbers: CardVirtualNumber of each card (an ace is 1, faces 10).
  static HandValue Of(const std::vector<int32_t>& virtual_numbers);
  // CardNumber 1..13 to its Blackjack value.
  static int32_t VirtualNumber(int32_t card_number) { return card_number < 10 ? card_number : 10; }
  // s17_stand_needed on: the dealer draws to a soft 17 (stands on hard 17+ or
  // soft 18+); off: it stands on any 17, soft 17 included.
  static bool DealerStands(int32_t score, int32_t score_extend, bool s17_stand_needed);
};

}  // namespace rules
