// A hand whose play is decided takes no more cards, and the chip buttons
// follow the balance once a win has been booked.
#include "platform/Button.h"
#include "platform/Image.h"
#include "TableWorld.h"

namespace {

TEST_F(TableWorld, AFinishedHandTakesNoMoreActions) {
  struct Case {
    const char* Name;
    std::vector<Card> Shoe;
    const char* Action;  // what ends the hand's play
  };
  const Case cases[] = {
      // 10 + 6 against a dealer 9 surrenders.
      {"surrender", Ranks({10, 9, 6, 7}), "BtnSurrender"},
      // 10 + 6 hits a ten and busts.
      {"bust", Ranks({10, 9, 6, 7, 10}), "BtnHit"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TableOptions o;
    o.Surrender = true;
    Open(o);
    Stack(c.Shoe);
    Deal();
    Press(c.Action);
    // The moment the hand's play is decided (bust: its card has landed), a
    // quick press of any action must not reach it or the unused split seat.
    ASSERT_TRUE(Game().RunUntil([&] { return Me()->IsStand || Me()->IsOperateComplete; }, 3));
    const size_t cards = Me()->DealCardList.size();
    for (int index : {1, 2, 3, 4, 5}) Page()->OnPlayingStatusClick(index);
    Game().Frames(1);
    EXPECT_EQ(Me()->DealCardList.size(), cards);
    EXPECT_TRUE(Split()->DealCardList.empty());
    EXPECT_FALSE(Game().CanPress("BtnHit"));
    RunToSettled();
    EXPECT_TRUE(Split()->DealCardList.empty());
  }
}

TEST_F(TableWorld, ChipButtonsFollowTheBalanceOnceAWinLands) {
  TableOptions o;
  o.Chips = 550;  // with the bet of 100 on the spot, the 500 chip is out of reach
  Open(o);
  // A chip the balance does not cover is dimmed; a press on it only says so.
  auto lit = [&] {
    eng::Node* face = Page()->BetItemBtn[4]->GetNode()->Find("Image");
    return face && face->GetComponent<eng::Image>()->GetColor() == eng::Color::White();
  };
  Game().Frames(1);
  EXPECT_FALSE(lit());
  Stack(Ranks({10, 10, 9, 7}));  // 19 against 17 wins 100
  Deal();
  Press("BtnStand");
  RunToSettled();
  ASSERT_EQ(Chips(), 650);
  EXPECT_TRUE(Game().RunUntil(lit, 2)) << "650 - 100 covers the 500 chip";
}

}  // namespace
