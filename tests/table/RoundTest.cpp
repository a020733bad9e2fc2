// Whole rounds at the table, headless, with chosen cards on top of the shoe.
#include "table/GameOverItem.h"
#include "TableWorld.h"

TEST_F(TableWorld, StandOnTwentyAgainstDealerSeventeenWins) {
  Open();
  Stack({{Suit::Spade, 10}, {Suit::Heart, 10}, {Suit::Club, 13}, {Suit::Diamond, 7}});
  Deal();
  EXPECT_EQ(State(), GameState::Playing);
  EXPECT_EQ(Me()->Score, 20);
  Press("BtnStand");
  RunToSettled();
  EXPECT_TRUE(Me()->IsWin);
  EXPECT_EQ(Chips(), 1100);
  EXPECT_EQ(Me()->BetAmount, 100) << "a winning bet stays on the spot";
}
