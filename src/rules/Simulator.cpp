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
  double var = (SumReturn2 - n * mean * mean) / (n - 1);
  return var > 0 ? std::sqrt(var / n) : 0;
}

Simulator::Simulator(const RuleSet& rules, int64_t bet, uint64_t run_seed, uint64_t first_shoe, uint64_t shoe_stride,
                     int64_t balance)
    : rules_(rules),
      bet_(bet),
      balance_(balance),
      streams_(first_shoe == 0 && shoe_stride == 1
                   ? ShoeStream(run_seed)
                   : ShoeStream([run_seed, next = first_shoe, shoe_stride]() mutable {
                       const ShoeSeed seed = ShoeSeed::Derived(run_seed, next);
                       next += shoe_stride;
                       return seed;
                     })),
      shoe_(rules.Decks, streams_),
      round_(shoe_, streams_) {}

bool Simulator::Play(int64_t rounds, SimulationCounts& counts) {
  for (int64_t i = 0; i < rounds; ++i) {
    if (round_.Phase() != RoundPhase::Idle) round_.Collect();
    if (WashEveryRound) {
      round_.Collect();
      shoe_.Wash(rules_.Decks, streams_);
    }
    if (round_.Deal(rules_, bet_, balance_) != DealResult::Dealt) return false;
    PlayHands();
    const int64_t net = round_.SettledAmount();
    balance_ += net;
    Record(counts, net);
    round_.ClearEvents();
  }
  return true;
}

void Simulator::PlayHands() {
  if (round_.Phase() == RoundPhase::Insurance) round_.Decline();  // never worth it at 1 to 1
  const int32_t up = round_.Dealer().At(0).Value();
  while (round_.InRound()) {
    const Hand& hand = round_.Of(round_.ActiveSeat());
    BasicStrategy::Shape shape{hand.Hard(), hand.HasAce(), hand.Count(), hand.IsPair() ? hand.At(0).Value() : 0};
    const bool first_unsplit = !round_.IsSplit() && hand.Count() == 2;
    switch (BasicStrategy::DecideShape(shape, up, rules_.DealerHitsSoft17, hand.IsSplit, first_unsplit,
                                       round_.CanDouble(balance_), round_.CanSplit(balance_), round_.CanSurrender())) {
      case BasicStrategy::Action::Hit: round_.Hit(); break;
      case BasicStrategy::Action::Stand: round_.Stand(); break;
      case BasicStrategy::Action::Double: round_.Double(balance_); break;
      case BasicStrategy::Action::Split: round_.Split(balance_); break;
      case BasicStrategy::Action::Surrender: round_.Surrender(); break;
    }
  }
}

void Simulator::Record(SimulationCounts& c, int64_t net) const {
  const bool split = round_.IsSplit();
  ++c.Rounds;
  c.Hands += split ? 2 : 1;
  if (split) ++c.Splits;
  auto count = [&c](const Hand& h) {
    if (h.Result == Outcome::Win) {
      ++c.Wins;
    } else if (h.Result == Outcome::Push) {
      ++c.Pushes;
    } else {
      ++c.Losses;
    }
    if (h.Doubled) ++c.Doubles;
    if (h.IsSurrendered()) ++c.Surrenders;
  };
  count(round_.Main());
  if (split) count(round_.SplitHand());
  if (round_.Main().IsBlackjack()) ++c.PlayerBlackjacks;
  const Hand& dealer = round_.Dealer();
  if (dealer.IsBlackjack()) ++c.DealerBlackjacks;
  if (dealer.IsBust()) ++c.DealerBusts;
  if (round_.InsuranceTaken()) ++c.Insurances;
  c.BetTotal += bet_;
  c.NetChips += net;
  const double r = static_cast<double>(net) / static_cast<double>(bet_);
  c.SumReturn += r;
  c.SumReturn2 += r * r;
}

}  // namespace rules
