// The guards of a round at the table: what a hand may do while its cards fly,
// what leaving, a new game and a restart charge and leave behind, the balance
// a deal needs, the rules fixed at the deal, and keys under panels.
#include "TableWorld.h"
#include "core/LanguageService.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Text.h"
#include "shell/SettingPanel.h"
#include "table/NewGamePanel.h"
#include "table/NoBetPanel.h"
#include "table/QuitPlayPanel.h"

namespace {
size_t CardsOfTheShoe(NewGamePage* page) {
  return page->initialCardsList.size() + page->washedCardsList.size() + page->CompleteCardsList.size() +
         page->MyPlayer->DealCardList.size() + page->SplitPlayer->DealCardList.size() +
         page->EnemyPlayer->DealCardList.size();
}
}  // namespace

TEST_F(TableWorld, SplitHandComesAliveWhenItsSecondCardLands) {
  Open();
  // 8 8 against 10 7: the main hand takes 3 and hits a 2 (Double is then off), the split hand takes 3.
  Stack(Ranks({8, 10, 8, 7, 3, 2, 3}));
  Deal();
  Press("BtnSplit");
  Press("BtnHit");
  Press("BtnStand");
  ASSERT_TRUE(Game().RunUntil([&] { return Split()->DealCardList.size() == 2; }, 5));
  ASSERT_TRUE(Split()->IsCardInFlight());
  EXPECT_FALSE(Game().CanPress("BtnHit")) << "the split hand's second card is still in the air";
  EXPECT_FALSE(Game().CanPress("BtnDouble"));
  if (Game().CanPress("BtnStand")) {
    Game().Press("BtnStand");
    EXPECT_FALSE(Split()->IsStand) << "a press while the card flies does not act on the hand";
  }
  ASSERT_TRUE(Game().RunUntil([&] { return !Split()->IsCardInFlight(); }, 2));
  Game().Frames(1);
  EXPECT_TRUE(Game().CanPress("BtnHit"));
  EXPECT_TRUE(Game().CanPress("BtnDouble")) << "Double follows the split hand's own two cards";
  Press("BtnDouble");
  RunToSettled();
  EXPECT_TRUE(Split()->IsDouble());
}

TEST_F(TableWorld, LeavingChargesOnlyWhatIsStillAtRisk) {
  struct Case {
    const char* Name;
    std::vector<Card> Cards;
    bool Surrender;
    bool Wash;             // the deck setting changes, so the deal washes first
    const char* Before;    // button pressed before the back key, or none
    bool SettleFirst;      // the round settles under the prompt before it is confirmed
    int64_t Want;
  };
  const Case cases[] = {
      {"blackjack decided before confirming", Ranks({1, 9, 13, 8}), false, false, nullptr, false, 1150},
      {"the round settled under the prompt", Ranks({1, 9, 13, 8}), false, false, nullptr, true, 1150},
      {"a stand settled under the prompt", Ranks({10, 10, 10, 7}), false, false, "BtnStand", true, 1100},
      {"surrendered", Ranks({10, 10, 6, 7}), true, false, "BtnSurrender", false, 950},
      {"during the wash: no card dealt", Ranks({10, 10, 6, 7}), false, true, nullptr, false, 1000},
      {"a hand still in play", Ranks({10, 10, 6, 7}), false, false, nullptr, false, 900},
  };
  for (const Case& c : cases) {
    TableOptions o;
    o.Surrender = c.Surrender;
    Open(o);
    Stack(c.Cards);
    if (c.Wash) {
      CommonSetting::Instance()->CardDeck = 6;
      ASSERT_TRUE(Game().Press("BtnDeal"));
      ASSERT_EQ(State(), GameState::WashCard);
    } else {
      Deal();
    }
    if (c.Before) Press(c.Before);
    Game().BackKey();
    Game().Frames(1);
    ASSERT_NE(QuitPlayPanel::Instance(), nullptr) << c.Name;
    eng::Node* title = QuitPlayPanel::Instance()->GetNode()->FindDeep("TitleText");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetComponent<eng::Text>()->GetText(), "Leave the Table?") << c.Name;
    if (c.SettleFirst) RunToSettled();
    ASSERT_TRUE(Game().Press("BtnQuit")) << c.Name;
    Game().Frames(2);
    EXPECT_EQ(Game().Screen(), "Menu") << c.Name;
    EXPECT_EQ(Chips(), c.Want) << c.Name;
  }
}

