#pragma once
// The coach: the best play for the hand in play, from the exact odds of the
// cards the player has not seen, limited to what the round allows right now
// (the one split, split aces, surrender, what the balance covers).
#include <cstdint>
#include <string>

#include "ExactOdds.h"
#include "Round.h"
#include "Shoe.h"
#include "ShoeCounts.h"

namespace rules {

struct CoachAdvice {
  bool Open = false;             // false: no decision is open, nothing else is set
  Advice Odds;                   // Allowed: what the round allows now; Best among those
  PlayAction Best = PlayAction::Stand;
  PlayAction RunnerUp = PlayAction::Stand;  // Best when it is the only play
  int32_t Up = 1;                // the dealer's up card, 1 (ace) to 10

  double Gap() const { return Odds.EvOf(Best) - Odds.EvOf(RunnerUp); }  // per bet, >= 0
  // What `played` gives away against the best play, per bet; 0 for the best
  // play and for a play the round does not allow.
  double CostOf(PlayAction played) const {
    return Open && Odds.Allows(played) ? Odds.EvOf(Best) - Odds.EvOf(played) : 0;
  }
  double DealerBust() const { return Odds.Dealer.Of(DealerFinal::Bust); }  // 0..1, given no blackjack
};

// "Double", "Hit", ...: the play as the buttons name it.
const char* PlayActionTitle(PlayAction action);
// "an ace", "a 6", "a ten": the up card inside a sentence.
const char* UpCardPhrase(int32_t up);
// Two decimals, or as many as it takes to show a close call is not a tie.
std::string EvGapText(double gap);
// "Double: +0.18 bet over Hit. Against a 6 the dealer busts 42%."
std::string CoachReason(const CoachAdvice& advice);

class CoachAdvisor {
 public:
  // The cards still unseen by the player: the shoe and the dealer's hole card
  // while it lies face down.
  static ShoeCounts Unseen(const Round& round, const Shoe& shoe);

  // The advice for the active hand of `round`; `balance` as the round's
  // commands take it. Not Open outside the playing phase.
  static CoachAdvice Advise(const Round& round, const Shoe& shoe, int64_t balance);

  // The same from a spot given by values: `left` the unseen cards, `hand` the
  // values of the hand, `up` the dealer's card. Used by the command line too.
  static CoachAdvice Advise(const RuleSet& rules, const ShoeCounts& left, std::span<const int> hand, int up);

  // Picks Best and RunnerUp among the allowed plays, after a caller narrowed
  // Allowed to what is open; ties go to the lower action.
  static void Rank(CoachAdvice& advice);
};

}  // namespace rules
