#include "rules/Simulator.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace rules {
namespace {

RuleSet Rules(int decks, bool h17, bool surrender, bool insurance = false) {
  RuleSet r;
  r.Decks = decks;
  r.DealerHitsSoft17 = h17;
  r.Surrender = surrender;
  r.Insurance = insurance;
  return r;
}

SimulationCounts Simulate(const RuleSet& rules, int64_t rounds, uint64_t seed, int64_t bet = 10) {
  Simulator sim(rules, bet, seed);
  SimulationCounts c;
  EXPECT_TRUE(sim.Play(rounds, c));
  return c;
}

bool Same(const SimulationCounts& a, const SimulationCounts& b) {
  return a.Rounds == b.Rounds && a.Hands == b.Hands && a.BetTotal == b.BetTotal && a.NetChips == b.NetChips &&
         a.Wins == b.Wins && a.Losses == b.Losses && a.Pushes == b.Pushes && a.PlayerBlackjacks == b.PlayerBlackjacks &&
         a.DealerBlackjacks == b.DealerBlackjacks && a.DealerBusts == b.DealerBusts && a.Doubles == b.Doubles &&
         a.Splits == b.Splits && a.Surrenders == b.Surrenders && a.Insurances == b.Insurances;
}

TEST(Simulator, TheSameSeedRepeatsEveryCountAndAnotherDoesNot) {
  RuleSet r = Rules(2, true, true, true);
  SimulationCounts a = Simulate(r, 20000, 5);
  EXPECT_TRUE(Same(a, Simulate(r, 20000, 5)));
  EXPECT_FALSE(Same(a, Simulate(r, 20000, 6)));
  // Played in pieces, a run is the same run.
  Simulator sim(r, 10, 5);
  SimulationCounts pieces;
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(sim.Play(5000, pieces));
  EXPECT_TRUE(Same(a, pieces));
}

TEST(Simulator, CountsHoldTogether) {
  for (const RuleSet& r : {Rules(1, false, false), Rules(6, true, true, true), Rules(8, false, true)}) {
    SimulationCounts c = Simulate(r, 50000, 3, 25);
    EXPECT_EQ(c.Rounds, 50000);
    EXPECT_EQ(c.Hands, c.Rounds + c.Splits);
    EXPECT_EQ(c.Wins + c.Losses + c.Pushes, c.Hands);
    EXPECT_EQ(c.BetTotal, 25 * c.Rounds);
    EXPECT_EQ(c.Surrenders > 0, r.Surrender);
    EXPECT_EQ(c.Insurances, 0) << "never taken at 1 to 1";
    EXPECT_GT(c.Doubles, 0);
    EXPECT_GT(c.DealerBusts, 0);
    // About one round in 21 has a natural on either side.
    EXPECT_NEAR(static_cast<double>(c.PlayerBlackjacks) / c.Rounds, 0.047, 0.006);
    EXPECT_NEAR(static_cast<double>(c.DealerBlackjacks) / c.Rounds, 0.047, 0.006);
  }
}

TEST(Simulator, StopsWhenTheBalanceNoLongerCoversTheBet) {
  Simulator sim(Rules(6, false, false), 100, 1, 0, 1, 1000);
  SimulationCounts c;
  EXPECT_FALSE(sim.Play(1'000'000, c));
  EXPECT_LT(sim.Balance(), 100);
  EXPECT_EQ(c.NetChips, sim.Balance() - 1000);
}

// The return of whole runs against the house edges published for these rules
// (3 to 2, dealer checks for blackjack, double on any two cards and after a
// split, no resplit): the Wizard of Odds house edge tables and calculator give
// about 0.46% for 6 decks S17 and about 0.04% for 1 deck H17 with late
// surrender. Our own exact analysis agrees off the top (0.457% and 0.017% with
// perfect play, docs/odds.md). Basic strategy and a fresh shoe each round add
// a few hundredths; a wrong payout (1 to 1 for a blackjack costs 2.3%) or a
// wrong rule shows far outside 0.15. With one deck the table's wash at half
// the shoe costs the player about 0.13 more (the cut-card effect), so that run
// is held against the published figure off the top, as tables count it.
TEST(Simulator, ReturnMatchesPublishedHouseEdges) {
  struct Row {
    RuleSet rules;
    bool off_the_top;
    double published_edge_percent;
  };
  const Row rows[] = {{Rules(6, false, false), false, 0.46}, {Rules(1, true, true), true, 0.04}};
  for (const Row& row : rows) {
    constexpr int kThreads = 4;  // with the other tests running beside it
    constexpr int64_t kRounds = 10'000'000;
    std::vector<SimulationCounts> parts(kThreads);
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t) {
      workers.emplace_back([&, t] {
        Simulator sim(row.rules, 100, 2024, static_cast<uint64_t>(t), kThreads);
        sim.WashEveryRound = row.off_the_top;
        sim.Play(kRounds / kThreads, parts[static_cast<size_t>(t)]);
      });
    }
    for (auto& w : workers) w.join();
    SimulationCounts sum;
    for (const auto& p : parts) sum.Add(p);
    ASSERT_EQ(sum.Rounds, kRounds);
    double edge = -100 * sum.ReturnPerBet();
    std::printf("%d decks h17 %d surrender %d: edge %.3f%% +- %.3f\n", row.rules.Decks, row.rules.DealerHitsSoft17,
                row.rules.Surrender, edge, 100 * sum.ReturnStderr());
    EXPECT_NEAR(edge, row.published_edge_percent, 0.15) << row.rules.Decks << " decks";
  }
}

}  // namespace
}  // namespace rules
