#pragma once
// The dealer's final totals for an up card and the cards left, exact.
//
// The dealer's play depends only on the order of its cards, never on the
// shoe, so for each up card and soft-17 rule the distinct sets of cards the
// dealer can end with are listed once, each with the number of orders in which
// the dealer really draws it. For a given shoe a set's probability is then
// (orders) x (falling factorials of its counts) / (falling factorial of the
// shoe size), which is exact drawing without replacement.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "ShoeCounts.h"

namespace rules {

// Final hands of the dealer; the index into DealerTotals::P.
enum class DealerFinal : uint8_t { T17 = 0, T18, T19, T20, T21, Bust, Blackjack, Count };

struct DealerTotals {
  // Probabilities by DealerFinal. T21 is a 21 of three or more cards; a
  // two-card 21 is always Blackjack. They sum to 1 (up to rounding).
  std::array<double, static_cast<std::size_t>(DealerFinal::Count)> P{};

  double Of(DealerFinal f) const { return P[static_cast<std::size_t>(f)]; }
  double NoBlackjack() const { return 1.0 - Of(DealerFinal::Blackjack); }
  // The same probabilities given that the dealer has no blackjack, which is
  // all a player still deciding knows here: the dealer checks its hole card
  // for a blackjack under an ace or a ten before anyone acts.
  DealerTotals GivenNoBlackjack() const;
};

class DealerOdds {
 public:
  // The tables are built once per rule and shared; building takes a few ms.
  static const DealerOdds& For(bool dealer_hits_soft17);

  // `left` are the cards the dealer draws from: the shoe less every card
  // already seen, the up card included. `up` is 1 (ace) to 10.
  DealerTotals Finals(const ShoeCounts& left, int up) const;

  // The same for up to Batch shoes at once, in one walk of the tree: each
  // shoe's numbers are exactly Finals' (the same operations in the same order).
  // The walk runs in vector registers where the CPU has AVX2 (chosen at run
  // time), else in plain C++.
  static constexpr size_t Batch = 32;
  static constexpr int Streams = 4;  // parts of the tree walked side by side
  void FinalsBatch(std::span<const ShoeCounts> left, int up, std::span<DealerTotals> out) const;

  // The sets share their leading (value, times) steps, so they are kept as a
  // tree walked in preorder: each step multiplies one falling factorial into
  // its parent's product, and a set's probability is read where its path ends.
  // The preorder is cut into Streams parts of about equal length, each led by
  // copies of its first step's ancestors, and stored row by row: row i holds
  // step i of each part.
  struct Step {
    uint8_t Value = 0;    // value index, 0 = ace
    uint8_t Times = 0;    // how many of it (0 multiplies by 1: the padding at a part's end)
    uint8_t Depth = 0;    // steps above this one
    uint8_t Cards = 0;    // cards of the set ending here, the hole card included
    uint8_t Result = 0;   // DealerFinal of the set ending here; DealerFinal::Count where none ends
    double Orders = 0;    // ways the dealer draws that set, in order
  };

 private:
  explicit DealerOdds(bool dealer_hits_soft17);

  std::array<std::vector<Step>, 10> steps_;  // by up card index, preorder
  int max_cards_ = 0;
  int max_times_ = 0;
  int max_depth_ = 0;
};

}  // namespace rules
