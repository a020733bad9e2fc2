// The ledger prices each decision in chips from the advice of its moment.
#include <gtest/gtest.h>

#include <vector>

#include "rules/MistakeLedger.h"

namespace {

using namespace rules;

// The spot with a fresh 4-deck shoe less the hand and the up card.
CoachAdvice Spot(std::vector<int> hand, int up) {
  ShoeCounts left = ShoeCounts::Fresh(4);
  for (int v : hand) left.Remove(v);
  left.Remove(up);
  return CoachAdvisor::Advise(RuleSet{}, left, hand, up);
}

TEST(MistakeLedger, AStandOnTwelveAgainstATwoCostsItsEvDifferenceTimesTheStake) {
  const std::vector<int> hand{10, 2};
  CoachAdvice a = Spot(hand, 2);
  ASSERT_EQ(a.Best, PlayAction::Hit);
  const double gap = a.Odds.EvOf(PlayAction::Hit) - a.Odds.EvOf(PlayAction::Stand);
  ASSERT_GT(gap, 0);

  MistakeLedger ledger;
  ASSERT_TRUE(ledger.Record(a, PlayAction::Stand, 100, hand));
  EXPECT_DOUBLE_EQ(ledger.Entries().back().Chips, gap * 100);
  EXPECT_EQ(ledger.Entries().back().Hand, hand);
  EXPECT_EQ(ledger.Totals().Decisions, 1);
  EXPECT_EQ(ledger.Totals().Best, 0);
  EXPECT_DOUBLE_EQ(ledger.Totals().ChipsGiven, gap * 100);
}

TEST(MistakeLedger, BestPlaysCostNothingAndTheCostliestComeFirst) {
  MistakeLedger ledger;
  const CoachAdvice eleven = Spot({5, 6}, 6);     // double is best
  const CoachAdvice twelve = Spot({10, 2}, 2);    // hit is best
  const CoachAdvice sixteen = Spot({10, 6}, 10);  // hit is best
  ASSERT_TRUE(ledger.Record(eleven, PlayAction::Double, 50, std::vector<int>{5, 6}));
  ASSERT_TRUE(ledger.Record(twelve, PlayAction::Stand, 100, std::vector<int>{10, 2}));
  ASSERT_TRUE(ledger.Record(eleven, PlayAction::Stand, 100, std::vector<int>{5, 6}));
  ASSERT_TRUE(ledger.Record(sixteen, PlayAction::Double, 10, std::vector<int>{10, 6}));
  ASSERT_TRUE(ledger.Record(twelve, PlayAction::Stand, 10, std::vector<int>{10, 2}));
  EXPECT_FALSE(ledger.Record(twelve, PlayAction::Split, 10, std::vector<int>{10, 2})) << "not open there";
  EXPECT_FALSE(ledger.Record(CoachAdvice{}, PlayAction::Hit, 10, std::vector<int>{10, 2}));

  EXPECT_EQ(ledger.Totals().Decisions, 5);
  EXPECT_EQ(ledger.Totals().Best, 1);
  std::vector<LedgerEntry> top = ledger.Costliest();
  ASSERT_EQ(top.size(), 3u);
  EXPECT_GE(top[0].Chips, top[1].Chips);
  EXPECT_GE(top[1].Chips, top[2].Chips);
  EXPECT_EQ(top[0].Stake, 100);  // the stand on 11 against a 6 gives away the most
  EXPECT_EQ(top[0].Hand, (std::vector<int>{5, 6}));
  double sum = 0;
  for (const LedgerEntry& e : ledger.Entries()) sum += e.Chips;
  EXPECT_DOUBLE_EQ(ledger.Totals().ChipsGiven, sum);
}

}  // namespace
