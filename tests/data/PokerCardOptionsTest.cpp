/*
 * Checks the underscore-separated text form of a card in both directions. Writing gives one fixed
 * spelling, while reading also takes suit names and any case for booleans, and throws on the rest.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "data/PokerCardOptions.h"

namespace {

TEST(PokerCardOptions, TextFormPutsIsbackBeforeThePosition) {
  PokerCardOptions card;
  card.Id = 7;
  card.CardSuit = Suit::Spade;
  card.CardNumber = 1;
  card.CardColumn = -2;
  card.CardPosition = eng::Vec3(-201, 126, 0);
  card.Isback = true;
  // Nine parts: id, suit as a number, card number, column, Isback, x, y, z and IsTemp. Whole
  // coordinates are written without decimals.
  EXPECT_EQ(card.ToString(), "7_2_1_-2_True_-201_126_0_False");
  card.CardPosition.x = 12.5f;
  card.IsTemp = true;
  EXPECT_EQ(PokerCardOptions::StringToPokerCard(card.ToString()), card);
}

TEST(PokerCardOptions, ReadsNumbersOrNamesAndAnyLetterCase) {
  PokerCardOptions a = PokerCardOptions::StringToPokerCard("7_2_1_-2_True_-201_126_0_False");
  PokerCardOptions b = PokerCardOptions::StringToPokerCard("7_Spade_1_-2_true_-201_126_0_false");
  // Parts after the ninth are ignored.
  PokerCardOptions c = PokerCardOptions::StringToPokerCard("7_2_1_-2_TRUE_-201_126_0_False_extra_parts");
  EXPECT_EQ(a, b);
  EXPECT_EQ(a, c);
  EXPECT_EQ(a.Id, 7);
  EXPECT_EQ(a.CardSuit, Suit::Spade);
  EXPECT_EQ(a.CardNumber, 1);
  EXPECT_EQ(a.CardColumn, -2);
  EXPECT_TRUE(a.Isback);
  EXPECT_FALSE(a.IsTemp);
  EXPECT_EQ(a.CardPosition, eng::Vec3(-201, 126, 0));
}

// The cases include a missing ninth part, a suit number out of range, a decimal comma and an empty
// suit.
TEST(PokerCardOptions, MalformedTextsThrow) {
  for (const char* text : {"7_2_1_-2_True_-201_126_0", "x_2_1_-2_True_-201_126_0_False", "7_Joker_1_-2_True_0_0_0_False",
                           "7_4_1_-2_True_0_0_0_False", "7_2_1_-2_maybe_0_0_0_False", "7_2_1_-2_True_0_1,5_0_False",
                           "7__1_-2_True_0_0_0_False", ""}) {
    EXPECT_THROW(PokerCardOptions::StringToPokerCard(text), std::invalid_argument) << text;
  }
}

}  // namespace
