// The table plays what the round decided: the chips show it, the page books it
// at the moments the player sees.
#include "chips/UserBetController.h"
#include "TableWorld.h"

TEST_F(TableWorld, AWinIsBookedWhenItsChipsLand) {
  struct Case {
    const char* Name;
    std::vector<Card> Cards;
    const char* Press;  // null: no press
    int64_t Win;
  };
  const Case cases[] = {
      {"a plain win", Ranks({10, 10, 13, 7}), "BtnStand", 100},
      {"a blackjack", Ranks({1, 9, 13, 8}), nullptr, 150},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Open();
    Stack(c.Cards);
    Deal();
    if (c.Press) Press(c.Press);
    RunToResult();
    Tombstone* ledger = Tombstone::Instance();
    UserBetController* win_stack = Me()->UserWinBetAction;
    ASSERT_NE(win_stack, nullptr);
    EXPECT_EQ(ledger->PendingChips("WinResult"), c.Win);
    EXPECT_EQ(Chips(), 1000) << "booked before the chips flew";
    ASSERT_FALSE(win_stack->BetItemList.empty()) << "no win chips on their way";
    // Pending for as long as a chip of the win is on its way, booked when they land.
    ASSERT_TRUE(Game().RunUntil(
        [&] {
          if (ledger->PendingChips("WinResult") != 0) {
            EXPECT_EQ(Chips(), 1000);
            return false;
          }
          return true;
        },
        5));
    EXPECT_TRUE(win_stack->BetItemList.empty()) << "booked while its chips still flew";
    EXPECT_EQ(Chips(), 1000 + c.Win);
  }
}
