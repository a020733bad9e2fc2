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
#include <vector>

#include "DealerOdds.h"
#include "KeyTable.h"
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

// The dealer's results by the exact cards left, for one up card, kept from
// one decision to the next.
struct DealerCache {
  struct Entry {
    bool Ready = false;  // computed, or listed to be computed before it is read
    DealerTotals Totals;
  };
  // The key of a shoe, or 0 when its counts do not fit one (more than 63 of a
  // value below ten, or 255 tens: never from a shoe of up to eight decks).
  static uint64_t KeyOf(const ShoeCounts& left);
  static ShoeCounts CountsOf(uint64_t key);
  KeyTable<Entry> Table;
};

class ExactOdds {
 public:
  // Dealer results kept across decisions, at most: 72 bytes each, in tables
  // at most half full, so under 5 MB.
  static constexpr size_t MaxKept = 1 << 15;

  explicit ExactOdds(const RuleSet& rules);
  const RuleSet& Rules() const { return rules_; }
  // Dealer results kept now, over every up card.
  size_t KeptShoes() const {
    size_t n = 0;
    for (const DealerCache& c : kept_) n += c.Table.Size();
    return n;
  }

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
  // The first pass: every shoe whose dealer results the decision will read,
  // listed and then computed DealerOdds::Batch at a time.
  void ListDealerShoes(std::span<const int> hand);
  void ListHits(int hard, bool ace, KeyTable<bool>& seen);
  void ListNow();
  void ComputeListed();
  ShoeCounts Now() const;
  uint64_t DrawnKey() const;
  int Left(int value) const { return root_.Count[value - 1] - drawn_[value - 1]; }
  int LeftTotal() const { return root_total_ - drawn_total_; }
  // The keys follow the draws: a field of a key is a count, so a card is one
  // addition or subtraction of its field's unit.
  static constexpr uint64_t DrawnUnit(int value) { return 1ULL << (6 * (10 - value)); }
  static constexpr uint64_t LeftUnit(int value) { return value == 10 ? 1 : 1ULL << (8 + 6 * (9 - value)); }
  void Take(int value) {
    ++drawn_[value - 1];
    ++drawn_total_;
    drawn_key_ += DrawnUnit(value);
    if (now_key_) now_key_ -= LeftUnit(value);
  }
  void Return(int value) {
    --drawn_[value - 1];
    --drawn_total_;
    drawn_key_ -= DrawnUnit(value);
    if (now_key_) now_key_ += LeftUnit(value);
  }

  RuleSet rules_;
  const DealerOdds& dealer_;
  ShoeCounts root_;
  int root_total_ = 0;
  int up_ = 1;
  std::array<int32_t, 10> drawn_{};
  int drawn_total_ = 0;
  uint64_t drawn_key_ = 0;  // DrawnKey()
  uint64_t now_key_ = 0;    // DealerCache::KeyOf the cards left now; 0 when the root has none
  std::array<DealerCache, 10> kept_;                          // by up card, then the cards left
  std::vector<uint64_t> listed_;                              // keys of kept_[up_ - 1] to compute
  std::unordered_map<uint64_t, DealerTotals> dealer_cache_;  // shoes too large for a key, by cards drawn
  KeyTable<double> best_cache_;                               // by cards drawn, one hand's tree
  KeyTable<bool> seen_;                                       // hands listed, one hand's tree
};

}  // namespace rules
