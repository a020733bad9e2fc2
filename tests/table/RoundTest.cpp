// Whole rounds at the table, headless, with chosen cards on top of the shoe:
// what the table of one-hand rounds does not show (prompts, split pairs,
// the moment a hand is settled).
#include "table/GameOverItem.h"
#include "platform/Button.h"
#include "platform/Text.h"
#include "table/InsurancePanel.h"
#include "table/MaxBetPanel.h"
#include "TableWorld.h"

TEST_F(TableWorld, DealerBlackjackWithoutInsuranceSettlesAtOnce) {
  Open();
  // The player holds 10 and 9, the dealer an ace up with a king in the hole.
  Stack({{Suit::Spade, 10}, {Suit::Heart, 1}, {Suit::Club, 9}, {Suit::Diamond, 13}});
  Deal();
  // The first frame after the deal stands and judges the hand: the player never acts.
  EXPECT_TRUE(Me()->IsResult);
  EXPECT_TRUE(Me()->IsLost());
  EXPECT_FALSE(Game().CanPress("BtnHit"));
  RunToSettled();
  EXPECT_EQ(Banner(), "Lost");
  EXPECT_EQ(Chips(), 900);
  // Two cards, as the blackjack ends the round before the dealer draws.
  EXPECT_EQ(Dealer()->DealCardList.size(), 2u);
}

TEST_F(TableWorld, InsuranceAgainstDealerBlackjackPaysOneToOne) {
  TableOptions o;
  o.Insurance = true;
  Open(o);
  Stack({{Suit::Spade, 10}, {Suit::Heart, 1}, {Suit::Club, 9}, {Suit::Diamond, 13}});
  Deal();
  // Deal comes back with the question still open, so the test has to answer it before the round
  // can go on.
  ASSERT_NE(InsurancePanel::Instance(), nullptr);
  EXPECT_EQ(InsurancePanel::Instance()->TitleText->GetText(), "Insurance");
  EXPECT_FALSE(Game().CanPress("BtnHit")) << "the playing buttons hide while the question is open";
  Press("BtnYes");
  RunToSettled();
  EXPECT_EQ(Banner(), "InsuranceLost");
  // The insurance stake is half the bet, 50, and wins 50; the hand itself loses its 100, which
  // leaves 950.
  EXPECT_EQ(Chips(), 1000 + 50 - 100);
}

TEST_F(TableWorld, EvenMoneyWithAndWithoutDealerBlackjack) {
  struct Case {
    int32_t Hole;
    int64_t Want;
  };
  // Dealer blackjack: the insurance pays and the hands push; else the insurance is lost and 3:2 is paid.
  for (Case c : {Case{13, 1050}, Case{5, 1000 - 50 + 150}}) {
    TableOptions o;
    o.Insurance = true;
    Open(o);
    // A hole card of 13 completes the dealer's blackjack; a 5 leaves ace and 5.
    Stack({{Suit::Spade, 1}, {Suit::Heart, 1}, {Suit::Club, 13}, {Suit::Diamond, c.Hole}, {Suit::Diamond, 10}});
    Deal();
    ASSERT_NE(InsurancePanel::Instance(), nullptr);
    // The title follows from the player's own ace and king, so it is the same for both hole cards
    // and does not give the dealer's away.
    EXPECT_EQ(InsurancePanel::Instance()->TitleText->GetText(), "Even Money");
    Press("BtnYes");
    RunToSettled();
    EXPECT_EQ(Chips(), c.Want) << "hole card " << c.Hole;
  }
}

