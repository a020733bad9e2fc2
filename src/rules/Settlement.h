#pragma once
// How one hand is judged against the dealer, and the payout arithmetic. Pure.
#include <cstdint>

#include "Hand.h"

namespace rules {

class Settlement {
 public:
  using Outcome = rules::Outcome;  // Judge gives Win, Push, Lost or Bust

  struct Hand {
    int32_t Score = 0;      // final value once the hand stands
    int32_t CardCount = 0;
    bool IsBlackjack = false;
  };

  static Outcome Judge(const Hand& player, const Hand& dealer);
  // 1.5 x stake in 32-bit float, rounded to nearest with halves to even: 5 wins 8, 15 wins 22, 25 wins 38.
  static int64_t BlackjackWin(int64_t stake);
  // 0.5 x stake the same way: 25 insures 12, 15 insures 8.
  static int64_t InsuranceStake(int64_t stake);
  // Half the stake rounded toward zero is lost; the player keeps the larger half.
  static int64_t SurrenderLost(int64_t stake) { return stake / 2; }
  static int64_t SurrenderKept(int64_t stake) { return stake - stake / 2; }
};

}  // namespace rules
