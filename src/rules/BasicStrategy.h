#pragma once
// Basic strategy: total-dependent, multi-deck, with the table of the dealer's
// soft-17 rule in force. Pure; no table state.
#include <cstdint>
#include <vector>

namespace rules {

class BasicStrategy {
 public:
  enum class Action : uint8_t { Hit, Stand, Double, Split, Surrender };

  // What the decision reads of a hand.
  struct Shape {
    int32_t Hard = 0;       // total with every ace 1
    bool HasAce = false;
    int32_t Count = 0;      // cards in the hand
    int32_t PairValue = 0;  // Blackjack value of the pair (1 = ace .. 10) when two cards of equal value, else 0
  };

  // The result already has every fallback applied: an action that is not
  // allowed is never returned.
  // - dealer_up_value: Blackjack value of the dealer's up card, 1 (ace) to 10;
  // - can_double: the balance covers the double (two cards are also required);
  // - can_split: the balance covers the split (a pair on a split hand is never split);
  // - surrender_allowed: the table option; surrender also needs the first decision
  //   of the unsplit two-card hand and a dealer up card other than an ace.
  static Action DecideShape(const Shape& hand, int32_t dealer_up_value, bool dealer_hits_soft17, bool is_split_hand,
                       bool first_decision_unsplit, bool can_double, bool can_split, bool surrender_allowed);

  // The same from card numbers 1..13 of the hand in dealing order and the
  // dealer's up card number 1..13.
  static Action Decide(const std::vector<int>& card_numbers, int dealer_up_number, bool dealer_hits_soft17,
                       bool is_split_hand, bool first_decision_unsplit, bool can_double, bool can_split,
                       bool surrender_allowed);
};

}  // namespace rules
