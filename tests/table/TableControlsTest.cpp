// The shoe at the deal, the controls' states, gestures, keys, leaving the table
// and the timings of the round.
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Time.h"
#include "shell/SettingPanel.h"
#include "table/HandDragGuidePanel.h"
#include "table/NewGamePanel.h"
#include "table/QuitPlayPanel.h"
#include "table/WashCardElement.h"
#include "TableWorld.h"

namespace {
// Moves `n` cards from the shoe to the discard pile, keeping every card in one list.
void Burn(NewGamePage* page, size_t n) {
  page->BurnCards(n);
}
// A card belongs to one of these five lists at a time, so the sum must equal 52 per deck whatever
// the phase. A lost or doubly listed card changes it.
size_t CardsOnTable(NewGamePage* page) {
  return page->washedCardsList.size() + page->CompleteCardsList.size() + page->MyPlayer->DealCardList.size() +
         page->SplitPlayer->DealCardList.size() + page->EnemyPlayer->DealCardList.size();
}
// Visible and Live accept a null button and report false. A greyed button is Visible but not Live,
// which is the difference the state tests rely on.
bool Visible(eng::Button* b) { return b && b->GetNode()->ActiveInHierarchy(); }
bool Live(eng::Button* b) { return Visible(b) && b->Interactable(); }
}  // namespace

// Pins both sides of the one-deck limit: burning 25 cards leaves 27 and the round starts, burning
// 26 leaves 26 and the shoe is washed first. The card total must stay 52 on both paths.
TEST_F(TableWorld, OneDeckDealsWithTwentySevenLeftAndWashesWithTwentySix) {
  struct Case {
    size_t Left;
    GameState After;
  };
  for (Case c : {Case{27, GameState::Start}, Case{26, GameState::WashCard}}) {
    TableOptions o;
    o.Decks = 1;
    Open(o);
    ASSERT_EQ(Page()->washedCardsList.size(), 52u);
    Burn(Page(), 52 - c.Left);
    ASSERT_TRUE(Game().Press("BtnDeal"));
    EXPECT_EQ(State(), c.After) << c.Left << " cards left";
    if (c.After == GameState::WashCard) {
      EXPECT_TRUE(Page()->WashCardElement->IsShowing());
      EXPECT_EQ(SoundCount("shuffle"), 1);
      // The wash runs on its own and then deals by itself, with no second press of Deal.
      ASSERT_TRUE(Game().RunUntil([&] { return State() == GameState::Start; }, 2));
      EXPECT_EQ(Page()->washedCardsList.size(), 48u) << "all 52 cards rewashed, four dealt";
      EXPECT_TRUE(Page()->CompleteCardsList.empty());
    } else {
      // The four opening cards leave the shoe at the press, before they have landed: 27 becomes
      // 23.
      EXPECT_EQ(Page()->washedCardsList.size(), c.Left - 4);
    }
    EXPECT_EQ(CardsOnTable(Page()), 52u);
  }
}

// The table opens with four decks, 208 cards. A changed deck setting has to force a wash at the
// next deal even though the shoe is far from used up, and the new shoe must replace the old one
// completely.
TEST_F(TableWorld, DeckSettingChangedBetweenRoundsWashesIntoANewShoe) {
  Open();
  Stack({{Suit::Spade, 10}, {Suit::Heart, 10}, {Suit::Club, 9}, {Suit::Diamond, 8}});
  Deal();
  Press("BtnStand");
  RunToSettled();
  ASSERT_EQ(CardsOnTable(Page()), 208u);
  CommonSetting::Instance()->CardDeck = 2;
  Press("BtnDeal");
  EXPECT_EQ(State(), GameState::WashCard) << "a nearly full shoe of the old size still washes";
  ASSERT_TRUE(Game().RunUntil([&] { return State() == GameState::Start; }, 2));
  // GameData holds the size the table plays with; it has taken over the setting by the end of the
  // wash.
  EXPECT_EQ(GameData::Instance()->CardDeck, 2);
  EXPECT_EQ(CardsOnTable(Page()), 104u);
  Game().Frames(2);  // the old shoe's cards are gone at the end of the frame
  std::vector<PokerCard*> alive;
  // Counts the card components under the page instead of the lists, so old cards dropped from the
  // lists but still in the node tree would be found.
  Page()->GetNode()->GetComponentsInChildren<PokerCard>(alive, true);
  EXPECT_EQ(alive.size(), 104u);
}