TEST_F(TableWorld, LeavingRightAfterAWinBooksIt) {
  Open();
  Stack(Ranks({10, 10, 10, 7}));
  Deal();
  Press("BtnStand");
  RunToResult();  // the win chips are still flying
  ASSERT_EQ(Chips(), 1000);
  Game().BackKey();
  Game().Frames(2);
  EXPECT_EQ(Game().Screen(), "Menu");
  EXPECT_EQ(Chips(), 1100);
}

TEST_F(TableWorld, BalanceShownNeverGoesBelowZero) {
  TableOptions o;
  o.Chips = 200;
  Open(o);
  // 5 5 split, the main hand doubles on 11: stakes of 300 on a balance of 200.
  Stack(Ranks({5, 10, 5, 7, 6, 10}));
  Deal();
  Press("BtnSplit");
  Press("BtnDouble");
  Game().Frames(2);
  EXPECT_EQ(Display(), 0);
}

TEST_F(TableWorld, NoRoundIsDealtOnAStakeTheBalanceDoesNotCover) {
  TableOptions o;
  o.Chips = 200;
  Open(o);
  // 8 8 split against 10 8: the main hand stands on 18 and pushes; the split hand doubles 11 and loses 200.
  Stack(Ranks({8, 10, 8, 8, 10, 3, 5}));
  Deal();
  Press("BtnSplit");
  Press("BtnStand");
  Press("BtnDouble");
  RunToSettled();
  ASSERT_TRUE(Me()->IsPush());
  ASSERT_EQ(Chips(), 0);
  ASSERT_EQ(Me()->BetAmount, 100) << "a pushed stake stays on the spot";
  const int32_t hands = PlayerData::Instance()->HandPlayList.empty() ? 0 : PlayerData::Instance()->HandPlayList[0];
  ASSERT_TRUE(Game().Press("BtnDeal"));
  Game().Seconds(2);
  EXPECT_NE(State(), GameState::Start);
  EXPECT_NE(State(), GameState::Playing);
  EXPECT_TRUE(Me()->DealCardList.empty());
  EXPECT_NE(NoBetPanel::Instance(), nullptr);
  EXPECT_EQ(PlayerData::Instance()->HandPlayList.empty() ? 0 : PlayerData::Instance()->HandPlayList[0], hands);
  EXPECT_EQ(Chips(), 0);
}

TEST_F(TableWorld, ClearDuringTheWashDealsNothing) {
  Open();
  CommonSetting::Instance()->CardDeck = 6;
  ASSERT_TRUE(Game().Press("BtnDeal"));
  ASSERT_EQ(State(), GameState::WashCard);
  ASSERT_TRUE(Game().Press("BtnClearBet"));
  Game().Seconds(3);
  EXPECT_EQ(State(), GameState::LevelClear);
  EXPECT_TRUE(Me()->DealCardList.empty());
  EXPECT_TRUE(Dealer()->DealCardList.empty());
  EXPECT_NE(NoBetPanel::Instance(), nullptr);
  EXPECT_EQ(CardsOfTheShoe(Page()), 312u) << "the wash itself still happened";
}

TEST_F(TableWorld, InsurancePaidBannerSaysSo) {
  TableOptions o;
  o.Insurance = true;
  Open(o);
  Stack(Ranks({10, 1, 9, 13}));
  Deal();
  Press("BtnYes");
  RunToSettled();
  ASSERT_EQ(Banner(), "InsuranceLost");
  EXPECT_EQ(Page()->GameOverItem->StatusText->GetText(), "Insurance Paid");
  EXPECT_EQ(Chips(), 950);
}

TEST_F(TableWorld, TheDealerKeepsTheSoftSeventeenRuleOfTheDeal) {
  Open();  // stands on soft 17
  // 18 against A 2; the dealer draws 4 to a soft 17, and would draw a 2 to 19 under the other rule.
  Stack(Ranks({10, 1, 8, 2, 4, 2}));
  Deal();
  CommonSetting::Instance()->IsS17StandNeeed = true;  // changed mid-round
  Press("BtnStand");
  RunToSettled();
  EXPECT_EQ(Dealer()->DealCardList.size(), 3u);
  EXPECT_TRUE(Me()->IsWin());
  EXPECT_EQ(Chips(), 1100);
}

