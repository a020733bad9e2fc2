#pragma once
// A lost 5,6 against a dealer's 6 with a ten in the hole and a 5 to follow:
// round `i` of a history whose balance falls by the bet each round.
#include <cstdint>

#include "data/CoachHistory.h"

inline CoachRound LostElevenAgainstASix(int64_t i) {
  CoachRound r;
  r.PlayedAt = "2027-01-04T02:00:00.0000000Z";
  r.Rules.Decks = 4;
  r.Cards = {{rules::Suit::Club, 5}, {rules::Suit::Diamond, 6}, {rules::Suit::Spade, 6}, {rules::Suit::Heart, 10},
             {rules::Suit::Club, 5}};
  r.Dealer = {r.Cards[1], r.Cards[3], r.Cards[4]};
  r.Hands = {{r.Cards[0], r.Cards[2]}};
  r.Bet = 100;
  r.Net = -100;
  r.Balance = 10000 - 100 * i;
  r.Session = 1;
  return r;
}
