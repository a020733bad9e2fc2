#pragma once
// Whether the cards a player was dealt look like fair shoes: for the rounds
// kept, each count (player blackjacks, dealer busts by up card, hands won,
// pushed and lost) against its exact expectation, with a 95% band.
//
// Each expectation is built event by event from what was known just before
// the event: the shoe less the cards of the earlier rounds of the same shoe
// and the cards of this round already out. The count minus its expectation is
// then a sum of martingale differences, so the variances add and the band is
// honest whatever the player decided. The player's own choices (a bust, a
// surrender) count with certainty and add nothing to the variance.
#include <cstdint>
#include <string>
#include <vector>

#include "Card.h"

namespace rules {

enum class HandResult : uint8_t { Win = 0, Push = 1, Loss = 2 };

struct KeptHand {
  std::vector<Card> Cards;  // dealing order
  bool Split = false;       // one of a split pair, never a blackjack
  bool Surrendered = false;
  bool Doubled = false;
  HandResult Result = HandResult::Loss;
};

struct KeptRound {
  std::string Commitment;   // the shoe; the rounds of one shoe come in dealing order
  int32_t Decks = 4;
  bool DealerHitsSoft17 = false;
  std::vector<Card> Dealer;  // up card, hole card, then the draws
  bool DealerPlayed = false;  // the dealer drew out its hand (no blackjack, a player hand still standing)
  std::vector<KeptHand> Hands;  // the main hand first
};

enum class FairnessMeasure : uint8_t { PlayerBlackjack = 0, DealerBust = 1, Win = 2, Push = 3, Loss = 4 };

struct FairnessLine {
  FairnessMeasure Measure = FairnessMeasure::Win;
  int32_t Up = 0;         // DealerBust: the up card's value, 1 (ace) to 10
  int64_t Trials = 0;     // rounds (blackjacks, busts) or hands (results) counted
  int64_t Observed = 0;
  double Expected = 0;    // expected count
  double Sd = 0;          // standard deviation of the count
  double P = 1;           // two-sided, normal approximation
  bool Inside = true;     // within Expected +- 1.96 Sd

  double Frequency() const { return Trials ? static_cast<double>(Observed) / Trials : 0; }
  double ExpectedFrequency() const { return Trials ? Expected / Trials : 0; }
  double BandLow() const { return Trials ? (Expected - 1.96 * Sd) / Trials : 0; }
  double BandHigh() const { return Trials ? (Expected + 1.96 * Sd) / Trials : 0; }
};

struct FairnessSummary {
  int64_t Rounds = 0;
  // Player blackjacks, dealer busts for up cards 2..10 then ace, wins,
  // pushes, losses; a line with no trials is left out.
  std::vector<FairnessLine> Lines;
  // The smallest P times the number of lines (at most 1): the chance that
  // some line of fair shoes strays this far.
  double WorstP = 1;
  bool WithinChance() const { return WorstP >= 0.05; }
};

FairnessSummary BuildFairnessReport(const std::vector<KeptRound>& rounds);

}  // namespace rules
