#pragma once
// Rounds played with the rules alone, as the automated player plays them at
// the table: the basic strategy of the rule in force, insurance always
// declined, the same bet every round. Every shoe is dealt from its own seeded
// stream (rules::ShoeStream, as the table's shoes under --seed), so a run
// repeats exactly from its seed.
#include <cstdint>

#include "BasicStrategy.h"
#include "Round.h"
#include "RuleSet.h"
#include "Shoe.h"
#include "ShoeStream.h"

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

class Simulator {
 public:
  static constexpr int64_t DefaultBalance = 1'000'000'000'000LL;  // as the automated player's default chips

  // `bet` chips each round; the balance starts at `balance` and follows the
  // results. Shoe k is seeded by ShoeSeed::Derived(run_seed, first_shoe + k *
  // shoe_stride): threads that share a run seed take disjoint shoes (thread t
  // of T: first t, stride T), and (0, 1) deals the table's shoes under --seed.
  Simulator(const RuleSet& rules, int64_t bet, uint64_t run_seed, uint64_t first_shoe = 0, uint64_t shoe_stride = 1,
            int64_t balance = DefaultBalance);

  // Plays `rounds` more rounds into `counts`. Returns false, having stopped,
  // when the balance no longer covers the bet.
  bool Play(int64_t rounds, SimulationCounts& counts);
  int64_t Balance() const { return balance_; }
  // Analysis only: every round from a freshly washed shoe ("off the top", as
  // published house-edge tables count), in place of the table's wash at half the shoe.
  bool WashEveryRound = false;

 private:
  void PlayHands();
  void Record(SimulationCounts& counts, int64_t net) const;

  RuleSet rules_;
  int64_t bet_;
  int64_t balance_;
  ShoeStream streams_;
  Shoe shoe_;
  Round round_;
};

}  // namespace rules
