/*
 * Values each open choice of a player's hand by recursion over the cards that can be drawn,
 * weighting each by its count left. Evaluate first sets the root shoe, lists the dealer shoes the
 * recursion will read and has them computed in batches; only then do the value methods run,
 * drawing with Take and undoing with Return on shared state. Their values stay multiplied by the
 * chance of no dealer blackjack. Advise divides that out for one decision, while RoundEv keeps it
 * and adds the dealer's blackjack over all deals.
 */
#include "ExactOdds.h"

#include <algorithm>
#include <cassert>

namespace rules {

namespace {

// In the order of PlayAction; the assertion below checks the number of names, not their order.
constexpr const char* kActionNames[] = {"stand", "hit", "double", "split", "surrender"};
static_assert(std::size(kActionNames) == static_cast<size_t>(PlayAction::Count));

constexpr int Best(int hard, bool ace) { return (ace && hard + 10 <= 21) ? hard + 10 : hard; }

}  // namespace

const char* PlayActionName(PlayAction action) { return kActionNames[static_cast<size_t>(action)]; }

PlayAction Advice::RunnerUp() const {
  PlayAction second = Best;
  double best_ev = 0;
  // Needed because EVs can be negative: the first candidate must win even when it is below the
  // initial 0.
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

// Nine fields of six bits, ace highest, sit above eight bits for the tens. Bit 63 is set on every
// valid key, so even an empty shoe differs from 0. LeftUnit must match this layout.
uint64_t DealerCache::KeyOf(const ShoeCounts& left) {
  uint64_t key = 0;
  for (size_t v = 0; v < 9; ++v) {
    if (left.Count[v] < 0 || left.Count[v] > 63) return 0;
    key = (key << 6) | static_cast<uint64_t>(left.Count[v]);
  }
  if (left.Count[9] < 0 || left.Count[9] > 255) return 0;
  return ((key << 8) | static_cast<uint64_t>(left.Count[9])) | 1ULL << 63;
}

// Undoes KeyOf from the low end; the marker bit is never reached. A key of 0 does not stand for a
// shoe.
ShoeCounts DealerCache::CountsOf(uint64_t key) {
  ShoeCounts c;
  c.Count[9] = static_cast<int32_t>(key & 255);
  key >>= 8;
  for (size_t v = 9; v-- > 0;) {
    c.Count[v] = static_cast<int32_t>(key & 63);
    key >>= 6;
  }
  return c;
}

ExactOdds::ExactOdds(const RuleSet& rules) : rules_(rules), dealer_(DealerOdds::For(rules.DealerHitsSoft17)) {}

uint64_t ExactOdds::DrawnKey() const { return drawn_key_; }

// The hole card is one draw from the cards left at this node: ace up, 48 left and 16 of them tens
// gives 1 - 16/48 = 2/3.
double ExactOdds::NoBlackjack() const {
  int n = LeftTotal();
  if (n <= 0) return 1;
  if (up_ == 1) return 1.0 - static_cast<double>(Left(10)) / n;
  if (up_ == 10) return 1.0 - static_cast<double>(Left(1)) / n;
  return 1;
}

ShoeCounts ExactOdds::Now() const {
  ShoeCounts now = root_;
  for (size_t v = 0; v < 10; ++v) now.Count[v] -= drawn_[v];
  return now;
}

const DealerTotals& ExactOdds::DealerNow() {
  // Keys of the cards left mean the same under any root, so these entries outlast the decision.
  if (const uint64_t key = now_key_) {
    DealerCache::Entry& e = kept_[static_cast<size_t>(up_ - 1)].Table.At(key);
    if (!e.Ready) {
      e.Totals = dealer_.Finals(Now(), up_);  // a shoe the first pass did not list
      e.Ready = true;
    }
    return e.Totals;
  }
  // Cards drawn identify a shoe only relative to the current root, which is why Evaluate empties
  // this map.
  const uint64_t drawn = DrawnKey();
  auto it = dealer_cache_.find(drawn);
  if (it != dealer_cache_.end()) return it->second;
  return dealer_cache_.emplace(drawn, dealer_.Finals(Now(), up_)).first->second;
}

void ExactOdds::ListNow() {
  const uint64_t key = now_key_;
  if (key == 0) return;
  DealerCache::Entry& e = kept_[static_cast<size_t>(up_ - 1)].Table.At(key);
  if (!e.Ready) {
    // The flag also keeps a shoe from being listed twice. Until ComputeListed has run, DealerNow
    // would return the entry's unset totals.
    e.Ready = true;  // listed; computed before anything reads it
    listed_.push_back(key);
  }
}

void ExactOdds::ListHits(int hard, bool ace, KeyTable<bool>& seen) {
  // Every hand the hit tree reaches without busting reads the dealer's results.
  for (int v = 1; v <= 10; ++v) {
    if (Left(v) == 0) continue;
    Take(v);
    const int h = hard + v;
    const bool a = ace || v == 1;
    bool added = false;
    // The same cards drawn in another order lead to the same hand, so only the first arrival goes
    // on; a bust hand is not recorded.
    if (h <= 21 && (seen.At(DrawnKey(), &added), added)) {
      ListNow();
      if (Best(h, a) != 21) ListHits(h, a, seen);
    }
    Return(v);
  }
}

void ExactOdds::ListDealerShoes(std::span<const int> hand) {
  listed_.clear();
  ListNow();
  int hard = 0;
  bool ace = false;
  for (int v : hand) {
    hard += v;
    ace = ace || v == 1;
  }
  // A 21 only stands: the dealer's results for the shoe as it is are all it reads.
  if (Best(hard, ace) == 21) {
    ComputeListed();
    return;
  }
  seen_.Clear();
  ListHits(hard, ace, seen_);  // hit, and the double's cards among them
  if (hand.size() == 2 && hand[0] == hand[1]) {
    const int pair = hand[0];
    // A split hand starts from one card, so the same drawn cards now mean another total and the
    // old marks would cut branches off.
    seen_.Clear();  // the split hand's tree, from its own cards
    for (int v = 1; v <= 10; ++v) {
      if (Left(v) == 0) continue;
      Take(v);
      const int h = pair + v;
      const bool a = pair == 1 || v == 1;
      ListNow();
      // Split aces stop at their second card, so only the shoe listed above is read for them.
      if (pair != 1 && Best(h, a) != 21) ListHits(h, a, seen_);
      Return(v);
    }
  }
  ComputeListed();
}

void ExactOdds::ComputeListed() {
  DealerCache& kept = kept_[static_cast<size_t>(up_ - 1)];
  ShoeCounts shoes[DealerOdds::Batch];
  DealerTotals results[DealerOdds::Batch];
  for (size_t at = 0; at < listed_.size(); at += DealerOdds::Batch) {
    const size_t n = std::min(DealerOdds::Batch, listed_.size() - at);
    // The draws have been undone by now, so the shoe is rebuilt from its key.
    for (size_t i = 0; i < n; ++i) shoes[i] = DealerCache::CountsOf(listed_[at + i]);
    dealer_.FinalsBatch({shoes, n}, up_, {results, n});
    // ListNow created each of these entries under the same up card, so Find has one to return.
    for (size_t i = 0; i < n; ++i) kept.Table.Find(listed_[at + i])->Totals = results[i];
  }
  listed_.clear();
}

// With 18 the player wins against a bust or 17 and loses to 19, 20 and 21; an equal total adds
// nothing. Below 17 only a bust wins.
double ExactOdds::StandValue(int total) {
  // The dealer's blackjack is left out of the sum: that is the factor P(no blackjack).
  const DealerTotals& d = DealerNow();
  double win = d.Of(DealerFinal::Bust);
  double lose = 0;
  for (int t = 17; t <= 21; ++t) {
    double p = d.P[t - 17];
    if (t < total) win += p;
    else if (t > total) lose += p;
  }
  return win - lose;
}

double ExactOdds::BestValue(int hard, bool ace) {
  if (Best(hard, ace) == 21) return StandValue(21);  // every 21 stands by itself
  const uint64_t key = DrawnKey();
  // Within one starting hand the cards drawn fix the total, so they suffice as key. The cache must
  // be cleared whenever the starting hand changes.
  if (const double* found = best_cache_.Find(key)) return *found;
  const double value = std::max(StandValue(Best(hard, ace)), HitValue(hard, ace));
  best_cache_.At(key) = value;
  return value;
}

double ExactOdds::HitValue(int hard, bool ace) {
  int n = LeftTotal();
  // With no card left to draw, the hand is valued as it stands.
  if (n <= 0) return StandValue(Best(hard, ace));
  double sum = 0;
  for (int v = 1; v <= 10; ++v) {
    int left = Left(v);
    if (left == 0) continue;
    Take(v);
    int h = hard + v;
    // A bust loses only where the dealer has no blackjack, measured after this card has left the
    // shoe: ten up, 39 cards and 3 aces left gives -(1 - 3/39) = -12/13.
    double value = h > 21 ? -NoBlackjack() : BestValue(h, ace || v == 1);
    Return(v);
    sum += left * value;
  }
  return sum / n;
}

// Takes exactly one card and then stands, so it calls StandValue where HitValue would recurse; the
// factor 2 is the doubled bet, lost on a bust too.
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

double ExactOdds::SplitValue(int pair) {
  // One hand of the pair, holding `pair`, takes its second card from the shoe.
  best_cache_.Clear();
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
      // BestValue covers standing and hitting; doubling is added only here, because it is open on
      // the two-card hand alone.
      value = std::max(BestValue(hard, ace), DoubleValue(hard, ace));
    }
    Return(v);
    sum += left * value;
  }
  best_cache_.Clear();
  // Both hands have the same expectation, so one is computed and doubled. An empty shoe gives 0.
  return n > 0 ? 2 * sum / n : 0;
}

