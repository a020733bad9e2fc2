#pragma once
// What a run of rounds adds up: the counts of the automated player's report.
#include <cstdint>

namespace rules {

// The counts of the automated player's report, added up hand by hand.
struct SimulationCounts {
  int64_t Rounds = 0;
  int64_t Hands = 0;             // two for a split round
  int64_t BetTotal = 0;          // initial bets
  int64_t NetChips = 0;          // net change of the balance, insurance included
  int64_t Wins = 0, Losses = 0, Pushes = 0;  // per hand; busts and surrenders are losses
  int64_t PlayerBlackjacks = 0, DealerBlackjacks = 0;
  int64_t DealerBusts = 0;       // the dealer drew past 21
  int64_t Doubles = 0, Splits = 0, Surrenders = 0, Insurances = 0;
  double SumReturn = 0;          // sum over rounds of net / initial bet
  double SumReturn2 = 0;         // and of its square

  void Add(const SimulationCounts& other);
  double ReturnPerBet() const { return BetTotal > 0 ? static_cast<double>(NetChips) / static_cast<double>(BetTotal) : 0; }
  // Standard error of the mean return per round.
  double ReturnStderr() const;
};

}  // namespace rules
