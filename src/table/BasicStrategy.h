#pragma once
// The automated player's basic strategy: total-dependent, multi-deck, with the
// table of the dealer's soft-17 rule in force. Pure; no table state.
#include <vector>

class BasicStrategy {
 public:
  enum class Action { Hit, Stand, Double, Split, Surrender };

  // card_numbers: CardNumber 1..13 of the hand, dealing order. dealer_up_number:
  // CardNumber of the dealer's up card. The result already has every fallback
  // applied: an action that is not allowed is never returned.
  // - can_double: the balance covers the double (two cards are also required);
  // - can_split: the balance covers the split (a pair on a split hand is never split);
  // - surrender_allowed: the table option; surrender also needs the first decision
  //   of the unsplit two-card hand and a dealer up card other than an ace.
  static Action Decide(const std::vector<int>& card_numbers, int dealer_up_number, bool dealer_hits_soft17,
                       bool is_split_hand, bool first_decision_unsplit, bool can_double, bool can_split,
                       bool surrender_allowed);
};