// Each block opens the table afresh, so its options, balance and stacked cards do not depend on
// the block before it.
TEST_F(TableWorld, ButtonStatesOfTheEdgeCases) {
  {  // Surrender option off: never visible.
    Open();
    Stack({{Suit::Spade, 10}, {Suit::Heart, 10}, {Suit::Club, 6}, {Suit::Diamond, 7}});
    Deal();
    EXPECT_FALSE(Visible(Page()->BtnSurrender));
    EXPECT_TRUE(Live(Page()->BtnDouble));
  }
  {  // Dealer shows an ace: Surrender visible but disabled; insurance off, so no panel.
    TableOptions o;
    o.Surrender = true;
    Open(o);
    // Stacked cards go player, dealer, player, dealer. The second one is the dealer's open card,
    // here the ace.
    Stack({{Suit::Spade, 10}, {Suit::Heart, 1}, {Suit::Club, 6}, {Suit::Diamond, 7}});
    Deal();
    EXPECT_TRUE(Visible(Page()->BtnSurrender));
    EXPECT_FALSE(Page()->BtnSurrender->Interactable());
  }
  {  // After a hit: Surrender and Double off, Hit off until the card lands.
    TableOptions o;
    o.Surrender = true;
    Open(o);
    // The hit makes 5 + 3 + 2 = 10, so the hand stays open and Hit has to come back once the card
    // is down.
    Stack({{Suit::Spade, 5}, {Suit::Heart, 10}, {Suit::Club, 3}, {Suit::Diamond, 7}, {Suit::Spade, 2}});
    Deal();
    EXPECT_TRUE(Live(Page()->BtnSurrender));
    ASSERT_TRUE(Game().Press("BtnHit"));
    EXPECT_FALSE(Page()->BtnHit->Interactable());
    Game().Seconds(0.4f);
    EXPECT_TRUE(Live(Page()->BtnHit));
    EXPECT_FALSE(Page()->BtnSurrender->Interactable());
    EXPECT_FALSE(Page()->BtnDouble->Interactable());
  }
  {  // Balance 300, bet 200: a pair, but Double and Split need 400.
    TableOptions o;
    o.Chips = 300;
    o.LastBet = 200;
    Open(o);
    Stack({{Suit::Spade, 8}, {Suit::Heart, 10}, {Suit::Club, 8}, {Suit::Diamond, 7}});
    Deal();
    // The pair itself is recognised; the button is off for the balance alone. The stake is not
    // taken from the balance during the round, so a doubled stake of 400 is measured against the
    // full 300.
    EXPECT_TRUE(Me()->IsSplitEnable);
    EXPECT_FALSE(Page()->BtnSplit->Interactable());
    EXPECT_FALSE(Page()->BtnDouble->Interactable());
  }
  {  // Ten and king pair; after the split, Split stays off.
    // The pair is judged by value, not by rank: a ten and a king both count ten.
    Open();
    Stack({{Suit::Spade, 10}, {Suit::Heart, 10}, {Suit::Club, 13}, {Suit::Diamond, 7}, {Suit::Spade, 5},
           {Suit::Heart, 5}});
    Deal();
    EXPECT_TRUE(Live(Page()->BtnSplit));
    Press("BtnSplit");
    // Waits until Hit is live again, so that Split is checked in a settled hand and not during a
    // card's flight, when buttons may be off for that reason.
    ASSERT_TRUE(Game().RunUntil([&] { return Me()->DealCardList.size() == 2 && Game().CanPress("BtnHit"); }, 3));
    EXPECT_FALSE(Page()->BtnSplit->Interactable());
  }
  {  // An empty spot at opening (balance below the minimum): 2x off.
    TableOptions o;
    o.Chips = 5;
    Open(o);
    EXPECT_EQ(Me()->BetAmount, 0);
    EXPECT_FALSE(Page()->BtnDoubleBet->Interactable());
  }
}

