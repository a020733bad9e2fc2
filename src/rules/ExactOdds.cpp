/*
 * Works out the expected result of each play by going through the cards that could be drawn,
 * without replacement. Evaluate resets the shoe, up card and caches, then the value functions
 * recurse with Take and Return around each draw, so that drawn_ describes the path so far. Values
 * inside are weighted by the chance that the dealer has no blackjack; Advise divides that out,
 * while RoundEv adds the blackjack losses and averages over the deals. The working state lives in
 * the object, so calls on one object must not overlap.
 */
#include "ExactOdds.h"

#include <algorithm>
#include <cassert>

namespace rules {

namespace {

// Indexed by PlayAction, so the order must be that of the enum; the assert checks the count.
constexpr const char* kActionNames[] = {"stand", "hit", "double", "split", "surrender"};
static_assert(std::size(kActionNames) == static_cast<size_t>(PlayAction::Count));

constexpr int Best(int hard, bool ace) { return (ace && hard + 10 <= 21) ? hard + 10 : hard; }

}  // namespace

const char* PlayActionName(PlayAction action) { return kActionNames[static_cast<size_t>(action)]; }

PlayAction Advice::RunnerUp() const {
  PlayAction second = Best;
  double best_ev = 0;
  bool found = false;
  for (size_t i = 0; i < kActions; ++i) {
    auto a = static_cast<PlayAction>(i);
    if (!Allowed[i] || a == Best) continue;
    if (!found || Ev[i] > best_ev) {
      second = a;
      best_ev = Ev[i];
      found = true;
    }
  }
  return second;
}

ExactOdds::ExactOdds(const RuleSet& rules) : rules_(rules), dealer_(DealerOdds::For(rules.DealerHitsSoft17)) {}

// Six bits for each value's draws: the order of the draws does not matter, and counts below 64
// keep to their field.
uint64_t ExactOdds::DrawnKey() const {
  uint64_t k = 0;
  for (int32_t t : drawn_) k = (k << 6) | static_cast<uint64_t>(t);
  return k;
}

// The hole card is still among the cards left, so under an ace it completes a blackjack with
// chance tens / n: 16 tens in 49 cards leave 33/49.
double ExactOdds::NoBlackjack() const {
  int n = LeftTotal();
  if (n <= 0) return 1;
  if (up_ == 1) return 1.0 - static_cast<double>(Left(10)) / n;
  if (up_ == 10) return 1.0 - static_cast<double>(Left(1)) / n;
  return 1;
}

const DealerTotals& ExactOdds::DealerNow() {
  uint64_t key = DrawnKey();
  auto it = dealer_cache_.find(key);
  if (it != dealer_cache_.end()) return it->second;
  ShoeCounts now = root_;
  for (int v = 0; v < 10; ++v) now.Count[v] -= drawn_[v];
  return dealer_cache_.emplace(key, dealer_.Finals(now, up_)).first->second;
}

double ExactOdds::StandValue(int total) {
  // The dealer's blackjack is left out of the sum: that is the factor P(no blackjack).
  const DealerTotals& d = DealerNow();
  double win = d.Of(DealerFinal::Bust);
  double lose = 0;
  // A total of 19 wins against 17, 18 and a bust, loses to 20 and 21, and a tie adds nothing;
  // below 17 only a bust wins.
  for (int t = 17; t <= 21; ++t) {
    double p = d.P[t - 17];
    if (t < total) win += p;
    else if (t > total) lose += p;
  }
  return win - lose;
}

double ExactOdds::BestValue(int hard, bool ace) {
  if (Best(hard, ace) == 21) return StandValue(21);  // every 21 stands by itself
  // The starting cards are not in the key, so an entry holds only while the starting hand stays
  // the same.
  uint64_t key = DrawnKey();
  auto it = best_cache_.find(key);
  if (it != best_cache_.end()) return it->second;
  double value = std::max(StandValue(Best(hard, ace)), HitValue(hard, ace));
  best_cache_.emplace(key, value);
  return value;
}

double ExactOdds::HitValue(int hard, bool ace) {
  int n = LeftTotal();
  if (n <= 0) return StandValue(Best(hard, ace));
  double sum = 0;
  for (int v = 1; v <= 10; ++v) {
    int left = Left(v);
    if (left == 0) continue;
    Take(v);
    int h = hard + v;
    // A bust loses 1 only where the dealer has no blackjack, the same weighting as in StandValue.
    double value = h > 21 ? -NoBlackjack() : BestValue(h, ace || v == 1);
    Return(v);
    sum += left * value;
  }
  return sum / n;
}

double ExactOdds::DoubleValue(int hard, bool ace) {
  int n = LeftTotal();
  if (n <= 0) return 2 * StandValue(Best(hard, ace));
  double sum = 0;
  for (int v = 1; v <= 10; ++v) {
    int left = Left(v);
    if (left == 0) continue;
    Take(v);
    int h = hard + v;
    double value = h > 21 ? -NoBlackjack() : StandValue(Best(h, ace || v == 1));
    Return(v);
    sum += left * value;
  }
  return 2 * sum / n;
}

// The best-play cache is emptied on both sides because a draw means another total here: from 8,8 a
// 3 makes 19, from a split 8 it makes 11. Both hands are valued alike, hence the doubling, and
// neither is split again.
double ExactOdds::SplitValue(int pair) {
  // One hand of the pair, holding `pair`, takes its second card from the shoe.
  best_cache_.clear();
  int n = LeftTotal();
  double sum = 0;
  for (int v = 1; v <= 10; ++v) {
    int left = Left(v);
    if (left == 0) continue;
    Take(v);
    int hard = pair + v;
    bool ace = pair == 1 || v == 1;
    double value;
    if (pair == 1 || Best(hard, ace) == 21) {
      value = StandValue(Best(hard, ace));  // split aces take one card; a 21 stands
    } else {
      value = std::max(BestValue(hard, ace), DoubleValue(hard, ace));
    }
    Return(v);
    sum += left * value;
  }
  best_cache_.clear();
  return n > 0 ? 2 * sum / n : 0;
}

ExactOdds::Values ExactOdds::Evaluate(const ShoeCounts& left, std::span<const int> hand, int up) {
  assert(hand.size() >= 2 && up >= 1 && up <= 10);
  root_ = left;
  root_total_ = left.Total();
  up_ = up;
  drawn_ = {};
  drawn_total_ = 0;
  dealer_cache_.clear();
  best_cache_.clear();

  int hard = 0;
  bool ace = false;
  for (int v : hand) {
    hard += v;
    ace = ace || v == 1;
  }
  Values out;
  Advice& a = out.advice;
  out.no_blackjack = NoBlackjack();
  auto set = [&](PlayAction action, double ev) {
    a.Ev[static_cast<size_t>(action)] = ev;
    a.Allowed[static_cast<size_t>(action)] = true;
  };
  int total = Best(hard, ace);
  bool two = hand.size() == 2;
  if (two && total == 21) {
    set(PlayAction::Stand, 1.5 * out.no_blackjack);  // paid 3 to 2 unless the dealer has one too
  } else if (total == 21) {
    set(PlayAction::Stand, StandValue(21));
  } else {
    set(PlayAction::Stand, StandValue(total));
    best_cache_.clear();
    set(PlayAction::Hit, HitValue(hard, ace));
    if (two) {
      set(PlayAction::Double, DoubleValue(hard, ace));
      if (hand[0] == hand[1]) set(PlayAction::Split, SplitValue(hand[0]));
      if (rules_.Surrender && up != 1) set(PlayAction::Surrender, -0.5 * out.no_blackjack);
    }
  }
  a.Best = PlayAction::Stand;
  for (size_t i = 0; i < Advice::kActions; ++i) {
    // Strictly greater, so a tie stays with the lower action.
    if (a.Allowed[i] && a.Ev[i] > a.Ev[static_cast<size_t>(a.Best)]) a.Best = static_cast<PlayAction>(i);
  }
  a.Dealer = DealerNow();
  return out;
}

Advice ExactOdds::Advise(const ShoeCounts& left, std::span<const int> hand, int up) {
  Values v = Evaluate(left, hand, up);
  Advice a = v.advice;
  if (v.no_blackjack > 0) {
    // With no_blackjack at 0.9, a surrender at -0.45 becomes -0.5. One positive factor divides all
    // the values, so their order and Best are unchanged.
    for (double& ev : a.Ev) ev /= v.no_blackjack;
  }
  a.Dealer = a.Dealer.GivenNoBlackjack();
  return a;
}

double ExactOdds::RoundEv(const ShoeCounts& shoe) {
  // The deal goes player, dealer, player, hole card; the hole card is drawn
  // inside Evaluate's shoe, so only three cards weigh each spot here.
  double n = shoe.Total();
  double ev = 0;
  for (int first = 1; first <= 10; ++first) {
    for (int second = first; second <= 10; ++second) {
      for (int up = 1; up <= 10; ++up) {
        ShoeCounts left = shoe;
        double w = left.Of(first);
        if (!left.Remove(first)) continue;
        w *= left.Of(second);
        if (!left.Remove(second)) continue;
        w *= left.Of(up);
        if (!left.Remove(up)) continue;
        w /= n * (n - 1) * (n - 2);
        // The loops visit a mixed hand in one order only, so it counts twice. With 4 aces, 16 tens
        // and 4 sixes in 52 cards, A,T against a 6 weighs 2 * 4 * 16 * 4 / (52 * 51 * 50), about
        // 0.0039.
        if (first != second) w *= 2;
        const int hand[2] = {first, second};
        Values v = Evaluate(left, hand, up);
        double best = v.advice.EvOf(v.advice.Best);
        // `first` never exceeds `second`, so an ace and a ten appear only as 1, 10.
        bool natural = first == 1 && second == 10;
        // A dealer blackjack takes the initial bet, or pushes a player blackjack.
        double dealer_blackjack = natural ? 0 : -(1 - v.no_blackjack);
        ev += w * (best + dealer_blackjack);
      }
    }
  }
  return ev;
}

}  // namespace rules