TEST_F(TableWorld, SplitAcesTakeOneCardEachAndTwentyOneIsNoBlackjack) {
  Open();
  Stack({{Suit::Spade, 1}, {Suit::Heart, 10}, {Suit::Club, 1}, {Suit::Diamond, 7}, {Suit::Spade, 13},
         {Suit::Heart, 12}});
  Deal();
  // Read after the deal, so the comparison at the end covers the split and the settling alone.
  const int32_t player_bj_before = PlayerData::Instance()->PlayerBjList[0];
  Press("BtnSplit");
  // No press after the split: each ace gets its one card, a king and a queen here, and both hands
  // finish by themselves.
  RunToSettled();
  ASSERT_EQ(Me()->DealCardList.size(), 2u);
  ASSERT_EQ(Split()->DealCardList.size(), 2u);
  EXPECT_EQ(Me()->Score, 21);
  EXPECT_FALSE(Me()->IsBlackjack());
  EXPECT_FALSE(Split()->IsBlackjack());
  EXPECT_TRUE(Me()->IsWin() && Split()->IsWin());
  // At 3 to 2 the two hands would bring 300 and the balance would be 1300.
  EXPECT_EQ(Chips(), 1200) << "each 21 is paid one to one";
  EXPECT_EQ(PlayerData::Instance()->PlayerBjList[0], player_bj_before);
}

TEST_F(TableWorld, SplitWithADoubleOnEachHand) {
  Open();
  // 8,8 against 10,6; main gets 3 then doubles on 10; split gets 2 then doubles on 9; dealer busts with 10.
  Stack({{Suit::Spade, 8}, {Suit::Heart, 10}, {Suit::Club, 8}, {Suit::Diamond, 6}, {Suit::Spade, 3},
         {Suit::Heart, 13}, {Suit::Club, 2}, {Suit::Diamond, 9}, {Suit::Spade, 10}});
  Deal();
  Press("BtnSplit");
  // The same button serves both hands: the first press doubles the main hand, which ends its turn,
  // and the second doubles the split hand.
  Press("BtnDouble");
  Press("BtnDouble");
  ASSERT_TRUE(Game().RunUntil([&] { return Split()->IsDouble(); }, 5));
  EXPECT_EQ(UserChipsController::Instance()->totalBet, 400) << "the display holds back four stakes";
  // The shown balance gets 40 frames to reach its new value before it is read.
  Game().Frames(40);
  EXPECT_EQ(Display(), 1000 - 400);
  RunToSettled();
  EXPECT_TRUE(Me()->IsWin() && Split()->IsWin());
  // Both doubled stakes of 200 win one to one: 1000 + 400.
  EXPECT_EQ(Chips(), 1400);
}

TEST_F(TableWorld, DoubledWinAndLossRestoreThePreDoubleStake) {
  // Starting from 6 and 5, a 10 makes 21 against 17 and wins 200; a 2 makes 13 against 18 and
  // loses 200.
  struct Case {
    int32_t DoubleCard;
    int32_t DealerHole;
    int64_t Want;
  };
  for (Case c : {Case{10, 7, 1200}, Case{2, 8, 800}}) {
    Open();
    // Cleared first, so a 100 found at the end must have been written by this round.
    PlayerData::Instance()->LastBetAmount = 0;
    Stack({{Suit::Spade, 6}, {Suit::Heart, 10}, {Suit::Club, 5}, {Suit::Diamond, c.DealerHole},
           {Suit::Spade, c.DoubleCard}});
    Deal();
    Press("BtnDouble");
    RunToSettled();
    EXPECT_EQ(Chips(), c.Want);
    EXPECT_EQ(Me()->BetAmount, 100);
    EXPECT_EQ(PlayerData::Instance()->LastBetAmount, c.Want > 1000 ? 100 : 0)
        << "LastBetAmount records the stake before the double, and only on a win";
  }
}

TEST_F(TableWorld, ChipOverTheMaximumIsRefused) {
  TableOptions o;
  o.Chips = 5000;
  o.LastBet = 1000;  // the room's maximum
  Open(o);
  ASSERT_EQ(Me()->BetAmount, 1000);
  // The chip can still be pressed at the maximum; the refusal shows as a panel and an unchanged
  // stake.
  ASSERT_TRUE(Game().Press("BetItemBtn0"));
  EXPECT_NE(MaxBetPanel::Instance(), nullptr);
  EXPECT_EQ(Me()->BetAmount, 1000);
  EXPECT_FALSE(Page()->BtnDoubleBet->Interactable());
  Game().Frames(2);
  ASSERT_TRUE(Game().Press("BtnOk"));
  Game().Frames(2);
  EXPECT_EQ(MaxBetPanel::Instance(), nullptr);
}
