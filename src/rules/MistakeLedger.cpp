/*
 * Stores each decision with its cost against the best play, keeps running totals in step and picks
 * out the dearest mistakes.
 */
#include "MistakeLedger.h"

#include <algorithm>

namespace rules {

bool MistakeLedger::Record(const CoachAdvice& advice, PlayAction played, int64_t stake, std::span<const int> hand) {
  if (!advice.Open || !advice.Odds.Allows(played)) return false;
  LedgerEntry entry;
  entry.Played = played;
  entry.Best = advice.Best;
  // A play that ties the best costs nothing and counts as best.
  entry.CostPerBet = std::max(0.0, advice.CostOf(played));
  if (entry.CostPerBet == 0) entry.Best = played;
  entry.Stake = stake;
  // Giving up 0.05 per bet on a stake of 200 books 10 chips.
  entry.Chips = entry.CostPerBet * static_cast<double>(stake);
  entry.Hand.assign(hand.begin(), hand.end());
  entry.Up = advice.Up;
  // The totals must read the entry before the next line moves it away.
  totals_.Add(entry);
  entries_.push_back(std::move(entry));
  return true;
}

std::vector<LedgerEntry> MistakeLedger::Costliest(size_t n) const {
  std::vector<LedgerEntry> out;
  for (const LedgerEntry& e : entries_) {
    if (e.Played != e.Best) out.push_back(e);
  }
  // The stable sort leaves mistakes of equal cost in the order they were played.
  std::stable_sort(out.begin(), out.end(), [](const LedgerEntry& a, const LedgerEntry& b) { return a.Chips > b.Chips; });
  if (out.size() > n) out.resize(n);
  return out;
}

}  // namespace rules
