#include "rules/DealerOdds.h"

#include <gtest/gtest.h>

#include <vector>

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

namespace rules {
namespace {

// The dealer drawn card by card from the shoe, each draw weighted by what is
// left: the definition the tree's sets with their orders must agree with.
void DrawByCard(ShoeCounts& left, int hard, bool ace, int cards, bool h17, double p, DealerTotals& out) {
  const int best = ace && hard + 10 <= 21 ? hard + 10 : hard;
  if (hard > 21) {
    out.P[static_cast<size_t>(DealerFinal::Bust)] += p;
    return;
  }
  if (cards == 2 && best == 21) {
    out.P[static_cast<size_t>(DealerFinal::Blackjack)] += p;
    return;
  }
  if (h17 ? (hard >= 17 || best >= 18) : best >= 17) {
    out.P[static_cast<size_t>(best - 17)] += p;
    return;
  }
  const int n = left.Total();
  for (int v = 1; v <= 10; ++v) {
    const int k = left.Of(v);
    if (k == 0) continue;
    --left.Count[static_cast<size_t>(v - 1)];
    DrawByCard(left, hard + v, ace || v == 1, cards + 1, h17, p * k / n, out);
    ++left.Count[static_cast<size_t>(v - 1)];
  }
}

// Shoes of one deck with a few cards gone, different in every lane of a batch.
std::vector<ShoeCounts> MixedShoes(size_t n) {
  std::vector<ShoeCounts> shoes;
  for (size_t i = 0; i < n; ++i) {
    ShoeCounts s = ShoeCounts::Fresh(1 + static_cast<int>(i % 3));
    for (size_t k = 0; k < i % 7; ++k) s.Remove(1 + static_cast<int>((i * 7 + k * 3) % 10));
    shoes.push_back(s);
  }
  return shoes;
}

TEST(DealerOdds, BatchedFinalsAreEachShoesOwnAndTheCardByCardDraw) {
  for (bool h17 : {false, true}) {
    const DealerOdds& odds = DealerOdds::For(h17);
    for (int up = 1; up <= 10; ++up) {
      for (size_t n : {size_t{1}, size_t{5}, DealerOdds::Batch}) {
        std::vector<ShoeCounts> shoes = MixedShoes(n);
        std::vector<DealerTotals> batch(n);
        odds.FinalsBatch(shoes, up, batch);
        for (size_t i = 0; i < n; ++i) {
          const DealerTotals alone = odds.Finals(shoes[i], up);
          // Bit for bit: a shoe's numbers never depend on its lane or its neighbours.
          ASSERT_EQ(batch[i].P, alone.P) << "up " << up << " lane " << i << " of " << n;
          if (i < 3) {
            DealerTotals by_card;
            DrawByCard(shoes[i], up, up == 1, 1, h17, 1.0, by_card);
            for (size_t r = 0; r < by_card.P.size(); ++r)
              EXPECT_NEAR(alone.P[r], by_card.P[r], 1e-13) << "up " << up << " result " << r << " h17 " << h17;
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace rules