// Distance and time decide together: 121 units in 0.1 s stands, 100 units in 0.1 s hits, and the
// same 100 units spread over 0.3 s does nothing.
TEST_F(TableWorld, SwipesThroughTheDragArea) {
  struct Case {
    float Dx;
    // Time from pressing down to letting go.
    float Seconds;
    const char* Want;  // "stand", "hit" or "none"
  };
  const Case cases[] = {{121, 0.1f, "stand"}, {100, 0.1f, "hit"}, {100, 0.3f, "none"}};
  for (const Case& c : cases) {
    Open();
    Stack({{Suit::Spade, 5}, {Suit::Heart, 10}, {Suit::Club, 3}, {Suit::Diamond, 7}, {Suit::Spade, 2}});
    Deal();
    eng::Engine& e = Game().Engine();
    const eng::Vec2 from{-60, -100};
    const eng::Vec2 to{from.x + c.Dx, from.y};
    // The event carries the point in canvas and in screen coordinates, and both must describe the
    // same place.
    auto queue = [&e](eng::PointerPhase phase, eng::Vec2 at) {
      eng::PointerEvent ev;
      ev.Phase = phase;
      ev.Canvas = at;
      ev.Screen = e.CanvasToScreen(at);
      eng::Input::QueuePointer(ev);
    };
    queue(eng::PointerPhase::Down, from);
    Game().Frames(1);
    queue(eng::PointerPhase::Move, to);
    // The frame run after the press already counts towards the swipe, so one is taken off: 0.1 s
    // is six frames, of which five are left.
    Game().Seconds(c.Seconds - 1.0f / 60);
    queue(eng::PointerPhase::Up, to);
    Game().Frames(1);
    const std::string want = c.Want;
    EXPECT_EQ(Me()->IsStand, want == "stand") << c.Dx << " units over " << c.Seconds << " s";
    // The opening hand has two cards, so a third one is the proof of a hit.
    EXPECT_EQ(Me()->DealCardList.size(), want == "hit" ? 3u : 2u) << c.Dx << " units over " << c.Seconds << " s";
  }
}

// Queues key-down events without releases, first at moments when the matching button is hidden or
// off and then when it is live. A key must do just what a press of its button could do at that
// moment.
TEST_F(TableWorld, KeysActOnlyOnLiveButtons) {
  Open();
  Stack({{Suit::Spade, 5}, {Suit::Heart, 10}, {Suit::Club, 3}, {Suit::Diamond, 7}, {Suit::Spade, 2},
         {Suit::Heart, 2}});
  eng::Input::QueueKey(eng::Key::H, true);  // Hit is hidden in the bet phase
  Game().Frames(1);
  EXPECT_EQ(State(), GameState::LevelClear);
  // In the bet phase Space stands for Deal.
  eng::Input::QueueKey(eng::Key::Space, true);
  Game().Frames(1);
  ASSERT_EQ(State(), GameState::Start);
  ASSERT_TRUE(Game().RunUntil([&] { return State() == GameState::Playing; }, 3));
  eng::Input::QueueKey(eng::Key::H, true);
  Game().Frames(1);
  // The new card joins the hand's list in the frame of the key, well before it lands. That makes
  // the count usable for checking that the next H is ignored.
  EXPECT_EQ(Me()->DealCardList.size(), 3u);
  eng::Input::QueueKey(eng::Key::H, true);  // Hit is off until the card lands
  Game().Frames(1);
  EXPECT_EQ(Me()->DealCardList.size(), 3u);
  eng::Input::QueueKey(eng::Key::S, true);
  Game().Seconds(0.5f);
  EXPECT_TRUE(Me()->IsStand);
}

