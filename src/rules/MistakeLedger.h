#pragma once
// The mistake ledger: every decision set against the best play at that moment,
// and what it gave away in chips (the EV difference times the hand's stake).
// One ledger is one play session, from sitting down at a table to leaving it.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "CoachAdvisor.h"

namespace rules {

struct LedgerEntry {
  PlayAction Played = PlayAction::Stand;
  PlayAction Best = PlayAction::Stand;
  double CostPerBet = 0;  // EV(best) - EV(played), per bet, >= 0
  int64_t Stake = 0;      // chips on the hand when it was decided
  double Chips = 0;       // CostPerBet x Stake
  std::vector<int> Hand;  // card values, 1 (ace) to 10
  int32_t Up = 1;         // the dealer's up card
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

  const LedgerTotals& Totals() const { return totals_; }
  const std::vector<LedgerEntry>& Entries() const { return entries_; }
  // The `n` costliest mistakes, the dearest first; best plays never appear.
  std::vector<LedgerEntry> Costliest(size_t n = 3) const;

 private:
  LedgerTotals totals_;
  std::vector<LedgerEntry> entries_;
};

}  // namespace rules
