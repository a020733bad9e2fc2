#pragma once
// The mistake ledger: every decision set against the best play at that moment,
// and what it gave away in chips (the EV difference times the hand's stake).
// One ledger is one play session, from sitting down at a table to leaving it.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "CoachAdvisor.h"
#include "ShoeCounts.h"

namespace rules {

// What the ledger prices: the plays of a hand, and the answer to insurance
// (even money is insurance on a blackjack). Stored by name, never by number.
enum class Decision : uint8_t { Stand = 0, Hit, Double, Split, Surrender, Insure, Decline };

Decision DecisionOf(PlayAction action);
// The play of a hand decision; nullopt for the insurance answers.
std::optional<PlayAction> PlayOf(Decision decision);
// "stand", "hit", "double", "split", "surrender", "insure", "decline".
const char* DecisionName(Decision decision);
std::optional<Decision> DecisionFromName(std::string_view name);

// What taking insurance is worth per bet of the hand against declining it
// (worth 0): it costs half the bet and pays 2 to 1 on a dealer blackjack, so
// (3p - 1) / 2 with p the chance that the hole card is a ten among `unseen`.
// Even money is the same bet: a sure 1 against 1.5 (1 - p).
double InsuranceValue(const ShoeCounts& unseen);

struct LedgerEntry {
  Decision Played = Decision::Stand;
  Decision Best = Decision::Stand;
  double CostPerBet = 0;  // EV(best) - EV(played), per bet, >= 0
  int64_t Stake = 0;      // chips on the hand when it was decided
  double Chips = 0;       // CostPerBet x Stake
  std::vector<int> Hand;  // card values, 1 (ace) to 10
  int32_t Up = 1;         // the dealer's up card
  int32_t Round = 0;      // the session's round it was made in (see SetRound)

  bool IsInsurance() const { return Played == Decision::Insure || Played == Decision::Decline; }
};

struct LedgerTotals {
  int64_t Decisions = 0;
  int64_t Best = 0;         // decisions that were the best play
  double ChipsGiven = 0;    // chips given away by the others

  void Add(const LedgerEntry& entry) {
    ++Decisions;
    Best += entry.Played == entry.Best;
    ChipsGiven += entry.Chips;
  }
};

class MistakeLedger {
 public:
  // Books `played` against `advice` (the spot as it was before the play);
  // false, and nothing booked, when the advice had no open decision or the
  // play was not open in it.
  bool Record(const CoachAdvice& advice, PlayAction played, int64_t stake, std::span<const int> hand);
  // Books the answer to insurance offered with `unseen` the cards the player
  // had not seen (the hole card among them), `stake` the hand's bet.
  void RecordInsurance(const ShoeCounts& unseen, bool took, int64_t stake, std::span<const int> hand);
  // The round the next entries belong to.
  void SetRound(int32_t round) { round_ = round; }

  const LedgerTotals& Totals() const { return totals_; }
  const std::vector<LedgerEntry>& Entries() const { return entries_; }
  // The `n` costliest mistakes, the dearest first; best plays never appear.
  std::vector<LedgerEntry> Costliest(size_t n = 3) const;

 private:
  void Add(LedgerEntry entry);
  LedgerTotals totals_;
  std::vector<LedgerEntry> entries_;
  int32_t round_ = 0;
};

}  // namespace rules
