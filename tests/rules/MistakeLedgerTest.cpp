// The ledger prices each decision in chips from the advice of its moment.
#include <gtest/gtest.h>

#include <vector>

#include "rules/MistakeLedger.h"

namespace {

using namespace rules;

// The spot with a fresh 4-deck shoe less the hand and the up card.
CoachAdvice Spot(std::vector<int> hand, int up) {
  // Values are taken out one by one, so a pair in the hand lowers its count by two. The hole card
  // is not removed: the player cannot see it, and the advice has to count it among the unseen
  // cards.
  ShoeCounts left = ShoeCounts::Fresh(4);
  for (int v : hand) left.Remove(v);
  left.Remove(up);
  return CoachAdvisor::Advise(RuleSet{}, left, hand, up);
}

TEST(MistakeLedger, AStandOnTwelveAgainstATwoCostsItsEvDifferenceTimesTheStake) {
  const std::vector<int> hand{10, 2};
  CoachAdvice a = Spot(hand, 2);
  ASSERT_EQ(a.Best, PlayAction::Hit);
  // The expected cost comes from the same advice the ledger is given, so the check holds whatever
  // the exact odds are.
  const double gap = a.Odds.EvOf(PlayAction::Hit) - a.Odds.EvOf(PlayAction::Stand);
  // With a gap of zero the stand would cost nothing and the checks below would prove little.
  ASSERT_GT(gap, 0);

  MistakeLedger ledger;
  ASSERT_TRUE(ledger.Record(a, PlayAction::Stand, 100, hand));
  EXPECT_DOUBLE_EQ(ledger.Entries().back().Chips, gap * 100);
  EXPECT_EQ(ledger.Entries().back().Hand, hand);
  EXPECT_EQ(ledger.Totals().Decisions, 1);
  EXPECT_EQ(ledger.Totals().Best, 0);
  EXPECT_DOUBLE_EQ(ledger.Totals().ChipsGiven, gap * 100);
}

// Five plays are recorded, one of them the best, and two are refused. The counts further down show
// that a refused record leaves the totals alone.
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
  // Four of the five plays gave chips away, but the list holds three.
  std::vector<LedgerEntry> top = ledger.Costliest();
  ASSERT_EQ(top.size(), 3u);
  EXPECT_GE(top[0].Chips, top[1].Chips);
  EXPECT_GE(top[1].Chips, top[2].Chips);
  EXPECT_EQ(top[0].Stake, 100);  // the stand on 11 against a 6 gives away the most
  // The same hand was also doubled for 50 at no cost; the stake of 100 together with the hand
  // singles out the stand.
  EXPECT_EQ(top[0].Hand, (std::vector<int>{5, 6}));
  double sum = 0;
  for (const LedgerEntry& e : ledger.Entries()) sum += e.Chips;
  EXPECT_DOUBLE_EQ(ledger.Totals().ChipsGiven, sum);
}

}  // namespace

namespace {

using namespace rules;

// Insurance stakes half the bet, wins twice that with chance p and loses it otherwise, so per chip
// of the main bet it is worth (2p - (1 - p)) / 2 = (3p - 1) / 2. That is zero at p = 1/3. With 15
// tens in 49 cards, taking it on a bet of 100 costs about 4.08.
TEST(MistakeLedger, InsuranceIsPricedByTheChanceOfADealerBlackjack) {
  const std::vector<int> hand{10, 9};
  // One deck less the hand and the ace up: 15 tens among 49 unseen cards.
  ShoeCounts fresh = ShoeCounts::Fresh(1);
  for (int v : {10, 9, 1}) fresh.Remove(v);
  // Ten-rich: the small cards gone until tens are more than a third.
  ShoeCounts rich = fresh;
  // Leaves 15 tens and 3 aces, so p is 15/18 and declining costs 0.75 of the bet.
  for (int v = 2; v <= 9; ++v)
    while (rich.Of(v) > 0) rich.Remove(v);
  // The exact tie: 15 tens among 45 cards.
  ShoeCounts tie = fresh;
  // Dropping the four fives takes 49 cards to 45 without touching the tens.
  for (int i = 0; i < 4; ++i) tie.Remove(5);
  ASSERT_EQ(tie.Total(), 45);
  ASSERT_EQ(tie.Of(10), 15);

  // The cost is a share of the main bet, not of the half that insurance stakes. At the tie both
  // choices cost nothing, so the one taken counts as the best.
  struct Row {
    const char* name;
    ShoeCounts unseen;
    bool took;
    Decision best;
    double cost_per_bet;
  };
  const double p_fresh = 15.0 / 49, p_rich = 15.0 / rich.Total();
  const Row rows[] = {
      {"fresh, taken", fresh, true, Decision::Decline, (1 - 3 * p_fresh) / 2},
      {"fresh, declined", fresh, false, Decision::Decline, 0},
      {"ten-rich, declined", rich, false, Decision::Insure, (3 * p_rich - 1) / 2},
      {"ten-rich, taken", rich, true, Decision::Insure, 0},
      {"a third tens, taken", tie, true, Decision::Insure, 0},
      {"a third tens, declined", tie, false, Decision::Decline, 0},
  };
  MistakeLedger ledger;
  double given = 0;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    ledger.RecordInsurance(r.unseen, r.took, 100, hand);
    const LedgerEntry& e = ledger.Entries().back();
    EXPECT_EQ(e.Played, r.took ? Decision::Insure : Decision::Decline);
    EXPECT_EQ(e.Best, r.best);
    EXPECT_TRUE(e.IsInsurance());
    EXPECT_NEAR(e.CostPerBet, r.cost_per_bet, 1e-12);
    EXPECT_NEAR(e.Chips, r.cost_per_bet * 100, 1e-9);
    given += e.Chips;
  }
  EXPECT_NEAR(InsuranceValue(fresh), (3 * p_fresh - 1) / 2, 1e-12);
  EXPECT_EQ(ledger.Totals().Decisions, 6);
  // Best are the fresh decline, the ten-rich take and both rows of the tie.
  EXPECT_EQ(ledger.Totals().Best, 4);
  EXPECT_NEAR(ledger.Totals().ChipsGiven, given, 1e-9);
}

TEST(MistakeLedger, DecisionsAreStoredByName) {
  // The loop runs up to Decline, so a decision added after it in the enum would not be covered
  // here.
  for (int i = 0; i <= static_cast<int>(Decision::Decline); ++i) {
    const auto d = static_cast<Decision>(i);
    EXPECT_EQ(DecisionFromName(DecisionName(d)), d);
  }
  EXPECT_EQ(DecisionFromName("fold"), std::nullopt);
  EXPECT_EQ(PlayOf(Decision::Insure), std::nullopt);
  EXPECT_EQ(PlayOf(DecisionOf(PlayAction::Split)), PlayAction::Split);
}

}  // namespace
