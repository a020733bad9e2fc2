/*
 * Prices each decision by the EV it gives away against the best one, and books it. Record takes
 * the cost from a CoachAdvice; RecordInsurance works it out from the unseen cards. Both hand their
 * entry to Add, which fills in chips and round and keeps the running totals in step with the list.
 * Costliest later picks the mistakes out of that list.
 */
#include "MistakeLedger.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace rules {

namespace {
// Indexed by Decision's number, so the order must follow the enum; the assert below checks only
// the count, not the order.
constexpr const char* kNames[] = {"stand", "hit", "double", "split", "surrender", "insure", "decline"};
static_assert(std::size(kNames) == static_cast<size_t>(Decision::Decline) + 1);
}  // namespace

Decision DecisionOf(PlayAction action) {
  switch (action) {
    case PlayAction::Stand: return Decision::Stand;
    case PlayAction::Hit: return Decision::Hit;
    case PlayAction::Double: return Decision::Double;
    case PlayAction::Split: return Decision::Split;
    case PlayAction::Surrender: return Decision::Surrender;
    case PlayAction::Count: break;
  }
  return Decision::Stand;
}

std::optional<PlayAction> PlayOf(Decision decision) {
  switch (decision) {
    case Decision::Stand: return PlayAction::Stand;
    case Decision::Hit: return PlayAction::Hit;
    case Decision::Double: return PlayAction::Double;
    case Decision::Split: return PlayAction::Split;
    case Decision::Surrender: return PlayAction::Surrender;
    case Decision::Insure:
    case Decision::Decline: break;
  }
  return std::nullopt;
}

const char* DecisionName(Decision decision) { return kNames[static_cast<size_t>(decision)]; }

std::optional<Decision> DecisionFromName(std::string_view name) {
  for (size_t i = 0; i < std::size(kNames); ++i)
    if (name == kNames[i]) return static_cast<Decision>(i);
  return std::nullopt;
}

double InsuranceValue(const ShoeCounts& unseen) {
  const int32_t total = unseen.Total();
  if (total <= 0) return 0;
  const double p = static_cast<double>(unseen.Of(10)) / total;
  return (3 * p - 1) / 2;
}

bool MistakeLedger::Record(const CoachAdvice& advice, PlayAction played, int64_t stake, std::span<const int> hand) {
  if (!advice.Open || !advice.Odds.Allows(played)) return false;
  LedgerEntry entry;
  entry.Played = DecisionOf(played);
  entry.Best = DecisionOf(advice.Best);
  // A play that ties the best costs nothing and counts as best.
  entry.CostPerBet = std::max(0.0, advice.CostOf(played));
  // The comparison with 0 is exact because max returns 0.0 itself for a tie or a negative
  // difference.
  if (entry.CostPerBet == 0) entry.Best = entry.Played;
  entry.Stake = stake;
  entry.Hand.assign(hand.begin(), hand.end());
  entry.Up = advice.Up;
  Add(std::move(entry));
  return true;
}

void MistakeLedger::RecordInsurance(const ShoeCounts& unseen, bool took, int64_t stake, std::span<const int> hand) {
  const double take = InsuranceValue(unseen);
  // The sign from whole counts: an exact tie (a third of the unseen cards
  // tens) costs nothing either way, whatever the rounding of `take`.
  const int64_t lean = 3 * static_cast<int64_t>(unseen.Of(10)) - unseen.Total();
  LedgerEntry entry;
  entry.Played = took ? Decision::Insure : Decision::Decline;
  // On a tie Best follows the answer given: 17 tens among 51 unseen make lean 51 - 51 = 0, and
  // either answer is booked as best.
  entry.Best = lean > 0 ? Decision::Insure : lean < 0 ? Decision::Decline : entry.Played;
  entry.CostPerBet = entry.Best == entry.Played ? 0 : std::abs(take);
  entry.Stake = stake;
  entry.Hand.assign(hand.begin(), hand.end());
  entry.Up = 1;
  Add(std::move(entry));
}

// Chips must be set before the totals add it up, and the totals before the entry is moved away. A
// cost of 0.02 on a stake of 500 books 10 chips.
void MistakeLedger::Add(LedgerEntry entry) {
  entry.Chips = entry.CostPerBet * static_cast<double>(entry.Stake);
  entry.Round = round_;
  totals_.Add(entry);
  entries_.push_back(std::move(entry));
}

std::vector<LedgerEntry> MistakeLedger::Costliest(size_t n) const {
  std::vector<LedgerEntry> out;
  for (const LedgerEntry& e : entries_) {
    if (e.Played != e.Best) out.push_back(e);
  }
  // Stable, so mistakes of equal cost stay in the order they were made.
  std::stable_sort(out.begin(), out.end(), [](const LedgerEntry& a, const LedgerEntry& b) { return a.Chips > b.Chips; });
  if (out.size() > n) out.resize(n);
  return out;
}

}  // namespace rules
