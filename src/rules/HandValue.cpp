/*
 * Adds up a hand's card values and decides from its hard and best totals whether the dealer
 * stands.
 */
#include "HandValue.h"

namespace rules {

HandValue HandValue::Of(const std::vector<int32_t>& virtual_numbers) {
  HandValue v;
  for (int32_t n : virtual_numbers) {
    v.Score += n;
    if (n == 1) v.IsHasA = true;
  }
  v.ScoreExtend = v.Score;
  // At most one ace ever counts 11.
  if (v.IsHasA && v.Score + 10 <= 21) v.ScoreExtend = v.Score + 10;
  return v;
}

bool HandValue::DealerStands(int32_t score, int32_t score_extend, bool s17_stand_needed) {
  // Ace and six have score 7 and extended score 17, so both tests fail and the dealer draws.
  if (s17_stand_needed) return score > 16 || score_extend > 17;
  return score_extend > 16;
}

}  // namespace rules
