// Hand value, the dealer's stand rule, the outcome table and the payout rounding.
#include <gtest/gtest.h>

#include "rules/HandValue.h"
#include "rules/Settlement.h"

TEST(HandValueTest, SoftAndHardTotals) {
  struct Case {
    std::vector<int32_t> Cards;
    int32_t Score, Extend;
    bool Ace;
  };
  const Case cases[] = {
      {{1, 1}, 2, 12, true},      // ace and ace: 2/12, only one ace counts 11
      {{1, 6}, 7, 17, true},      // soft 17
      {{1, 6, 10}, 17, 17, true},  // 27 is over 21: hard 17
      {{7, 7, 7}, 21, 21, false},
      {{10, 10, 5}, 25, 25, false},
      {{1, 10}, 11, 21, true},
  };
  for (const auto& c : cases) {
    rules::HandValue v = rules::HandValue::Of(c.Cards);
    EXPECT_EQ(v.Score, c.Score);
    EXPECT_EQ(v.ScoreExtend, c.Extend);
    EXPECT_EQ(v.IsHasA, c.Ace);
  }
}

TEST(HandValueTest, DealerStandRuleUnderBothSettings) {
  // (score, extend): soft 17 draws only with the option on; soft 18 and hard 17 stand either way.
  EXPECT_FALSE(rules::HandValue::DealerStands(7, 17, true));
  EXPECT_TRUE(rules::HandValue::DealerStands(7, 17, false));
  EXPECT_TRUE(rules::HandValue::DealerStands(8, 18, true));
  EXPECT_TRUE(rules::HandValue::DealerStands(17, 17, true));
  EXPECT_FALSE(rules::HandValue::DealerStands(16, 16, false));
  EXPECT_FALSE(rules::HandValue::DealerStands(6, 16, true));
}

TEST(SettlementTest, OutcomeTable) {
  using O = rules::Settlement::Outcome;
  struct Case {
    rules::Settlement::Hand Player, Dealer;
    O Want;
  };
  const Case cases[] = {
      {{22, 3, false}, {22, 3, false}, O::Bust},  // a bust loses even against a busted dealer
      {{21, 2, true}, {21, 2, true}, O::Push},    // blackjack against blackjack
      {{21, 2, true}, {21, 3, false}, O::Win},    // blackjack beats a three-card 21
      {{21, 3, false}, {20, 2, false}, O::Win},
      {{21, 2, false}, {21, 2, true}, O::Lost},   // a split hand's two-card 21 loses to a dealer blackjack
      {{21, 2, false}, {21, 3, false}, O::Push},  // ... and pushes against a three-card 21
      {{18, 2, false}, {19, 2, false}, O::Lost},
      {{18, 2, false}, {23, 3, false}, O::Win},
      {{18, 2, false}, {18, 3, false}, O::Push},
      {{18, 2, false}, {17, 2, false}, O::Win},
  };
  for (const auto& c : cases)
    EXPECT_EQ(rules::Settlement::Judge(c.Player, c.Dealer), c.Want) << c.Player.Score << " vs " << c.Dealer.Score;
}

TEST(SettlementTest, PayoutRoundingHalvesToEven) {
  const std::pair<int64_t, int64_t> blackjack[] = {{1, 2}, {3, 4}, {5, 8}, {15, 22}, {25, 38}, {100, 150}};
  for (auto [stake, win] : blackjack) EXPECT_EQ(rules::Settlement::BlackjackWin(stake), win) << stake;
  const std::pair<int64_t, int64_t> insurance[] = {{25, 12}, {15, 8}, {1, 0}, {100, 50}};
  for (auto [stake, insured] : insurance) EXPECT_EQ(rules::Settlement::InsuranceStake(stake), insured) << stake;
  EXPECT_EQ(rules::Settlement::SurrenderLost(25), 12);
  EXPECT_EQ(rules::Settlement::SurrenderKept(25), 13);
}
