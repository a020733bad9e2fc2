// The balance graph's shape: points across and up in 0..1, ticks where
// sessions begin, long histories thinned with their ends kept.
#include "presentation/BalanceGraph.h"

#include <gtest/gtest.h>

#include <vector>

#include "data/CoachHistory.h"

namespace {

// Net is the change the round made and Balance the amount after it, so Balance - Net is what the
// player held before.
CoachRound Round(int64_t net, int64_t balance, int64_t session) {
  CoachRound r;
  r.Net = net;
  r.Balance = balance;
  r.Session = session;
  return r;
}

TEST(BalanceGraph, AnOldRoundAndTwoSessionsGiveTheirTicks) {
  // One round from before sessions were kept, then two sessions of two rounds.
  const std::vector<CoachRound> rounds = {Round(-100, 900, 0), Round(200, 1100, 1), Round(-50, 1050, 1),
                                          Round(150, 1200, 2), Round(-200, 1000, 2)};
  const CoachBalanceSeries series = BalanceSeries(rounds);
  // Five rounds give six balances: the first is worked back from the oldest round as 900 - (-100)
  // = 1000.
  EXPECT_EQ(series.Balances, (std::vector<int64_t>{1000, 900, 1100, 1050, 1200, 1000}));
  // Each start is the index of the balance held before that session's first round. Session 0 marks
  // the older rounds and gets no start.
  EXPECT_EQ(series.Starts, (std::vector<size_t>{1, 3}));
  const BalanceGraph::Shape shape = BalanceGraph::Make(series.Balances, series.Starts);
  EXPECT_EQ(shape.Low, 900);
  EXPECT_EQ(shape.High, 1200);
  ASSERT_EQ(shape.Points.size(), 6u);
  EXPECT_FLOAT_EQ(shape.Points[0].x, 0);
  EXPECT_FLOAT_EQ(shape.Points[5].x, 1);
  EXPECT_FLOAT_EQ(shape.Points[1].y, 0) << "the lowest balance at the bottom";
  EXPECT_FLOAT_EQ(shape.Points[4].y, 1) << "the highest at the top";
  EXPECT_FLOAT_EQ(shape.Points[0].y, 100.0f / 300);
  ASSERT_EQ(shape.Ticks.size(), 2u);
  // Ticks share the x scale of the points: index 1 of 5 steps is 0.2 and index 3 is 0.6.
  EXPECT_FLOAT_EQ(shape.Ticks[0], 0.2f);
  EXPECT_FLOAT_EQ(shape.Ticks[1], 0.6f);
}

TEST(BalanceGraph, EdgeCasesKeepTheirPlace) {
  EXPECT_TRUE(BalanceGraph::Make({}).Points.empty()) << "nothing kept, nothing drawn";
  const std::vector<int64_t> one{500};
  const BalanceGraph::Shape dot = BalanceGraph::Make(one);
  ASSERT_EQ(dot.Points.size(), 1u);
  EXPECT_FLOAT_EQ(dot.Points[0].x, 0.5f);
  // Equal values have no range to divide by, so the height needs a fixed answer.
  const std::vector<int64_t> flat{500, 500, 500};
  for (const eng::Vec2& p : BalanceGraph::Make(flat).Points) EXPECT_FLOAT_EQ(p.y, 0.5f) << "a flat balance in the middle";
  // 500 rounds thinned to MaxPoints, the first and the last exact.
  std::vector<int64_t> many;
  // 501 strictly rising values put the lowest first and the highest last, so thinning that lost
  // either end would show in y.
  for (int64_t i = 0; i <= 500; ++i) many.push_back(i * i);
  const BalanceGraph::Shape thin = BalanceGraph::Make(many);
  ASSERT_EQ(thin.Points.size(), BalanceGraph::MaxPoints);
  EXPECT_FLOAT_EQ(thin.Points.front().y, 0);
  EXPECT_FLOAT_EQ(thin.Points.back().x, 1);
  EXPECT_FLOAT_EQ(thin.Points.back().y, 1);
  for (size_t i = 1; i < thin.Points.size(); ++i) EXPECT_LT(thin.Points[i - 1].x, thin.Points[i].x);
  // Valid indices run from 0 to 500, so 501 lies just past the end. A start at 0 gives no tick
  // either.
  const std::vector<size_t> out_of_range{0, 501};
  EXPECT_TRUE(BalanceGraph::Make(many, out_of_range).Ticks.empty());
}

}  // namespace
