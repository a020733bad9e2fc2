// The simulator's kernel against the general pieces it stands in for: the
// lazy shoe against Shoe's eager shuffle, the batch seeding against ShoeSeed
// and std::mt19937_64, the exact remainder against %, and whole runs against
// the Round played by the basic strategy, count for count.
#include "rules/SimulatorKernel.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "rules/BasicStrategy.h"
#include "rules/ExactRemainder.h"
#include "rules/LazyTwister.h"
#include "rules/Round.h"
#include "rules/SeedSequence.h"
#include "rules/ShoeOrder.h"
#include "rules/ShoeSeed.h"
#include "rules/ShoeStream.h"
#include "rules/Simulator.h"

namespace rules {
namespace {

std::vector<const SimulatorKernel*> Kernels() {
  std::vector<const SimulatorKernel*> k{&SimulatorKernel::Plain()};
  if (SimulatorKernel::Vector()) k.push_back(SimulatorKernel::Vector());
  return k;
}

ShoeStream Stream(uint64_t run_seed, uint64_t first, uint64_t stride) {
  return ShoeStream([run_seed, next = first, stride]() mutable {
    const ShoeSeed seed = ShoeSeed::Derived(run_seed, next);
    next += stride;
    return seed;
  });
}

SeedBatch Seeds(uint64_t run_seed, uint64_t first, uint64_t stride) {
  SeedBatch b;
  b.RunSeed = run_seed;
  b.NextIndex = first;
  b.Stride = stride;
  return b;
}

TEST(ExactRemainder, IsWhatPercentGives) {
  std::mt19937_64 random(3);
  for (uint32_t n = 1; n <= ExactRemainder::MaxDivisor; ++n) {
    const uint64_t edges[] = {0, 1, n - 1ULL, n, n + 1ULL, ~0ULL, ~0ULL - n, ~0ULL / n * n, ~0ULL / n * n - 1,
                              1ULL << 63, (1ULL << 63) - 1, 0xFFFFFFFFULL, 0x100000000ULL};
    for (uint64_t x : edges) ASSERT_EQ(ExactRemainder::Of(x, n), x % n) << x << " mod " << n;
    for (int i = 0; i < 2000; ++i) {
      const uint64_t x = random();
      ASSERT_EQ(ExactRemainder::Of(x, n), x % n) << x << " mod " << n;
    }
  }
}

TEST(LazyTwister, DrawsWhatStdMt19937_64Draws) {
  for (uint32_t trial = 0; trial < 4; ++trial) {
    const std::array<uint32_t, 8> words{trial, 7, 0xdeadbeef, 3, trial * 977, 0, 12, 0xffffffff};
    SeedSequence<8> seq(words);
    std::mt19937_64 engine(seq);
    // The engine's state after seeding, from the same 624 words.
    std::array<uint32_t, 624> w{};
    seq.generate(w.begin(), w.end());
    // Guard words past the state: a draw that reads beyond it goes wrong visibly.
    std::vector<uint64_t> state(LazyTwister::Words + 8, 0x5a5a5a5a5a5a5a5aULL);
    for (size_t i = 0; i < LazyTwister::Words; ++i) state[i] = w[2 * i] | static_cast<uint64_t>(w[2 * i + 1]) << 32;
    LazyTwister lazy(state.data());
    // One at a time and in runs of every length, across the half and the end of the block.
    int drawn = 0;
    for (int k = 0; drawn < 6 * LazyTwister::Words; ++k) {
      uint64_t out[23];
      int run = 1 + (k * 7 + static_cast<int>(trial)) % 23;
      if (k % 5 == 0) {
        out[0] = lazy.Next();
        run = 1;
      } else {
        lazy.Fill(out, run);
      }
      for (int i = 0; i < run; ++i, ++drawn) ASSERT_EQ(out[i], engine()) << "draw " << drawn << " in a run of " << run;
    }
  }
}

TEST(ShoeSeed, DerivedIsStdSeedSeqOverTheFourHalves) {
  for (uint64_t run : {0ULL, 42ULL, 0x123456789abcdefULL, ~0ULL}) {
    for (uint64_t index : {0ULL, 1ULL, 15ULL, 16ULL, 1ULL << 40}) {
      std::seed_seq seq{static_cast<uint32_t>(run), static_cast<uint32_t>(run >> 32), static_cast<uint32_t>(index),
                        static_cast<uint32_t>(index >> 32)};
      std::array<uint32_t, 8> want{};
      seq.generate(want.begin(), want.end());
      EXPECT_EQ(ShoeSeed::Derived(run, index).Words, want) << run << " " << index;
    }
  }
}

// Every shoe of a run, across batches and with a thread's stride, is the
// shoe its derived seed deals.
TEST(SimulatorKernel, EveryShoeOfARunIsItsDerivedSeedsShoe) {
  for (const SimulatorKernel* kernel : Kernels()) {
    for (auto [first, stride] : {std::pair<uint64_t, uint64_t>{0, 1}, {3, 8}}) {
      SeedBatch seeds = Seeds(77, first, stride);
      KernelShoe shoe;
      std::vector<Card> want;
      for (uint64_t k = 0; k < 2 * SeedBatch::Shoes + 3; ++k) {
        const int32_t decks = k % 3 == 0 ? 1 : 6;
        kernel->Wash(shoe, seeds, decks, {});
        ShoeOrder(ShoeSeed::Derived(77, first + k * stride), decks, want);
        ASSERT_EQ(shoe.Count, static_cast<int32_t>(want.size()));
        for (size_t i = 0; i < want.size(); ++i)
          ASSERT_EQ(kernel->Draw(shoe), want[i]) << kernel->Name << " shoe " << k << " card " << i;
      }
    }
  }
}

// The lazy shoe deals what the eager Shoe deals from the same stream: washes
// at any point, a change of deck count, and cards left on the table at a wash.
TEST(SimulatorKernel, TheLazyShoeDealsWhatTheEagerShoeDeals) {
  for (const SimulatorKernel* kernel : Kernels()) {
    ShoeStream stream = Stream(5, 2, 3);
    SeedBatch seeds = Seeds(5, 2, 3);
    Shoe eager(2, stream);
    KernelShoe lazy;
    kernel->Wash(lazy, seeds, 2, {});
    std::mt19937 plan(11);
    std::vector<Card> table;
    for (int step = 0; step < 60; ++step) {
      const int32_t decks = step == 20 ? 4 : step == 40 ? 1 : eager.Decks();
      const int32_t deal = static_cast<int32_t>(plan() % 30) + 1;
      for (int32_t i = 0; i < deal && !eager.Empty(); ++i) {
        const Card want = eager.Draw();
        ASSERT_EQ(kernel->Draw(lazy), want) << kernel->Name << " step " << step << " card " << i;
        table.push_back(want);
      }
      // Some of the table goes back to the discard pile; the rest stays out over the wash.
      const size_t keep = plan() % 4 == 0 ? table.size() / 2 : 0;
      for (size_t i = keep; i < table.size(); ++i) eager.Discard(table[i]);
      table.resize(keep);
      if (decks != eager.Decks()) table.clear();  // a new shoe forgets the table
      eager.Wash(decks, stream);
      kernel->Wash(lazy, seeds, decks, table);
      ASSERT_EQ(lazy.Count, eager.Count()) << "step " << step;
    }
  }
}

// The Simulator as it played the general Round: the same decisions, every count the same.
SimulationCounts RoundRun(const RuleSet& rules, int64_t bet, uint64_t seed, uint64_t first, uint64_t stride,
                          int64_t balance, int64_t rounds, bool wash_every_round, bool* covered) {
  ShoeStream stream = Stream(seed, first, stride);
  Shoe shoe(rules.Decks, stream);
  Round round(shoe, stream);
  SimulationCounts c;
  *covered = true;
  for (int64_t i = 0; i < rounds; ++i) {
    round.Collect();
    if (wash_every_round) shoe.Wash(rules.Decks, stream);
    if (round.Deal(rules, bet, balance) != DealResult::Dealt) {
      *covered = false;
      break;
    }
    if (round.Phase() == RoundPhase::Insurance) round.Decline();
    const int32_t up = round.Dealer().At(0).Value();
    while (round.InRound()) {
      const Hand& h = round.Of(round.ActiveSeat());
      const BasicStrategy::Shape shape{h.Hard(), h.HasAce(), h.Count(), h.IsPair() ? h.At(0).Value() : 0};
      switch (BasicStrategy::DecideShape(shape, up, rules.DealerHitsSoft17, h.IsSplit,
                                         !round.IsSplit() && h.Count() == 2, round.CanDouble(balance),
                                         round.CanSplit(balance), round.CanSurrender())) {
        case BasicStrategy::Action::Hit: round.Hit(); break;
        case BasicStrategy::Action::Stand: round.Stand(); break;
        case BasicStrategy::Action::Double: round.Double(balance); break;
        case BasicStrategy::Action::Split: round.Split(balance); break;
        case BasicStrategy::Action::Surrender: round.Surrender(); break;
      }
    }
    const int64_t net = round.SettledAmount();
    balance += net;
    const bool split = round.IsSplit();
    ++c.Rounds;
    c.Hands += split ? 2 : 1;
    c.Splits += split;
    for (const Hand* h : {&round.Main(), &round.SplitHand()}) {
      if (h == &round.SplitHand() && !split) continue;
      c.Wins += h->Result == Outcome::Win;
      c.Pushes += h->Result == Outcome::Push;
      c.Losses += h->Result != Outcome::Win && h->Result != Outcome::Push;
      c.Doubles += h->Doubled;
      c.Surrenders += h->IsSurrendered();
    }
    c.PlayerBlackjacks += round.Main().IsBlackjack();
    c.DealerBlackjacks += round.Dealer().IsBlackjack();
    c.DealerBusts += round.Dealer().IsBust();
    c.Insurances += round.InsuranceTaken();
    c.BetTotal += bet;
    c.NetChips += net;
    round.ClearEvents();
  }
  return c;
}

void ExpectSame(const SimulationCounts& a, const SimulationCounts& b, const std::string& what) {
  EXPECT_EQ(a.Rounds, b.Rounds) << what;
  EXPECT_EQ(a.Hands, b.Hands) << what;
  EXPECT_EQ(a.BetTotal, b.BetTotal) << what;
  EXPECT_EQ(a.NetChips, b.NetChips) << what;
  EXPECT_EQ(a.Wins, b.Wins) << what;
  EXPECT_EQ(a.Losses, b.Losses) << what;
  EXPECT_EQ(a.Pushes, b.Pushes) << what;
  EXPECT_EQ(a.PlayerBlackjacks, b.PlayerBlackjacks) << what;
  EXPECT_EQ(a.DealerBlackjacks, b.DealerBlackjacks) << what;
  EXPECT_EQ(a.DealerBusts, b.DealerBusts) << what;
  EXPECT_EQ(a.Doubles, b.Doubles) << what;
  EXPECT_EQ(a.Splits, b.Splits) << what;
  EXPECT_EQ(a.Surrenders, b.Surrenders) << what;
  EXPECT_EQ(a.Insurances, b.Insurances) << what;
}

TEST(SimulatorKernel, PlaysEveryCountAsTheGeneralRound) {
  struct Case {
    int32_t decks;
    bool h17, surrender, insurance;
    int64_t bet, balance;  // a small balance runs out and leaves doubles and splits uncovered on the way
    uint64_t first, stride;
    bool wash_every_round;
  };
  const Case cases[] = {
      {1, false, false, false, 10, Simulator::DefaultBalance, 0, 1, false},
      {2, true, true, true, 25, Simulator::DefaultBalance, 1, 4, false},
      {6, false, true, false, 10, Simulator::DefaultBalance, 0, 1, true},
      {8, true, false, true, 15, Simulator::DefaultBalance, 7, 8, false},
      {6, true, true, false, 100, 450, 0, 1, false},
      {1, false, true, true, 25, 120, 0, 1, false},
  };
  constexpr int64_t kRounds = 40000;
  for (const Case& k : cases) {
    RuleSet r;
    r.Decks = k.decks;
    r.DealerHitsSoft17 = k.h17;
    r.Surrender = k.surrender;
    r.Insurance = k.insurance;
    bool covered = false;
    const SimulationCounts want = RoundRun(r, k.bet, 99, k.first, k.stride, k.balance, kRounds, k.wash_every_round,
                                           &covered);
    for (const SimulatorKernel* kernel : Kernels()) {
      Simulator sim(r, k.bet, 99, k.first, k.stride, k.balance);
      sim.Kernel = kernel;
      sim.WashEveryRound = k.wash_every_round;
      SimulationCounts got;
      EXPECT_EQ(sim.Play(kRounds, got), covered);
      ExpectSame(got, want, std::string(kernel->Name) + " " + std::to_string(k.decks) + " decks, balance " +
                                std::to_string(k.balance));
    }
  }
}

// Near the edge of the balance, where a double or a split is refused: many
// short runs, each until the chips run out.
TEST(SimulatorKernel, RefusesWhatTheRoundRefusesNearTheEndOfTheChips) {
  RuleSet r;
  r.Decks = 6;
  r.Surrender = true;
  for (uint64_t seed = 0; seed < 400; ++seed) {
    const int64_t balance = 250 + static_cast<int64_t>(seed % 5) * 40;
    bool covered = false;
    const SimulationCounts want = RoundRun(r, 100, seed, 0, 1, balance, 100000, false, &covered);
    ASSERT_FALSE(covered);
    for (const SimulatorKernel* kernel : Kernels()) {
      Simulator sim(r, 100, seed, 0, 1, balance);
      sim.Kernel = kernel;
      SimulationCounts got;
      EXPECT_FALSE(sim.Play(100000, got));
      ExpectSame(got, want, std::string(kernel->Name) + " seed " + std::to_string(seed));
    }
  }
}

}  // namespace
}  // namespace rules
