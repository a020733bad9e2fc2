/*
 * Compares final scores to judge a hand, and computes payouts in float, rounding halves to even.
 */
#include "Settlement.h"

#include <cmath>

namespace rules {

namespace {
// Round-to-nearest-even is the default floating-point mode; nearbyint follows it.
int64_t RoundHalfEven(float value) { return static_cast<int64_t>(std::nearbyint(value)); }
}  // namespace

Settlement::Outcome Settlement::Judge(const Hand& player, const Hand& dealer) {
  const int32_t p = player.Score;
  const int32_t d = dealer.Score;
  const bool dealer_two_card_21 = d == 21 && dealer.CardCount == 2;
  // Tested before the dealer's score, so a bust loses even when the dealer busts too.
  if (p > 21) return Outcome::Bust;
  if (p == 21) {
    if (player.CardCount == 2 && player.IsBlackjack) return dealer_two_card_21 ? Outcome::Push : Outcome::Win;
    if (d != 21) return Outcome::Win;
    // A 21 that isn't a blackjack loses to the dealer's two-card 21 but pushes against a drawn
    // one.
    return dealer_two_card_21 ? Outcome::Lost : Outcome::Push;
  }
  if (d > 21) return Outcome::Win;
  if (d > p) return Outcome::Lost;
  if (d == p) return Outcome::Push;
  return Outcome::Win;
}

int64_t Settlement::BlackjackWin(int64_t stake) {
  return RoundHalfEven(static_cast<float>(stake) * 1.5f);
}

// A stake of 1 gives 0, 3 gives 2.
int64_t Settlement::InsuranceStake(int64_t stake) {
  return RoundHalfEven(static_cast<float>(stake) * 0.5f);
}

}  // namespace rules
