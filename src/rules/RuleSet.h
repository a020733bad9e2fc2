#pragma once
// The rules a round is dealt under. Fixed when the round is dealt: a setting
// changed mid-round applies from the next round.
#include <cstdint>

namespace rules {

struct RuleSet {
  int32_t Decks = 4;              // 1, 2, 4, 6 or 8 decks of 52
  bool DealerHitsSoft17 = false;  // false: the dealer stands on every 17
  bool Surrender = false;         // late surrender, first decision of the unsplit hand, never against an ace
  bool Insurance = false;         // insurance (even money on a blackjack) offered against an ace
  int64_t MinBet = 0;             // chips; the room's limits
  int64_t MaxBet = 0;
};

}  // namespace rules
