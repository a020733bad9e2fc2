#pragma once
// What the coach keeps between decisions on one thread: one exact analysis
// per rule set (its dealer results stay for the next decision, which shares
// most of its shoes with this one) and the advice of the last 64 spots (the
// hint asked for, then the same spot priced when the play is made).
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "ExactOdds.h"
#include "RuleSet.h"
#include "ShoeCounts.h"

namespace rules {

class AdviceMemo {
 public:
  static constexpr size_t Spots = 64;
  static constexpr size_t Analyses = 4;  // rule sets kept at once; the least recent goes

  // The memo of the calling thread.
  static AdviceMemo& ForThisThread();

  // ExactOdds(rules).Advise(left, hand, up), from memory when this spot was advised lately.
  Advice Advise(const RuleSet& rules, const ShoeCounts& left, std::span<const int> hand, int up);

  // Lookups answered from the remembered spots, and all lookups.
  int64_t Remembered() const { return remembered_; }
  int64_t Asked() const { return asked_; }

 private:
  struct Spot {
    bool H17 = false, Surrender = false;
    ShoeCounts Left;
    std::array<int8_t, 22> Hand{};
    int8_t HandSize = 0;
    int8_t Up = 0;
    Advice Result;
  };
  ExactOdds& AnalysisFor(const RuleSet& rules);

  std::vector<std::unique_ptr<ExactOdds>> analyses_;  // the most recent last
  std::array<Spot, Spots> spots_{};
  size_t spot_count_ = 0;
  size_t next_spot_ = 0;
  int64_t remembered_ = 0;
  int64_t asked_ = 0;
};

}  // namespace rules
