#pragma once
// The coach's words in the player's language, shared by the hint, the notes,
// the review and the history: one name for every decision, numbers with the
// language's decimal mark.
#include <string>

#include "rules/MistakeLedger.h"

namespace coach {

// "Double", "Hit", ... as the buttons name them; "Insurance" / "No insurance"
// for the answers to insurance.
std::string DecisionText(rules::Decision decision);
// "+0.18" (or "+0,18"): an EV difference per bet, as rules::EvGapText.
std::string GapText(double gap);
// "A,7" / "A,7 v 9": hand values as a player writes them.
std::string HandText(const std::vector<int>& hand);
// "T,2 against 2" / "T,2 gegen 2": a decision's spot.
std::string SpotText(const std::vector<int>& hand, int up);
// Chips given away: one decimal below 10 ("4.2"), whole above ("37").
std::string CostText(double chips);
// "T♠ 2♥": cards as the player sees them.
std::string CardsText(const std::vector<rules::Card>& cards);
// A whole number of chips in the language's grouping, with a sign when asked.
std::string ChipsText(double chips, bool sign = false);

}  // namespace coach