ExactOdds::Values ExactOdds::Evaluate(const ShoeCounts& left, std::span<const int> hand, int up) {
  assert(hand.size() >= 2 && up >= 1 && up <= 10);
  root_ = left;
  root_total_ = left.Total();
  up_ = up;
  drawn_ = {};
  drawn_total_ = 0;
  drawn_key_ = 1ULL << 63;  // never 0, the empty key
  now_key_ = DealerCache::KeyOf(left);
  dealer_cache_.clear();
  best_cache_.Clear();
  size_t kept = 0;
  for (const DealerCache& c : kept_) kept += c.Table.Size();
  // The limit is tested between decisions only, so one decision may overshoot it but never loses
  // entries it has listed.
  if (kept > MaxKept) {
    for (DealerCache& c : kept_) c.Table.Release();
  }
  // Needs the root, the up card and both keys set above, and must finish before any value is
  // computed.
  ListDealerShoes(hand);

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
    best_cache_.Clear();
    set(PlayAction::Hit, HitValue(hard, ace));
    if (two) {
      set(PlayAction::Double, DoubleValue(hard, ace));
      if (hand[0] == hand[1]) set(PlayAction::Split, SplitValue(hand[0]));
      // Surrender gives up half the bet, scaled like the other values by the chance of no dealer
      // blackjack.
      if (rules_.Surrender && up != 1) set(PlayAction::Surrender, -0.5 * out.no_blackjack);
    }
  }
  a.Best = PlayAction::Stand;
  for (size_t i = 0; i < Advice::kActions; ++i) {
    // Stand is allowed on every path above, so it can open the comparison; a tie keeps the earlier
    // action.
    if (a.Allowed[i] && a.Ev[i] > a.Ev[static_cast<size_t>(a.Best)]) a.Best = static_cast<PlayAction>(i);
  }
  // Each Take has been matched by a Return, so this reads the root shoe again.
  a.Dealer = DealerNow();
  return out;
}

