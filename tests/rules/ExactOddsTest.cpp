#include "rules/ExactOdds.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

namespace rules {
namespace {

ShoeCounts Shoe(std::initializer_list<std::pair<int, int>> value_counts) {
  ShoeCounts s;
  for (auto [value, count] : value_counts) s.Count[value - 1] = count;
  return s;
}

RuleSet Rules(int decks, bool h17, bool surrender) {
  RuleSet r;
  r.Decks = decks;
  r.DealerHitsSoft17 = h17;
  r.Surrender = surrender;
  return r;
}

// T,6 against a 7 with {T, 5, 5} left, by hand:
// stand: hole T (1/3) makes 17 and wins; hole 5 (2/3) makes 12 and draws T (bust) or 5 (17): -1/3.
// hit: T busts (1/3); 5 (2/3) makes 21, and the dealer (17, or 12 then T: bust) loses: +1/3.
// double: twice the hit's card: +2/3.
TEST(ExactOdds, TinyShoeByHand) {
  ExactOdds odds(Rules(1, false, true));
  const int hand[] = {10, 6};
  Advice a = odds.Advise(Shoe({{10, 1}, {5, 2}}), hand, 7);
  EXPECT_NEAR(a.EvOf(PlayAction::Stand), -1.0 / 3, 1e-12);
  EXPECT_NEAR(a.EvOf(PlayAction::Hit), 1.0 / 3, 1e-12);
  EXPECT_NEAR(a.EvOf(PlayAction::Double), 2.0 / 3, 1e-12);
  EXPECT_DOUBLE_EQ(a.EvOf(PlayAction::Surrender), -0.5);
  EXPECT_FALSE(a.Allows(PlayAction::Split));
  EXPECT_EQ(a.Best, PlayAction::Double);
  EXPECT_EQ(a.RunnerUp(), PlayAction::Hit);
}

// The dealer's check for a blackjack tells the player something about the
// cards left. T,8 against a ten with {A, 9, 8} left: the hole card is the 9 or
// the 8, so the ace is left for the player. Given no blackjack, the four
// (hole, hit) pairs (9,A) (9,8) (8,A) (8,9) are equally likely:
// stand: -1 (19) or 0 (18): -1/2; hit: 0, -1, +1, -1: -1/4. No surrender against the ace only.
TEST(ExactOdds, TheDealersCheckIsCarriedIntoThePlayersDraws) {
  ExactOdds odds(Rules(1, false, true));
  const int hand[] = {10, 8};
  Advice a = odds.Advise(Shoe({{1, 1}, {9, 1}, {8, 1}}), hand, 10);
  EXPECT_NEAR(a.EvOf(PlayAction::Stand), -0.5, 1e-12);
  EXPECT_NEAR(a.EvOf(PlayAction::Hit), -0.25, 1e-12);
  EXPECT_TRUE(a.Allows(PlayAction::Surrender));
  EXPECT_EQ(a.Best, PlayAction::Hit);
  EXPECT_NEAR(a.Dealer.Of(DealerFinal::T19), 0.5, 1e-12);

  Advice against_ace = odds.Advise(Shoe({{10, 1}, {9, 1}, {8, 1}}), hand, 1);
  EXPECT_FALSE(against_ace.Allows(PlayAction::Surrender));
}

// Standing is worth the dealer's finals summed: wins, less losses, pushes nothing.
TEST(ExactOdds, StandIsTheDealersFinalsSummed) {
  for (bool h17 : {false, true}) {
    ExactOdds odds(Rules(6, h17, false));
    for (int up = 1; up <= 10; ++up) {
      // Two-card totals, and the 21s of three cards, hard and soft, that only stand.
      const std::vector<std::vector<int>> hands = {{10, 2}, {10, 7}, {10, 8}, {10, 9}, {10, 5, 6}, {1, 4, 6}};
      for (const std::vector<int>& hand : hands) {
        ShoeCounts left = ShoeCounts::Fresh(6);
        int hard = 0;
        for (int v : hand) {
          left.Remove(v);
          hard += v;
        }
        left.Remove(up);
        DealerTotals d = DealerOdds::For(h17).Finals(left, up).GivenNoBlackjack();
        const int total = hand[0] == 1 ? hard + 10 : hard;
        double expected = d.Of(DealerFinal::Bust);
        for (int t = 17; t <= 21; ++t) expected += t < total ? d.P[t - 17] : t > total ? -d.P[t - 17] : 0;
        const Advice advice = odds.Advise(left, hand, up);
        EXPECT_NEAR(advice.EvOf(PlayAction::Stand), expected, 1e-12)
            << "h17 " << h17 << " up " << up << " total " << total << " cards " << hand.size();
        EXPECT_NEAR(advice.Dealer.Of(DealerFinal::Bust), d.Of(DealerFinal::Bust), 1e-12)
            << "h17 " << h17 << " up " << up << " cards " << hand.size();
      }
    }
  }
}

TEST(ExactOdds, WhatTheTableAllowsInEachSpot) {
  ExactOdds odds(Rules(6, false, true));
  ShoeCounts left = ShoeCounts::Fresh(6);
  const int natural[] = {1, 10};
  Advice bj = odds.Advise(left, natural, 10);
  EXPECT_EQ(bj.Best, PlayAction::Stand);
  EXPECT_FALSE(bj.Allows(PlayAction::Hit));
  EXPECT_DOUBLE_EQ(bj.EvOf(PlayAction::Stand), 1.5);  // given the dealer has no blackjack

  const int three[] = {2, 3, 4};
  Advice more = odds.Advise(left, three, 6);
  EXPECT_TRUE(more.Allows(PlayAction::Hit));
  EXPECT_FALSE(more.Allows(PlayAction::Double));
  EXPECT_FALSE(more.Allows(PlayAction::Surrender));

  const int tens[] = {10, 10};
  EXPECT_TRUE(odds.Advise(left, tens, 6).Allows(PlayAction::Split));
  const int twenty_one[] = {7, 7, 7};
  Advice sevens = odds.Advise(left, twenty_one, 6);
  EXPECT_FALSE(sevens.Allows(PlayAction::Hit));
}

// Split aces get one card each. A,A against a 7 with only tens left: the
// dealer makes 17; each split hand is A,T = 21, paid 1 to 1 (no blackjack),
// while doubling or hitting the soft 12 makes a hard 12 or 22.
TEST(ExactOdds, SplitAcesTakeOneCardAndAreNoBlackjack) {
  ExactOdds odds(Rules(1, false, false));
  const int aces[] = {1, 1};
  Advice a = odds.Advise(Shoe({{10, 3}}), aces, 7);
  EXPECT_NEAR(a.EvOf(PlayAction::Split), 2.0, 1e-12);
  EXPECT_NEAR(a.EvOf(PlayAction::Double), -2.0, 1e-12);
  EXPECT_EQ(a.Best, PlayAction::Split);
}

// A whole round off the top of a fresh shoe: the house edge for these rules
// (one split, double after split, dealer checks for blackjack, 3 to 2) is
// published as about 0.45% for 6 decks S17 and 0.66% for 6 decks H17
// (house edge tables such as the Wizard of Odds calculator, resplitting off);
// one deck S17 with double after split is a player edge of about 0.15%.
TEST(ExactOdds, HouseEdgeOffTheTop) {
  struct Row {
    int decks;
    bool h17;
    bool surrender;
    double edge_percent;
    double tolerance;
  };
  const Row rows[] = {
      {6, false, false, 0.45, 0.06},
      {6, true, false, 0.66, 0.06},
      {6, false, true, 0.37, 0.06},
      {1, false, false, -0.15, 0.06},
  };
  for (const Row& r : rows) {
    ExactOdds odds(Rules(r.decks, r.h17, r.surrender));
    double edge = -100 * odds.RoundEv(ShoeCounts::Fresh(r.decks));
    std::printf("%d decks h17 %d surrender %d: %.4f%%\n", r.decks, r.h17, r.surrender, edge);
    EXPECT_NEAR(edge, r.edge_percent, r.tolerance) << r.decks << " decks h17 " << r.h17 << " surrender " << r.surrender;
  }
}

}  // namespace
}  // namespace rules

