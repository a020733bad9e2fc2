// The exact odds of one decision off the top of a fresh 6-deck shoe (stand,
// hit, double, split where it applies, surrender), against one dealer
// computation of the same shoe as the reference of the same run.
// BM_Decision: a fresh analysis for every decision, nothing kept.
// BM_DecisionKept: the analysis kept, as the coach keeps it, after two
// neighbouring decisions against the same up card (not the same spot again,
// which would only read back its own results).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "rules/CoachAdvisor.h"
#include "rules/ExactOdds.h"
#include "rules/Round.h"
#include "rules/ShoeStream.h"

namespace {

struct Spot {
  int first, second, up;
};
// Common hands, a split, and the deepest tree of all (2,2: the hit tree of a hard 4).
const Spot kSpots[] = {{10, 6, 10}, {5, 6, 6}, {8, 8, 6}, {1, 7, 9}, {10, 2, 4}, {2, 2, 2}};

rules::ShoeCounts LeftAfter(const Spot& s) {
  rules::ShoeCounts left = rules::ShoeCounts::Fresh(6);
  left.Remove(s.first);
  left.Remove(s.second);
  left.Remove(s.up);
  return left;
}

void BM_Decision(benchmark::State& state) {
  const Spot& s = kSpots[state.range(0)];
  rules::RuleSet r;
  r.Decks = 6;
  r.Surrender = true;
  rules::ShoeCounts left = LeftAfter(s);
  const int hand[] = {s.first, s.second};
  for (auto _ : state) {
    rules::ExactOdds odds(r);
    benchmark::DoNotOptimize(odds.Advise(left, hand, s.up));
  }
  state.SetLabel(std::to_string(s.first) + "," + std::to_string(s.second) + " v " + std::to_string(s.up));
}
BENCHMARK(BM_Decision)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);

void BM_DecisionKept(benchmark::State& state) {
  const Spot& s = kSpots[state.range(0)];
  rules::RuleSet r;
  r.Decks = 6;
  r.Surrender = true;
  rules::ShoeCounts left = LeftAfter(s);
  const int hand[] = {s.first, s.second};
  // Decided before: two neighbouring hands against the same up card.
  const Spot before[] = {{s.first, s.second % 10 + 1, s.up}, {s.first % 10 + 1, s.second, s.up}};
  std::unique_ptr<rules::ExactOdds> odds;
  for (auto _ : state) {
    state.PauseTiming();
    odds = std::make_unique<rules::ExactOdds>(r);
    for (const Spot& other : before) {
      const int other_hand[] = {other.first, other.second};
      odds->Advise(LeftAfter(other), other_hand, other.up);
    }
    state.ResumeTiming();
    benchmark::DoNotOptimize(odds->Advise(left, hand, s.up));
  }
  state.SetLabel(std::to_string(s.first) + "," + std::to_string(s.second) + " v " + std::to_string(s.up));
}
BENCHMARK(BM_DecisionKept)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);

void BM_DealerFinalsReference(benchmark::State& state) {
  const rules::DealerOdds& dealer = rules::DealerOdds::For(false);
  rules::ShoeCounts left = LeftAfter(kSpots[0]);
  int up = static_cast<int>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(dealer.Finals(left, up));
}
BENCHMARK(BM_DealerFinalsReference)->Arg(2)->Arg(10)->Unit(benchmark::kMicrosecond);

void BM_RoundEvSixDecks(benchmark::State& state) {
  rules::RuleSet r;
  r.Decks = 6;
  for (auto _ : state) {
    rules::ExactOdds odds(r);
    benchmark::DoNotOptimize(odds.RoundEv(rules::ShoeCounts::Fresh(6)));
  }
}
BENCHMARK(BM_RoundEvSixDecks)->Unit(benchmark::kMillisecond);

}  // namespace


namespace {

// The coach's pricing over real rounds: every decision of the basic strategy
// is advised twice (the hint, then the play priced), from the unseen cards.
// Arg 0: a fresh analysis for each advice; arg 1: CoachAdvisor with the memo
// (one analysis kept per rule set, the last 64 spots remembered).
void BM_CoachPricing(benchmark::State& state) {
  const bool memo = state.range(0) == 1;
  rules::RuleSet r;
  r.Decks = 6;
  r.Surrender = true;
  rules::ShoeStream stream(11);
  rules::Shoe shoe(6, stream);
  rules::Round round(shoe, stream);
  const int64_t balance = 1'000'000;
  int64_t decisions = 0;
  for (auto _ : state) {
    round.Deal(r, 10, balance);
    if (round.Phase() == rules::RoundPhase::Insurance) round.Decline();
    while (round.InRound()) {
      const rules::Hand& h = round.Of(round.ActiveSeat());
      std::vector<int> values;
      for (const rules::Card& c : h.Cards()) values.push_back(c.Value());
      const rules::ShoeCounts left = rules::CoachAdvisor::Unseen(round, shoe);
      const int up = round.Dealer().At(0).Value();
      rules::PlayAction best = rules::PlayAction::Stand;
      for (int twice = 0; twice < 2; ++twice) {
        if (memo) {
          best = rules::CoachAdvisor::Advise(r, left, values, up).Best;
        } else {
          rules::ExactOdds fresh(r);
          best = fresh.Advise(left, values, up).Best;
        }
      }
      ++decisions;
      switch (best) {
        case rules::PlayAction::Hit: round.Hit(); break;
        case rules::PlayAction::Double: round.CanDouble(balance) ? round.Double(balance) : round.Hit(); break;
        case rules::PlayAction::Split: round.CanSplit(balance) ? round.Split(balance) : round.Hit(); break;
        case rules::PlayAction::Surrender: round.CanSurrender() ? round.Surrender() : round.Hit(); break;
        default: round.Stand(); break;
      }
    }
    round.ClearEvents();
  }
  state.counters["decisions_per_s"] = benchmark::Counter(static_cast<double>(decisions), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CoachPricing)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
