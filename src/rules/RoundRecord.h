#pragma once
// What a settled round leaves for the record: the cards it took from the shoe
// in the order they were dealt, and the round as the fairness report reads it.
#include <string>
#include <vector>

#include "Card.h"
#include "FairnessReport.h"
#include "Round.h"

namespace rules {

// The order the round drew its cards: main, dealer, main, dealer (hole), then
// the main hand's draws, the split hand's, and the dealer's. After a split the
// main hand's second card came from the shoe at the split and the split
// hand's first card is the one dealt third.
std::vector<Card> DealtOrder(const Round& round);

// The settled round for the fairness report, dealt from the shoe `commitment`.
KeptRound KeepRound(const Round& round, std::string commitment);

}  // namespace rules
