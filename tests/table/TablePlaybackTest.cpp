// The table plays what the round decided: the chips show it, the page books it
// at the moments the player sees.
#include <algorithm>
#include <functional>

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

namespace {
rules::Card Shown(const PokerCard* view) {
  return {static_cast<rules::Suit>(static_cast<int32_t>(view->CardSuit)), static_cast<uint8_t>(view->CardNumber)};
}
}  // namespace

TEST_F(TableWorld, EveryCardOnTheTableIsOneTheRoundDealtToThatSeat) {
  struct Case {
    const char* Name;
    std::vector<Card> Cards;
    std::vector<const char*> Presses;
  };
  const Case cases[] = {
      {"the dealer draws to 17", Ranks({10, 10, 2, 6, 5, 2}), {"BtnStand"}},
      {"a double", Ranks({6, 10, 5, 6, 10, 3}), {"BtnDouble"}},
      {"a split pair", Ranks({8, 10, 8, 7, 10, 3, 9}), {"BtnSplit", "BtnStand", "BtnStand"}},
      {"a bust leaves the dealer's hand as dealt", Ranks({10, 10, 6, 6, 12}), {"BtnHit"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Open();
    Stack(c.Cards);
    Deal();
    // The hole card came face down, as the round dealt it.
    ASSERT_EQ(Dealer()->DealCardList.size(), 2u);
    EXPECT_TRUE(Dealer()->DealCardList[1]->IsBack());
    for (const char* button : c.Presses) Press(button);
    RunToResult();
    const rules::Round& round = Page()->TableRound;
    const std::pair<Player*, rules::Seat> seats[] = {
        {Me(), rules::Seat::Main}, {Split(), rules::Seat::Split}, {Dealer(), rules::Seat::Dealer}};
    for (const auto& [seat, where] : seats) {
      const auto cards = round.Of(where).Cards();
      ASSERT_EQ(seat->DealCardList.size(), cards.size()) << "seat " << seat->Id;
      for (size_t i = 0; i < cards.size(); ++i)
        EXPECT_EQ(Shown(seat->DealCardList[i]), cards[i]) << "seat " << seat->Id << " card " << i;
    }
  }
}

TEST_F(TableWorld, ACardTheRoundDidNotDealIsNotPlayed) {
  Open();
  Stack(Ranks({10, 10, 7, 7}));
  Deal();
  ASSERT_FALSE(Page()->CardDealtWaiting(Dealer()));
  const size_t shoe = Page()->washedCardsList.size();
  Page()->PlayCardDealt(Dealer());
  EXPECT_TRUE(log_.Contains("a card the round did not deal"));
  EXPECT_EQ(Dealer()->DealCardList.size(), 2u);
  EXPECT_EQ(Page()->washedCardsList.size(), shoe);
  log_.Clear();  // reported on purpose
}

TEST_F(TableWorld, ResultsShowInTheOrderTheRoundSettledThem) {
  struct Case {
    const char* Name;
    std::vector<Card> Cards;  // 8,8 against the dealer, then the split's cards
    const char* OnMain;          // the main hand's press after the split
    std::vector<int32_t> Order;  // seat ids in the order their results show
  };
  const Case cases[] = {
      // Both stand: the dealer's play settles the split hand first.
      {"both stand", Ranks({8, 10, 8, 7, 10, 3, 9}), "BtnStand",
       {Player::SplitPlayerId, Player::MyPlayerId}},
      // The main hand busts at once, long before the split hand is judged.
      {"the main hand busts", Ranks({8, 10, 8, 7, 6, 10, 3}), "BtnHit",
       {Player::MyPlayerId, Player::SplitPlayerId}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Open();
    Stack(c.Cards);
    Deal();
    std::vector<int32_t> order;
    bool dealer_done_first = true;
    auto watch = [&] {
      for (Player* seat : {Me(), Split()}) {
        if (!seat->IsResult || std::find(order.begin(), order.end(), seat->Id) != order.end()) continue;
        order.push_back(seat->Id);
        // A hand that did not bust waits for the dealer's play.
        if (!seat->IsBust() && !Page()->IsDealerOperateComplete) dealer_done_first = false;
      }
      return State() == GameState::GameOver;
    };
    auto press = [&](const char* button, Player* hand) {
      ASSERT_TRUE(Game().RunUntil(
          [&] { return watch(), hand->DealCardList.size() == 2 && !hand->IsCardInFlight() && Game().CanPress(button); },
          6))
          << button;
      ASSERT_TRUE(Game().Press(button));
    };
    press("BtnSplit", Me());
    press(c.OnMain, Me());
    ASSERT_TRUE(Game().RunUntil([&] { return watch(), Me()->IsOperateComplete; }, 6));
    press("BtnStand", Split());
    ASSERT_TRUE(Game().RunUntil(watch, 15));
    EXPECT_EQ(order, c.Order);
    EXPECT_TRUE(dealer_done_first);
  }
}

// The check that runs every frame catches a seat that shows what the round did not decide.
TEST_F(TableWorld, TheTableCheckReportsASeatAheadOfTheRound) {
  struct Case {
    const char* Name;
    const char* Report;
    std::function<void(Player* me, Player* split)> Break, Mend;
  };
  const Case cases[] = {
      {"a result before the round settled", "a seat shows a result the round has not settled",
       [](Player* me, Player*) { me->IsResult = true; }, [](Player* me, Player*) { me->IsResult = false; }},
      {"a turn ended before the round ended it", "a seat ends a turn the round has not ended",
       [](Player* me, Player*) { me->IsOperateComplete = true; },
       [](Player* me, Player*) { me->IsOperateComplete = false; }},
      {"a split seat card the round did not split", "the split seat's cards do not follow the round's split",
       [](Player*, Player* split) { split->DealCardList[0]->CardNumber = 9; },
       [](Player*, Player* split) { split->DealCardList[0]->CardNumber = 8; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Open();
    Stack(Ranks({8, 10, 8, 7, 10, 3, 9}));
    Deal();
    Press("BtnSplit");
    ASSERT_TRUE(Game().RunUntil([&] { return Game().CanPress("BtnStand"); }, 5));
    Game().Frames(1);
    ASSERT_FALSE(log_.Contains("round flags set"));
    c.Break(Me(), Split());
    Game().Frames(1);
    EXPECT_TRUE(log_.Contains(c.Report));
    c.Mend(Me(), Split());
    log_.Clear();  // reported on purpose
    Game().Frames(1);
    EXPECT_FALSE(log_.Contains("round flags set"));
  }
}

TEST_F(TableWorld, TheTableComesToRestWhenNothingOfTheRoundIsLeftToPlay) {
  struct Case {
    const char* Name;
    std::vector<Card> Cards;
    const char* Press;
    int64_t Balance;
  };
  const Case cases[] = {
      {"a win", Ranks({10, 10, 13, 7}), "BtnStand", 1100},
      {"a doubled win: its chips slide back under the row", Ranks({6, 10, 5, 7, 10}), "BtnDouble", 1200},
      {"a loss: the stake is placed again", Ranks({10, 10, 7, 9}), "BtnStand", 900},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Open();
    EXPECT_TRUE(Game().TableAtRest()) << "the opening bet has landed";
    Stack(c.Cards);
    Deal();
    EXPECT_FALSE(Game().TableAtRest());
    Press(c.Press);
    RunToResult();
    EXPECT_FALSE(Game().TableAtRest()) << "the result's chips are still to fly";
    ASSERT_TRUE(Game().RunToTableRest());
    EXPECT_EQ(Chips(), c.Balance);
    EXPECT_EQ(Tombstone::Instance()->PendingChips("WinResult"), 0);
    EXPECT_TRUE(Game().CanPress("BtnDeal"));
    for (Player* seat : {Me(), Split(), Dealer()}) EXPECT_FALSE(seat->IsCardInFlight());
    // At rest it stays so: nothing comes back to move.
    for (int i = 0; i < 120; ++i) {
      Game().Frames(1);
      ASSERT_TRUE(Game().TableAtRest()) << "moved again after " << i << " frames";
    }
  }
}

// The round ends the hand in its deal when the dealer has a blackjack; the
// table ends the turn at the blackjack step, after the deal's countdown, and
// the soft total shows until then.
TEST_F(TableWorld, WithADealerBlackjackTheTurnEndsAtTheBlackjackStep) {
  Open();
  Stack(Ranks({1, 10, 8, 1}));  // A 8 against a ten and a hidden ace
  ASSERT_TRUE(Game().Press("BtnDeal"));
  int landed_frames = 0;
  ASSERT_TRUE(Game().RunUntil(
      [&] {
        if (!Page()->dealCarding) return true;
        if (Me()->DealCardList.size() == 2 && !Me()->IsCardInFlight()) {
          ++landed_frames;
          EXPECT_EQ(Me()->ScoreText->GetText(), "9/19");
          EXPECT_FALSE(Me()->IsStand);
        }
        return false;
      },
      3));
  EXPECT_GT(landed_frames, 10) << "the cards landed well before the countdown ended";
  EXPECT_TRUE(Me()->IsStand);
  EXPECT_EQ(Me()->ScoreText->GetText(), "19");
  RunToResult();
  EXPECT_EQ(Banner(), "Lost");
}