namespace rules {
namespace {

// One analysis kept over many decisions (as the coach keeps it) gives every
// spot exactly what a fresh analysis gives: the kept dealer results are keyed
// by the exact cards left and computed the same way whichever spot listed them.
TEST(ExactOdds, AKeptAnalysisEqualsAFreshOneBitForBit) {
  struct Spot {
    int first, second, up;
    std::vector<int> seen;  // out of the shoe besides the hand and the up card
  };
  const Spot spots[] = {{2, 2, 2, {}},      {2, 3, 2, {}},  {10, 6, 10, {}}, {8, 8, 6, {5}},  {2, 2, 2, {5}},
                        {1, 7, 9, {10, 10}}, {5, 6, 6, {}}, {1, 1, 5, {}},   {9, 9, 7, {2}},  {2, 2, 2, {}}};
  for (bool h17 : {false, true}) {
    const RuleSet rules = Rules(6, h17, true);
    ExactOdds kept(rules);
    for (const Spot& s : spots) {
      ShoeCounts left = ShoeCounts::Fresh(6);
      left.Remove(s.first);
      left.Remove(s.second);
      left.Remove(s.up);
      for (int v : s.seen) left.Remove(v);
      const int hand[] = {s.first, s.second};
      const Advice a = kept.Advise(left, hand, s.up);
      ExactOdds fresh(rules);
      const Advice b = fresh.Advise(left, hand, s.up);
      EXPECT_EQ(a.Ev, b.Ev) << s.first << "," << s.second << " v " << s.up;
      EXPECT_EQ(a.Allowed, b.Allowed);
      EXPECT_EQ(a.Best, b.Best);
      EXPECT_EQ(a.Dealer.P, b.Dealer.P);
    }
    EXPECT_GT(kept.KeptShoes(), 1000u) << "the dealer results stay for the next decision";
  }
}

TEST(KeyTable, FindsWhatWasStoredThroughGrowthAndClear) {
  KeyTable<int> t;
  for (uint64_t k = 1; k <= 5000; ++k) t.At(k * 0x10000000000ULL + 1) = static_cast<int>(k);
  ASSERT_EQ(t.Size(), 5000u);
  for (uint64_t k = 1; k <= 5000; ++k) {
    const int* v = t.Find(k * 0x10000000000ULL + 1);
    ASSERT_NE(v, nullptr) << k;
    EXPECT_EQ(*v, static_cast<int>(k));
  }
  EXPECT_EQ(t.Find(3), nullptr);
  bool added = true;
  t.At(0x10000000001ULL, &added);
  EXPECT_FALSE(added);
  t.Clear();
  EXPECT_EQ(t.Size(), 0u);
  EXPECT_EQ(t.Find(0x10000000001ULL), nullptr);
  t.At(7, &added) = 9;
  EXPECT_TRUE(added);
  EXPECT_EQ(*t.Find(7), 9);
}

}  // namespace
}  // namespace rules
