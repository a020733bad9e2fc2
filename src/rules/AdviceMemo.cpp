#include "AdviceMemo.h"

#include <algorithm>
#include <memory>

namespace rules {

AdviceMemo& AdviceMemo::ForThisThread() {
  // Made at a thread's first question: a thread_local object of this size
  // would be set up in every thread of the process, the GL driver's too.
  thread_local std::unique_ptr<AdviceMemo> memo;
  if (!memo) memo = std::make_unique<AdviceMemo>();
  return *memo;
}

ExactOdds& AdviceMemo::AnalysisFor(const RuleSet& rules) {
  // The analysis reads only these two of the rules; the shoe comes with each spot.
  auto same = [&rules](const std::unique_ptr<ExactOdds>& a) {
    return a->Rules().DealerHitsSoft17 == rules.DealerHitsSoft17 && a->Rules().Surrender == rules.Surrender;
  };
  auto found = std::find_if(analyses_.begin(), analyses_.end(), same);
  if (found == analyses_.end()) {
    if (analyses_.size() == Analyses) analyses_.erase(analyses_.begin());
    analyses_.push_back(std::make_unique<ExactOdds>(rules));
    return *analyses_.back();
  }
  std::rotate(found, found + 1, analyses_.end());
  return *analyses_.back();
}

Advice AdviceMemo::Advise(const RuleSet& rules, const ShoeCounts& left, std::span<const int> hand, int up) {
  ++asked_;
  const bool fits = hand.size() <= std::tuple_size_v<decltype(Spot::Hand)>;
  auto matches = [&](const Spot& s) {
    if (s.H17 != rules.DealerHitsSoft17 || s.Surrender != rules.Surrender || s.Up != up ||
        s.HandSize != static_cast<int8_t>(hand.size()) || s.Left.Count != left.Count)
      return false;
    for (size_t i = 0; i < hand.size(); ++i)
      if (s.Hand[i] != hand[i]) return false;
    return true;
  };
  if (fits) {
    for (size_t i = 0; i < spot_count_; ++i) {
      if (matches(spots_[i])) {
        ++remembered_;
        return spots_[i].Result;
      }
    }
  }
  const Advice advice = AnalysisFor(rules).Advise(left, hand, up);
  if (fits) {
    Spot& s = spots_[next_spot_];
    s.H17 = rules.DealerHitsSoft17;
    s.Surrender = rules.Surrender;
    s.Left = left;
    s.HandSize = static_cast<int8_t>(hand.size());
    for (size_t i = 0; i < hand.size(); ++i) s.Hand[i] = static_cast<int8_t>(hand[i]);
    s.Up = static_cast<int8_t>(up);
    s.Result = advice;
    next_spot_ = (next_spot_ + 1) % Spots;
    spot_count_ = std::min(spot_count_ + 1, Spots);
  }
  return advice;
}

}  // namespace rules
