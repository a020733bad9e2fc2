#pragma once
// Exact, composition-dependent expected values of the player's choices.
//
// Every EV is per initial bet and assumes this table's dealer check: under an
// ace or a ten the dealer looks at its hole card before anyone acts and a
// dealer blackjack ends the round at once, taking only the initial bet (a
// player blackjack pushes). A player still deciding therefore knows the dealer
// has no blackjack, and the EVs are given that. Draws are exact without
// replacement, with the hole card drawn from the same shoe (the hole card's
// "not a blackjack" is carried through every branch of the player's play).
//
// Split: one split at most, split aces take one card each, doubling allowed on
// both hands. As is usual for exact analysis, each hand of the pair is
// evaluated as if the other hand's cards were still in the shoe and both
// hands play their own best composition-dependent play; everything else is exact.
#include <array>
#include <cstdint>
#include <span>
#include <unordered_map>

#include "DealerOdds.h"
#include "RuleSet.h"
#include "ShoeCounts.h"

namespace rules {

// Stored in tables keyed by it; never renumber.
enum class PlayAction : uint8_t { Stand = 0, Hit, Double, Split, Surrender, Count };
const char* PlayActionName(PlayAction action);  // "stand", "hit", ...

struct Advice {
  static constexpr size_t kActions = static_cast<size_t>(PlayAction::Count);
  std::array<double, kActions> Ev{};        // per initial bet, given no dealer blackjack
  std::array<bool, kActions> Allowed{};     // what the table allows in this spot
  PlayAction Best = PlayAction::Stand;
  DealerTotals Dealer;                      // the dealer's finals given no blackjack

  double EvOf(PlayAction a) const { return Ev[static_cast<size_t>(a)]; }
  bool Allows(PlayAction a) const { return Allowed[static_cast<size_t>(a)]; }
  // The best allowed action other than Best, or Best when it is the only one.
  PlayAction RunnerUp() const;
};

class ExactOdds {
 public:
  explicit ExactOdds(const RuleSet& rules);

  // `left`: the shoe less the hand, the up card and every other card seen.
  // `hand`: the values (1 = ace .. 10) of the player's unsplit hand, two or
  // more cards, not bust. `up`: the dealer's up card, 1 to 10.
  Advice Advise(const ShoeCounts& left, std::span<const int> hand, int up);

  // The expected return per initial bet of one round dealt from `shoe` with
  // the best play of every hand and no insurance (at 1 to 1 insurance and even
  // money always cost the player). The house edge is its negative.
  double RoundEv(const ShoeCounts& shoe);

 private:
  struct Values {
    Advice advice;     // EVs times P(no dealer blackjack), not yet divided
    double no_blackjack = 1;
  };
  Values Evaluate(const ShoeCounts& left, std::span<const int> hand, int up);

  // All below are "times P(no dealer blackjack)" for the shoe at that node,
  // which keeps every branch exact; `drawn_` holds the cards drawn since the root.
  double NoBlackjack() const;
  const DealerTotals& DealerNow();
  double StandValue(int total);
  double BestValue(int hard, bool ace);
  double HitValue(int hard, bool ace);
  double DoubleValue(int hard, bool ace);
  double SplitValue(int pair);
  uint64_t DrawnKey() const;
  int Left(int value) const { return root_.Count[value - 1] - drawn_[value - 1]; }
  int LeftTotal() const { return root_total_ - drawn_total_; }
  void Take(int value) { ++drawn_[value - 1]; ++drawn_total_; }
  void Return(int value) { --drawn_[value - 1]; --drawn_total_; }

  RuleSet rules_;
  const DealerOdds& dealer_;
  ShoeCounts root_;
  int root_total_ = 0;
  int up_ = 1;
  std::array<int32_t, 10> drawn_{};
  int drawn_total_ = 0;
  std::unordered_map<uint64_t, DealerTotals> dealer_cache_;  // by cards drawn since the root
  std::unordered_map<uint64_t, double> best_cache_;          // by cards drawn, one hand's tree
};

}  // namespace rules
