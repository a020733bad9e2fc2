#include "rules/DealerOdds.h"

#include <gtest/gtest.h>

namespace rules {
namespace {

ShoeCounts Shoe(std::initializer_list<std::pair<int, int>> value_counts) {
  ShoeCounts s;
  for (auto [value, count] : value_counts) s.Count[value - 1] = count;
  return s;
}

double Sum(const DealerTotals& d) {
  double s = 0;
  for (double p : d.P) s += p;
  return s;
}

TEST(DealerOdds, FinalsSumToOneForEveryUpCardAndRule) {
  for (bool h17 : {false, true}) {
    for (int decks : {1, 6}) {
      for (int up = 1; up <= 10; ++up) {
        ShoeCounts left = ShoeCounts::Fresh(decks);
        left.Remove(up);
        DealerTotals d = DealerOdds::For(h17).Finals(left, up);
        EXPECT_NEAR(Sum(d), 1.0, 1e-12) << "h17 " << h17 << " decks " << decks << " up " << up;
        EXPECT_NEAR(Sum(d.GivenNoBlackjack()), 1.0, 1e-12);
        bool can_blackjack = up == 1 || up == 10;
        EXPECT_EQ(d.Of(DealerFinal::Blackjack) > 0, can_blackjack) << up;
      }
    }
  }
}

// Tiny shoes worked out by hand, card by card.
TEST(DealerOdds, TinyShoesByHand) {
  // Up 6 over {T, T, 5}: hole T (2/3) makes 16 and draws T (bust) or 5 (21);
  // hole 5 (1/3) makes 11 and draws a T to 21.
  DealerTotals six = DealerOdds::For(false).Finals(Shoe({{10, 2}, {5, 1}}), 6);
  EXPECT_NEAR(six.Of(DealerFinal::T21), 2.0 / 3, 1e-12);
  EXPECT_NEAR(six.Of(DealerFinal::Bust), 1.0 / 3, 1e-12);

  // Ace up over {T, 6, 9}: hole T is a blackjack; hole 9 stands on soft 20;
  // hole 6 is soft 17, which stands, or under H17 draws T (hard 17) or 9 (16, then T: bust).
  ShoeCounts left = Shoe({{10, 1}, {6, 1}, {9, 1}});
  DealerTotals s17 = DealerOdds::For(false).Finals(left, 1);
  EXPECT_NEAR(s17.Of(DealerFinal::Blackjack), 1.0 / 3, 1e-12);
  EXPECT_NEAR(s17.Of(DealerFinal::T17), 1.0 / 3, 1e-12);
  EXPECT_NEAR(s17.Of(DealerFinal::T20), 1.0 / 3, 1e-12);
  DealerTotals h17 = DealerOdds::For(true).Finals(left, 1);
  EXPECT_NEAR(h17.Of(DealerFinal::Blackjack), 1.0 / 3, 1e-12);
  EXPECT_NEAR(h17.Of(DealerFinal::T17), 1.0 / 6, 1e-12);
  EXPECT_NEAR(h17.Of(DealerFinal::Bust), 1.0 / 6, 1e-12);
  EXPECT_NEAR(h17.Of(DealerFinal::T20), 1.0 / 3, 1e-12);
  DealerTotals given = h17.GivenNoBlackjack();
  EXPECT_NEAR(given.Of(DealerFinal::T20), 0.5, 1e-12);
  EXPECT_EQ(given.Of(DealerFinal::Blackjack), 0);
}

// Published figures for an infinite shoe are close to a fresh 8-deck shoe;
// the bust rate with a 6 up (S17) is about 42%, with a 2 about 35%.
TEST(DealerOdds, BustRatesOfAFreshShoeLookRight) {
  ShoeCounts left = ShoeCounts::Fresh(8);
  left.Remove(6);
  EXPECT_NEAR(DealerOdds::For(false).Finals(left, 6).Of(DealerFinal::Bust), 0.42, 0.01);
  left = ShoeCounts::Fresh(8);
  left.Remove(2);
  EXPECT_NEAR(DealerOdds::For(false).Finals(left, 2).Of(DealerFinal::Bust), 0.35, 0.01);
}

}  // namespace
}  // namespace rules