// Covers the three ways out of Back: no round, a round given up, and a round kept.
TEST_F(TableWorld, LeavingTheTable) {
  {  // In the bet phase: straight to the lobby, nothing charged.
    Open();
    Game().BackKey();
    Game().Frames(2);
    EXPECT_EQ(Game().Screen(), "Menu");
    EXPECT_EQ(Chips(), 1000);
  }
  {  // During a split round: the prompt, and both stakes are forfeited on confirming.
    Open();
    Stack({{Suit::Spade, 8}, {Suit::Heart, 10}, {Suit::Club, 8}, {Suit::Diamond, 7}});
    Deal();
    Press("BtnSplit");
    Game().BackKey();
    Game().Frames(1);
    ASSERT_NE(QuitPlayPanel::Instance(), nullptr);
    // Back has opened the prompt only; the table stays loaded until the choice is made.
    EXPECT_EQ(Game().Screen(), "NewMain");
    Press("BtnQuit");
    Game().Frames(2);
    EXPECT_EQ(Game().Screen(), "Menu");
    // Two stakes of 100 are gone from the 1000.
    EXPECT_EQ(Chips(), 800);
  }
  {  // The prompt declined: the round goes on.
    Open();
    Stack({{Suit::Spade, 10}, {Suit::Heart, 10}, {Suit::Club, 9}, {Suit::Diamond, 7}});
    Deal();
    Game().BackKey();
    Game().Frames(1);
    Press("BtnStay");
    Game().Frames(2);
    EXPECT_EQ(QuitPlayPanel::Instance(), nullptr);
    EXPECT_EQ(Game().Screen(), "NewMain");
    // The balance still shows the full 1000 with 100 at stake, as a stake is charged when the
    // round ends or is forfeited.
    EXPECT_EQ(Chips(), 1000);
  }
}

// The dealer holds 16 against 18 and so has to draw. The test takes the time when the hole card
// turns and again when the third card joins the hand.
TEST_F(TableWorld, DealerFirstDrawComesSevenTenthsAfterTheHoleCardTurns) {
  Open();
  Stack({{Suit::Spade, 10}, {Suit::Heart, 10}, {Suit::Club, 8}, {Suit::Diamond, 6}, {Suit::Spade, 2}});
  Deal();
  ASSERT_TRUE(Game().Press("BtnStand"));
  ASSERT_TRUE(Game().RunUntil([&] { return Dealer()->IsOperateShow; }, 2));
  const double turned = eng::Time::TimeSinceStartup();
  EXPECT_FALSE(Dealer()->DealCardList[1]->IsBack());
  ASSERT_TRUE(Game().RunUntil([&] { return Dealer()->DealCardList.size() == 3; }, 2));
  const double drawn = eng::Time::TimeSinceStartup();
  // The 0.5 s reveal then the 0.2 s pause, counted in 1/60 s frames.
  EXPECT_GE(drawn - turned, 0.7 - 1e-3);
  // Three frames, 0.05 s, are left for the steps between the two waits, since each wait notices a
  // change only at a frame's end.
  EXPECT_LE(drawn - turned, 0.7 + 3.0 / 60);
}