// New Game and Restart in a round ask as leaving does and forfeit the stake once;
// between rounds they leave the table as at a fresh start of the room.
TEST_F(TableWorld, NewGameAndRestartDuringARoundAskAndForfeitOnce) {
  for (const char* button : {"BtnStartNewGame", "BtnRestart"}) {
    for (bool confirm : {false, true}) {
      Open();
      Stack(Ranks({5, 10, 6, 7, 2}));
      Deal();
      Press("BtnDouble");  // 5 6 2 against 17: the doubled stake is 200
      ASSERT_TRUE(Game().Press("BtnNewGame"));
      Game().Seconds(0.6f);
      ASSERT_TRUE(Game().Press(button));
      Game().Frames(2);
      ASSERT_NE(QuitPlayPanel::Instance(), nullptr) << button;
      // It asks about starting again, not about leaving the table.
      auto shown = [](const char* node) {
        eng::Node* n = QuitPlayPanel::Instance()->GetNode()->FindDeep(node);
        if (n && n->Find("Label")) n = n->Find("Label");
        auto* text = n ? n->GetComponent<eng::Text>() : nullptr;
        return text ? text->GetText() : std::string("<none>");
      };
      EXPECT_EQ(shown("TitleText"), "End This Round?") << button;
      EXPECT_EQ(shown("BtnQuit"), std::string(button) == "BtnRestart" ? "Restart" : "New Game");
      EXPECT_EQ(shown("BtnStay"), "Continue") << button;
      EXPECT_NE(State(), GameState::LevelClear) << button;
      EXPECT_EQ(Me()->BetAmount, 200) << button << ": a dealt stake is never changed";
      ASSERT_TRUE(Game().Press(confirm ? "BtnQuit" : "BtnStay"));
      ASSERT_TRUE(Game().RunToTableRest()) << button;
      if (confirm) {
        EXPECT_EQ(Chips(), 800) << button;
        EXPECT_EQ(State(), GameState::LevelClear) << button;
        EXPECT_TRUE(Me()->DealCardList.empty() && Dealer()->DealCardList.empty()) << button;
        EXPECT_EQ(Me()->BetAmount, 100) << button << ": the room's last bet, placed again";
      } else {
        EXPECT_EQ(State(), GameState::GameOver) << button << ": the round went on";
        EXPECT_EQ(Chips(), 800) << button;
        EXPECT_EQ(Me()->BetAmount, 100) << button;
      }
      EXPECT_EQ(CardsOfTheShoe(Page()), 208u) << button;
    }
  }
}

TEST_F(TableWorld, RestartOrNewGameBetweenRoundsClearsTheTable) {
  for (const char* button : {"BtnStartNewGame", "BtnRestart"}) {
    TableOptions o;
    o.Decks = 1;
    Open(o);
    Stack(Ranks({10, 10, 9, 7}));
    Deal();
    Press("BtnStand");
    RunToSettled();
    ASSERT_EQ(Chips(), 1100);
    ASSERT_TRUE(Game().Press("BtnNewGame"));
    Game().Seconds(0.6f);
    ASSERT_TRUE(Game().Press(button));
    Game().Seconds(1);
    EXPECT_EQ(QuitPlayPanel::Instance(), nullptr) << button << ": nothing at risk, nothing to ask";
    EXPECT_TRUE(Me()->DealCardList.empty() && Dealer()->DealCardList.empty()) << button;
    EXPECT_EQ(CardsOfTheShoe(Page()), 52u) << button;
    EXPECT_EQ(Page()->washedCardsList.size(), 52u) << button << ": a fresh shoe";
    EXPECT_FALSE(Page()->GameOverItem->Shown.has_value()) << button;
    // The next deal is a plain two-card hand.
    Stack(Ranks({8, 10, 8, 7}));
    Game().Seconds(2);
    Deal();
    EXPECT_EQ(Me()->DealCardList.size(), 2u) << button;
    EXPECT_EQ(Me()->Score, 16) << button;
    EXPECT_EQ(Chips(), 1100) << button;
  }
}

TEST_F(TableWorld, KeysActOnlyWhereAPressWould) {
  {  // S under the leave prompt.
    Open();
    Stack(Ranks({10, 10, 6, 7}));
    Deal();
    Game().BackKey();
    Game().Frames(1);
    ASSERT_NE(QuitPlayPanel::Instance(), nullptr);
    eng::Input::QueueKey(eng::Key::S, true);
    Game().Frames(2);
    EXPECT_FALSE(Me()->IsStand);
    eng::Input::QueueKey(eng::Key::H, true);
    Game().Frames(2);
    EXPECT_EQ(Me()->DealCardList.size(), 2u);
  }
  {  // Space under the settings panel.
    Open();
    ASSERT_TRUE(Game().Press("BtnSetting"));
    Game().Seconds(1);
    ASSERT_NE(SettingPanel::Instance(), nullptr);
    eng::Input::QueueKey(eng::Key::Space, true);
    Game().Frames(2);
    EXPECT_EQ(State(), GameState::LevelClear);
    EXPECT_TRUE(Me()->DealCardList.empty());
  }
}
