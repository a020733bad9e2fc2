#include "rules/AdviceMemo.h"

#include <gtest/gtest.h>

#include <vector>

namespace rules {
namespace {

struct Spot {
  bool h17, surrender;
  std::vector<int> hand;
  int up;
  int seen;  // one more card out of the shoe, 0 for none
};

ShoeCounts LeftOf(const Spot& s) {
  ShoeCounts left = ShoeCounts::Fresh(6);
  for (int v : s.hand) left.Remove(v);
  left.Remove(s.up);
  if (s.seen) left.Remove(s.seen);
  return left;
}

// The remembered advice is always what a fresh analysis gives: under changed
// rules, other hands of the same total, other shoes, and after the spot has
// been pushed out of the memory.
TEST(AdviceMemo, RemembersOnlyTheSameSpotUnderTheSameRules) {
  AdviceMemo memo;
  const Spot spots[] = {
      {false, true, {10, 6}, 10, 0}, {false, false, {10, 6}, 10, 0}, {true, true, {10, 6}, 10, 0},
      {false, true, {9, 7}, 10, 0},  {false, true, {10, 6}, 10, 5},  {false, true, {10, 2, 4}, 10, 0},
      {false, true, {2, 10, 4}, 10, 0}, {false, true, {8, 8}, 6, 0}, {false, true, {10, 6}, 10, 0},
      {false, false, {10, 6}, 10, 0},
  };
  int64_t repeats = 0;
  for (size_t i = 0; i < std::size(spots); ++i) {
    const Spot& s = spots[i];
    for (size_t j = 0; j < i; ++j) {
      const Spot& t = spots[j];
      if (t.h17 == s.h17 && t.surrender == s.surrender && t.hand == s.hand && t.up == s.up && t.seen == s.seen) {
        ++repeats;
        break;
      }
    }
    RuleSet rules;
    rules.Decks = 6;
    rules.DealerHitsSoft17 = s.h17;
    rules.Surrender = s.surrender;
    const Advice got = memo.Advise(rules, LeftOf(s), s.hand, s.up);
    const Advice want = ExactOdds(rules).Advise(LeftOf(s), s.hand, s.up);
    EXPECT_EQ(got.Ev, want.Ev) << "spot " << i;
    EXPECT_EQ(got.Allowed, want.Allowed) << "spot " << i;
    EXPECT_EQ(got.Best, want.Best) << "spot " << i;
  }
  EXPECT_EQ(memo.Remembered(), repeats);
  EXPECT_EQ(repeats, 2);

  // Past 64 other spots the first is computed again, and still right.
  RuleSet rules;
  rules.Decks = 6;
  rules.Surrender = true;
  for (int k = 0; k < static_cast<int>(AdviceMemo::Spots); ++k) {
    const Spot other{false, true, {10, 2 + k % 8}, 1 + k / 8 % 10, 0};
    memo.Advise(rules, LeftOf(other), other.hand, other.up);
  }
  const int64_t before = memo.Remembered();
  const Advice again = memo.Advise(rules, LeftOf(spots[0]), spots[0].hand, spots[0].up);
  EXPECT_EQ(memo.Remembered(), before);
  EXPECT_EQ(again.Ev, ExactOdds(rules).Advise(LeftOf(spots[0]), spots[0].hand, spots[0].up).Ev);
}

}  // namespace
}  // namespace rules