// The deal frame by frame: (seconds after Deal, state, Hit visible, cards landed in the player's hand).
TEST_F(TableWorld, DealTimelineRowByRow) {
  Open();
  Stack({{Suit::Spade, 10}, {Suit::Heart, 10}, {Suit::Club, 6}, {Suit::Diamond, 7}});
  ASSERT_TRUE(Game().Press("BtnDeal"));
  const double start = eng::Time::TimeSinceStartup();
  struct Row {
    double At;
    GameState Want;
    bool HitVisible;
    bool ScoreShown;  // the player's badge: after the second card's completion step (~0.85 s)
  };
  const Row rows[] = {
      {0.05, GameState::Start, false, false},  {0.80, GameState::Start, false, false},
      {0.90, GameState::Start, false, true},   {1.15, GameState::Start, false, true},
      {1.25, GameState::Playing, true, true},
  };
  // The rows must stay in rising order of time, because the loop can only run the clock forward to
  // the next one.
  for (const Row& r : rows) {
    while (eng::Time::TimeSinceStartup() - start < r.At) Game().Frames(1);
    EXPECT_EQ(State(), r.Want) << "at " << r.At;
    EXPECT_EQ(Visible(Page()->BtnHit), r.HitVisible) << "at " << r.At;
    EXPECT_EQ(Me()->ScoreBg->ActiveSelf(), r.ScoreShown) << "at " << r.At;
    EXPECT_FALSE(Page()->BtnDeal->GetNode()->ActiveSelf()) << "at " << r.At;
  }
  // The hands hold 1, 1, 2 and 2 cards at the four deliveries, which makes six sounds.
  EXPECT_EQ(SoundCount("card_deal"), 1 + 1 + 2 + 2) << "each delivery plays one sound per card of the hand";
}

TEST_F(TableWorld, HandDragGuideAppearsAfterHalfASecondAndCanBeDismissedForGood) {
  // The old game is destroyed before the new one is built. Assigning the new one directly would
  // construct it while the old one is still alive, and both use the same singletons.
  game_.reset();
  game_ = std::make_unique<HeadlessGame>();
  game_->Frames(2);
  // False means the guide has not been dismissed for good. It is set before the table loads, so
  // that the table opens with the guide due.
  CommonSetting::Instance()->HandDragGuide = false;
  CommonSetting::Instance()->HandDrag = true;
  game_->Engine().LoadScreen("NewMain");
  game_->Frames(2);
  ASSERT_NE(HandDragGuidePanel::Instance(), nullptr);
  // The panel exists from the start but stays unseen, with its buttons dead, until its delay has
  // passed.
  EXPECT_FALSE(HandDragGuidePanel::Instance()->Visible);
  EXPECT_FALSE(Game().CanPress("BtnNever"));
  Game().Seconds(0.55f);
  EXPECT_TRUE(HandDragGuidePanel::Instance()->Visible);
  EXPECT_FALSE(Game().CanPress("BtnDeal")) << "the guide covers the table";
  Game().Seconds(0.3f);
  ASSERT_TRUE(Game().Press("BtnNever"));
  Game().Frames(2);
  EXPECT_EQ(HandDragGuidePanel::Instance(), nullptr);
  EXPECT_TRUE(CommonSetting::Instance()->HandDragGuide);
  EXPECT_TRUE(Game().CanPress("BtnDeal"));
}

TEST_F(TableWorld, GotItKeepsTheSwipeGuideAwayForTheRestOfTheRun) {
  // Runs 0.9 s after loading, well past the guide's half-second delay, so a missing guide is
  // really suppressed and not just late.
  auto open_table = [&] {
    game_->Engine().LoadScreen("NewMain");
    game_->Frames(2);
    Game().Seconds(0.9f);
  };
  // The second pass builds a new game in the same process. The guide has to show again, so the
  // dismissal must not outlive the game it was made in.
  for (int run = 0; run < 2; ++run) {
    game_.reset();
    game_ = std::make_unique<HeadlessGame>();
    game_->Frames(2);
    CommonSetting::Instance()->HandDragGuide = false;
    CommonSetting::Instance()->HandDrag = true;
    open_table();
    ASSERT_TRUE(Game().Press("BtnGotIt")) << "run " << run << ": the guide shows at the first table";
    Game().Frames(2);
    // Got it leaves the lasting setting untouched, unlike Never, which sets it to true.
    EXPECT_FALSE(CommonSetting::Instance()->HandDragGuide) << "not for good";
    game_->Engine().LoadScreen("Menu");
    game_->Frames(2);
    open_table();
    EXPECT_EQ(HandDragGuidePanel::Instance(), nullptr) << "run " << run << ": not again in the same run";
    EXPECT_TRUE(Game().CanPress("BtnDeal"));
  }
}

