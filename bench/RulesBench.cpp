// The round's model alone: rounds a second on one thread, six decks, basic
// strategy, no allocation per round. The reference in the same run is the
// shoe alone dealing and washing the same number of cards a round takes, so
// the ratio says what the round costs over its cards.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "rules/BasicStrategy.h"
#include "rules/Round.h"

namespace {

// splitmix64: cheap, and good enough to shuffle a shoe.
class FastSource : public rules::RandomSource {
 public:
  explicit FastSource(uint64_t seed) : state_(seed) {}
  uint32_t Below(uint32_t n) override {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    z ^= z >> 31;
    return static_cast<uint32_t>(((z & 0xFFFFFFFFULL) * n) >> 32);
  }

 private:
  uint64_t state_;
};

rules::RuleSet SixDecks() {
  rules::RuleSet r;
  r.Decks = 6;
  r.MinBet = 1;
  r.MaxBet = 1000000;
  return r;
}

void PlayBasic(rules::Round& round, int64_t balance) {
  const rules::RuleSet& r = round.Rules();
  while (round.InRound()) {
    if (round.Phase() == rules::RoundPhase::Insurance) {
      round.Decline();
      continue;
    }
    const rules::Hand& h = round.Of(round.ActiveSeat());
    const rules::BasicStrategy::Shape shape{h.Hard(), h.HasAce(), h.Count(), h.IsPair() ? h.At(0).Value() : 0};
    switch (rules::BasicStrategy::DecideShape(shape, round.Dealer().At(0).Value(), r.DealerHitsSoft17, h.IsSplit,
                                              !round.IsSplit() && h.Count() == 2, round.CanDouble(balance),
                                              round.CanSplit(balance), round.CanSurrender())) {
      case rules::BasicStrategy::Action::Hit: round.Hit(); break;
      case rules::BasicStrategy::Action::Stand: round.Stand(); break;
      case rules::BasicStrategy::Action::Double: round.Double(balance); break;
      case rules::BasicStrategy::Action::Split: round.Split(balance); break;
      case rules::BasicStrategy::Action::Surrender: round.Surrender(); break;
    }
  }
}

void BM_RoundBasicStrategy(benchmark::State& state) {
  FastSource random(1);
  rules::Shoe shoe(6, random);
  rules::Round round(shoe, random);
  const rules::RuleSet rules = SixDecks();
  const int64_t balance = 1'000'000'000;
  int64_t net = 0;
  int64_t cards = 0;
  for (auto _ : state) {
    round.Deal(rules, 100, balance);
    PlayBasic(round, balance);
    net += round.SettledAmount();
    cards += round.Main().Count() + round.SplitHand().Count() + round.Dealer().Count();
    round.ClearEvents();
  }
  benchmark::DoNotOptimize(net);
  state.SetItemsProcessed(state.iterations());
  state.counters["cards_per_round"] = static_cast<double>(cards) / static_cast<double>(state.iterations());
  state.counters["return_per_bet"] = static_cast<double>(net) / (100.0 * static_cast<double>(state.iterations()));
}
BENCHMARK(BM_RoundBasicStrategy);

// Reference: the same shoe dealing, discarding and washing about the number
// of cards a round takes (5.4 on average under basic strategy).
void BM_ShoeCardsOfARound(benchmark::State& state) {
  FastSource random(1);
  rules::Shoe shoe(6, random);
  rules::Card table[8];
  uint64_t i = 0;
  int64_t sum = 0;
  for (auto _ : state) {
    if (shoe.NeedsWash(6)) shoe.Wash(6, random);
    const int n = 5 + static_cast<int>((++i * 2) % 5 == 0);  // 5 or 6 cards, 5.2 on average
    for (int k = 0; k < n; ++k) {
      table[k] = shoe.Draw();
      sum += table[k].Value();
    }
    for (int k = 0; k < n; ++k) shoe.Discard(table[k]);
  }
  benchmark::DoNotOptimize(sum);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ShoeCardsOfARound);

// One rewash of a full six-deck shoe: 312 picks.
void BM_WashSixDecks(benchmark::State& state) {
  FastSource random(1);
  rules::Shoe shoe(6, random);
  for (auto _ : state) {
    shoe.Wash(6, random);
    benchmark::DoNotOptimize(shoe.At(0));
  }
  state.SetItemsProcessed(state.iterations() * 312);
}
BENCHMARK(BM_WashSixDecks);

}  // namespace

BENCHMARK_MAIN();