Advice ExactOdds::Advise(const ShoeCounts& left, std::span<const int> hand, int up) {
  Values v = Evaluate(left, hand, up);
  Advice a = v.advice;
  // If a dealer blackjack is certain the values are left undivided. Otherwise -0.2 at a chance of
  // 2/3 becomes -0.3.
  if (v.no_blackjack > 0) {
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
        // Remove takes the card out of this spot's own copy, so the next weight counts what
        // remains: two tens out of 16 weigh 16 * 15. A missing card skips the spot.
        if (!left.Remove(first)) continue;
        w *= left.Of(second);
        if (!left.Remove(second)) continue;
        w *= left.Of(up);
        if (!left.Remove(up)) continue;
        w /= n * (n - 1) * (n - 2);
        // Only first <= second is visited, and two different cards can be dealt in either order.
        if (first != second) w *= 2;
        const int hand[2] = {first, second};
        Values v = Evaluate(left, hand, up);
        double best = v.advice.EvOf(v.advice.Best);
        // The ace can only be `first`, since the loops keep the two cards in rising order.
        bool natural = first == 1 && second == 10;
        // A dealer blackjack takes the initial bet, or pushes a player blackjack.
        double dealer_blackjack = natural ? 0 : -(1 - v.no_blackjack);
        // `best` already carries the chance of no dealer blackjack, so it is added undivided to
        // the loss in the remaining cases.
        ev += w * (best + dealer_blackjack);
      }
    }
  }
  return ev;
}

}  // namespace rules
