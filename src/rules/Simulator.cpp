/*
 * Adds up counts, turns the two running sums into the error of the mean return, and drives a
 * kernel over one heap-held state that carries shoe, seeds and balance from one Play to the next.
 */
#include "Simulator.h"

#include <cmath>

namespace rules {

void SimulationCounts::Add(const SimulationCounts& o) {
  Rounds += o.Rounds;
  Hands += o.Hands;
  BetTotal += o.BetTotal;
  NetChips += o.NetChips;
  Wins += o.Wins;
  Losses += o.Losses;
  Pushes += o.Pushes;
  PlayerBlackjacks += o.PlayerBlackjacks;
  DealerBlackjacks += o.DealerBlackjacks;
  DealerBusts += o.DealerBusts;
  Doubles += o.Doubles;
  Splits += o.Splits;
  Surrenders += o.Surrenders;
  Insurances += o.Insurances;
  SumReturn += o.SumReturn;
  SumReturn2 += o.SumReturn2;
}

double SimulationCounts::ReturnStderr() const {
  if (Rounds < 2) return 0;
  double n = static_cast<double>(Rounds);
  double mean = SumReturn / n;
  // Sample variance from the sums: two rounds returning 1 and -1 give a sum of 0, squares of 2, a
  // variance of 2 and a standard error of 1. Rounding can leave it slightly negative, hence the
  // test before the root.
  double var = (SumReturn2 - n * mean * mean) / (n - 1);
  return var > 0 ? std::sqrt(var / n) : 0;
}

Simulator::Simulator(const RuleSet& rules, int64_t bet, uint64_t run_seed, uint64_t first_shoe, uint64_t shoe_stride,
                     int64_t balance)
    : state_(std::make_unique<KernelState>()) {
  state_->Strategy = &StrategyTable::For(rules.DealerHitsSoft17);
  state_->Rules = rules;
  state_->Bet = bet;
  state_->Balance = balance;
  // The seeds must be in place before the Wash below, which takes its shoe from them.
  state_->Seeds.RunSeed = run_seed;
  state_->Seeds.NextIndex = first_shoe;
  state_->Seeds.Stride = shoe_stride;
  // The first shoe is shuffled now, as the table's shoe is built before its first deal.
  Kernel->Wash(state_->Shoe, state_->Seeds, rules.Decks, {});
}

bool Simulator::Play(int64_t rounds, SimulationCounts& counts) {
  state_->WashEveryRound = WashEveryRound;
  return Kernel->Play(*state_, rounds, counts);
}

}  // namespace rules
