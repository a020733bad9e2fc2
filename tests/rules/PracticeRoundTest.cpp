// The practice table deals kept cards again, in order, for chips of its own.
#include "rules/PracticeRound.h"

#include <gtest/gtest.h>

#include <vector>

#include "rules/RoundRecord.h"

namespace {

using namespace rules;

Card C(Suit s, int n) { return Card{s, static_cast<uint8_t>(n)}; }

// 10,6 against a 9 with a 7 in the hole; then a 5 for a hit and a 3.
const std::vector<Card> kCards = {C(Suit::Spade, 10), C(Suit::Heart, 9),  C(Suit::Club, 6),
                                  C(Suit::Diamond, 7), C(Suit::Heart, 5), C(Suit::Club, 3)};

RuleSet Rules() {
  RuleSet r;
  r.Decks = 1;
  return r;
}

TEST(PracticeRoundTest, TheSamePlayGivesTheSameRound) {
  PracticeRound practice;
  ASSERT_TRUE(practice.Deal(Rules(), kCards, 100));
  const Round& round = practice.Table();
  ASSERT_EQ(round.Phase(), RoundPhase::Playing);
  EXPECT_EQ(round.Main().At(0), kCards[0]);
  EXPECT_EQ(round.Main().At(1), kCards[2]);
  EXPECT_EQ(round.Dealer().At(0), kCards[1]);
  EXPECT_FALSE(round.HoleRevealed());
  ASSERT_TRUE(practice.Hit());  // 21 with the 5: stands by itself
  ASSERT_EQ(round.Phase(), RoundPhase::Over);
  const std::vector<Card> first = DealtOrder(round);
  const int64_t won = practice.Balance();
  EXPECT_EQ(won, PracticeRound::PracticeChips + 100);

  ASSERT_TRUE(practice.DealAgain());
  ASSERT_TRUE(practice.Hit());
  EXPECT_EQ(DealtOrder(practice.Table()), first);
  EXPECT_EQ(practice.Balance(), won);
  EXPECT_EQ(std::vector<Card>(first.begin(), first.begin() + 6), kCards);

  // Another play draws on into the same rest of the shoe every time.
  ASSERT_TRUE(practice.DealAgain());
  ASSERT_TRUE(practice.Stand());
  const std::vector<Card> stood = DealtOrder(practice.Table());
  ASSERT_TRUE(practice.DealAgain());
  ASSERT_TRUE(practice.Stand());
  EXPECT_EQ(DealtOrder(practice.Table()), stood);
  // Dealing again in the middle of a round starts it afresh.
  ASSERT_TRUE(practice.DealAgain());
  ASSERT_TRUE(practice.DealAgain());
  EXPECT_EQ(practice.Table().Phase(), RoundPhase::Playing);
}

TEST(PracticeRoundTest, CardsTheShoeCannotHoldAreRefused) {
  PracticeRound practice;
  std::vector<Card> twice = kCards;
  twice.push_back(kCards[0]);  // a second ten of spades in one deck
  EXPECT_FALSE(practice.Deal(Rules(), twice, 100));
  EXPECT_FALSE(practice.Dealt());
  EXPECT_EQ(practice.Balance(), PracticeRound::PracticeChips);
  RuleSet two = Rules();
  two.Decks = 2;
  EXPECT_TRUE(practice.Deal(two, twice, 100)) << "two decks hold two of each";
  EXPECT_FALSE(practice.Deal(Rules(), kCards, PracticeRound::PracticeChips + 1)) << "more than the practice chips";
  EXPECT_FALSE(practice.Deal(Rules(), std::vector<Card>(kCards.begin(), kCards.begin() + 3), 100));
}

}  // namespace
