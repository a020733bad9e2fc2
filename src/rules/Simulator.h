#pragma once
// Rounds played with the rules alone, as the automated player plays them at
// the table: the basic strategy of the rule in force, insurance always
// declined, the same bet every round. Every shoe is dealt from its own seeded
// stream (as rules::ShoeStream deals the table's shoes under --seed), so a run
// repeats exactly from its seed. The rounds are played by SimulatorKernel,
// which deals and decides as Round and Shoe do, only faster.
#include <cstdint>

#include <memory>

#include "RuleSet.h"
#include "SimulationCounts.h"
#include "SimulatorKernel.h"

namespace rules {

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
  int64_t Balance() const { return state_->Balance; }
  // Analysis only: every round from a freshly washed shoe ("off the top", as
  // published house-edge tables count), in place of the table's wash at half the shoe.
  bool WashEveryRound = false;
  // Which build of the kernel plays: the best this CPU runs, unless a test picks one.
  const SimulatorKernel* Kernel = &SimulatorKernel::Best();

 private:
  std::unique_ptr<KernelState> state_;  // 45 KB: seeds of a batch of shoes
};

}  // namespace rules