TEST_F(TableWorld, TopBarOpensTheSettingsAndTheGameMenu) {
  Open();
  ASSERT_TRUE(Game().Press("BtnSetting"));
  Game().Frames(2);
  ASSERT_NE(SettingPanel::Instance(), nullptr);
  EXPECT_TRUE(SettingPanel::Instance()->IsShown());
  SettingPanel::Instance()->Hide();
  Game().Seconds(1);
  ASSERT_TRUE(Game().Press("BtnNewGame"));
  // Gives the panel time to slide in; its resting height is checked next.
  Game().Seconds(0.6f);
  ASSERT_NE(NewGamePanel::Instance(), nullptr);
  EXPECT_FLOAT_EQ(NewGamePanel::Instance()->Panel->AnchoredPosition().y, NewGamePanel::ShownY);
  // A new game builds a new shoe; the bet is placed again.
  ASSERT_TRUE(Game().Press("BtnStartNewGame"));
  Game().Seconds(0.6f);
  // The panel is switched off, not destroyed, so its instance can still be read here.
  EXPECT_FALSE(NewGamePanel::Instance()->GetNode()->ActiveSelf());
  // Four full decks, with nothing dealt or discarded yet.
  EXPECT_EQ(Page()->washedCardsList.size(), 208u);
  EXPECT_EQ(Me()->BetAmount, 100);
}

namespace {
// Maps two opposite corners and sorts them, so a mirrored or half-turned node still gets a
// positive size: corners (10, 5) and (-10, -5) give {-10, -5, 20, 10}. Two corners bound the node
// for quarter turns, but not for angles in between.
eng::Rect CanvasRect(eng::Node* n) {
  eng::Rect r = n->LocalRect();
  eng::Affine m = n->LocalToCanvas();
  eng::Vec2 a = m.Apply({r.x, r.y});
  eng::Vec2 b = m.Apply({r.x + r.w, r.y + r.h});
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}
// The comparisons are strict, so rects that merely share an edge do not overlap: one from 0 to 10
// and one from 10 to 20 pass.
bool Overlap(const eng::Rect& a, const eng::Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}
}  // namespace

TEST_F(TableWorld, VisibleControlsLieOnTheCanvasAndDoNotOverlap) {
  Open();
  Stack({{Suit::Spade, 10}, {Suit::Heart, 10}, {Suit::Club, 6}, {Suit::Diamond, 7}});
  auto check = [&](const char* phase) {
    std::vector<eng::Button*> buttons;
    Page()->GetNode()->GetComponentsInChildren<eng::Button>(buttons, false);
    std::vector<std::pair<std::string, eng::Rect>> shown;
    for (eng::Button* b : buttons) {
      eng::Node* n = b->GetNode();
      if (!n->ActiveInHierarchy() || n->Name() == "Face" || n->Name() == "Back") continue;  // cards
      eng::Rect r = CanvasRect(n);
      // The canvas is 720 by 1280 with its origin in the middle.
      EXPECT_TRUE(r.x >= -360 && r.x + r.w <= 360 && r.y >= -640 && r.y + r.h <= 640) << n->Name() << " " << phase;
      // Comparing with the buttons kept so far tests each pair once.
      for (const auto& [name, other] : shown) EXPECT_FALSE(Overlap(r, other)) << n->Name() << " / " << name << " " << phase;
      shown.emplace_back(n->Name(), r);
    }
    // Guards against passing on an almost empty list, where there would be little to overlap.
    EXPECT_GE(shown.size(), 8u) << phase;
  };
  check("bet phase");
  Deal();
  check("playing");
}
