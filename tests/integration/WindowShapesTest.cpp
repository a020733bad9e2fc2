// The game on screens of every shape it is played on: a phone (540 x 960, a
// tall 1080 x 2340) and desktops (1920 x 1080, 1366 x 768, 2560 x 1440), in
// English and German. On the lobby, a panel and the table (bet phase and a
// hand in play) every control that can be pressed lies on the canvas, inside
// what its scroll areas show, and apart from every other. A window turned
// from portrait to landscape in the middle of a hand keeps the hand. Two
// split hands of five cards each lie on the window, clear of every control
// and of the table's fittings, on every shape from a tall phone to 21:9.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/HeadlessGame.h"
#include "chips/UserBetController.h"
#include "data/CoachHistory.h"
#include "data/CommonSetting.h"
#include "data/GameData.h"
#include "data/PlayerData.h"
#include "platform/Access.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/KeyFocus.h"
#include "platform/Log.h"
#include "platform/ScrollArea.h"
#include "platform/Services.h"
#include "shell/CardFacePanel.h"
#include "shell/CoachHistoryPanel.h"
#include "shell/CoachReplayPanel.h"
#include "shell/ProfilePanel.h"
#include "shell/SettingPanel.h"
#include "table/BetFeedback.h"
#include "table/InsurancePanel.h"
#include "table/NewGamePage.h"
#include "table/Player.h"
#include "table/PokerCard.h"
#include "table/TableFeedback.h"
#include "support/CoachRounds.h"
#include "support/TableAtShape.h"

namespace {

using eng::Node;
using eng::Rect;

Rect Bounds(const Node* n) {
  eng::Affine m = n->LocalToCanvas();
  Rect r = n->LocalRect();
  eng::Vec2 c[4] = {m.Apply({r.x, r.y}), m.Apply({r.x + r.w, r.y}), m.Apply({r.x + r.w, r.y + r.h}),
                    m.Apply({r.x, r.y + r.h})};
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (auto& p : c) {
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

Rect Intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// What of a control shows: its bounds cut by the clipping areas around it.
Rect Shown(const Node* n) {
  Rect r = Bounds(n);
  for (const Node* p = n->Parent(); p; p = p->Parent())
    if (p->Clip) r = Intersect(r, Bounds(p));
  return r;
}

std::string Name(const Node* n) { return n->Path(); }

// Every pressable control on the canvas and apart from the others (a control
// inside another, a room card's play button, is part of it).
void ExpectControlsPlaced(eng::Engine& engine, const std::string& where, size_t at_least) {
  SCOPED_TRACE(where);
  eng::Vec2 canvas = engine.CanvasSize();
  Rect screen{-canvas.x / 2, -canvas.y / 2, canvas.x, canvas.y};
  std::vector<eng::Button*> buttons = eng::KeyFocus::Pressable(engine);
  EXPECT_GE(buttons.size(), at_least) << "controls missing";
  for (size_t i = 0; i < buttons.size(); ++i) {
    const Node* a = buttons[i]->GetNode();
    Rect ra = Shown(a);
    Rect in = Intersect(ra, screen);
    EXPECT_GE(in.w * in.h, ra.w * ra.h - 1) << Name(a) << " reaches past the window";
    EXPECT_GT(ra.w * ra.h, 100) << Name(a) << " barely shows";
    for (size_t j = i + 1; j < buttons.size(); ++j) {
      const Node* b = buttons[j]->GetNode();
      if (a->IsDescendantOf(b) || b->IsDescendantOf(a)) continue;
      Rect o = Intersect(ra, Shown(b));
      EXPECT_FALSE(o.w > 1 && o.h > 1) << Name(a) << " and " << Name(b) << " overlap by " << o.w << " x " << o.h;
    }
  }
}

struct Shape {
  int w, h;
  const char* language;
};

// The five window sizes the game is played at, and any others given, each in
// both languages.
std::vector<Shape> ShapesAnd(std::initializer_list<std::pair<int, int>> more) {
  std::vector<std::pair<int, int>> sizes = {{540, 960}, {1080, 2340}, {1920, 1080}, {1366, 768}, {2560, 1440}};
  sizes.insert(sizes.end(), more.begin(), more.end());
  std::vector<Shape> shapes;
  for (auto [w, h] : sizes) {
    shapes.push_back({w, h, "English"});
    shapes.push_back({w, h, "German"});
  }
  return shapes;
}

std::string ShapeName(const ::testing::TestParamInfo<Shape>& p) {
  return std::to_string(p.param.w) + "x" + std::to_string(p.param.h) + p.param.language;
}

HeadlessGame::Config ConfigFor(const Shape& s) {
  HeadlessGame::Config config;
  config.ScreenWidth = s.w;
  config.ScreenHeight = s.h;
  config.Language = s.language;
  return config;
}

class WindowShapes : public ::testing::TestWithParam<Shape> {
 protected:
  void SetUp() override { eng::Log::SetEcho(false); }
};

TEST_P(WindowShapes, EveryControlIsOnTheCanvasAndApartFromTheOthers) {
  const Shape& s = GetParam();
  HeadlessGame game(ConfigFor(s));
  game.Seconds(1);
  ASSERT_EQ(game.Screen(), "Menu");
  EXPECT_EQ(game.Engine().IsLandscape(), s.w > s.h);
  ExpectControlsPlaced(game.Engine(), "lobby", 9);

  ASSERT_TRUE(game.Press("BtnStatistics"));
  game.Seconds(1);
  ExpectControlsPlaced(game.Engine(), "statistics", 3);
  game.BackKey();
  game.Seconds(1);

  ASSERT_TRUE(game.Press("BtnPlayNow"));
  game.Seconds(1.5f);
  ASSERT_EQ(game.Screen(), "NewMain");
  if (game.CanPress("BtnGotIt")) {
    ExpectControlsPlaced(game.Engine(), "swipe guide", 2);
    game.Press("BtnGotIt");
    game.Seconds(1);
  }
  ExpectControlsPlaced(game.Engine(), "table, bet phase", 10);
  ASSERT_TRUE(game.Press("BtnDeal"));
  ASSERT_TRUE(game.RunUntil([&] { return game.CanPress("BtnStand"); }, 10)) << "no hand in play";
  game.Seconds(0.5f);
  // The chips rest while a hand is played: the top bar and the playing buttons.
  ExpectControlsPlaced(game.Engine(), "table, hand in play", 6);
}

// The side menu's rows start below the player's block (avatar, name and
// balance), which a long screen moves down with the top bars.
TEST_P(WindowShapes, TheSideMenuKeepsItsRowsBelowThePlayer) {
  HeadlessGame game(ConfigFor(GetParam()));
  game.Seconds(1);
  ASSERT_TRUE(game.Press("BtnMenu"));
  game.Seconds(1);
  ASSERT_NE(ProfilePanel::Instance(), nullptr);
  const Node* menu = ProfilePanel::Instance()->GetNode();
  const Node* balance = menu->FindDeep("Balance");
  const Node* first = menu->FindDeep("BtnSettings");
  ASSERT_TRUE(balance && first);
  EXPECT_GE(Bounds(balance).y, Bounds(first).y + Bounds(first).h) << "the balance lies over the first row";
}

// At rest, the first thing in a scrolling panel shows below its top bar,
// which a long screen moves down: the first achievement, the rules' first
// heading, the first settings row.
TEST_P(WindowShapes, ScrollingPanelsStartBelowTheirTopBar) {
  HeadlessGame game(ConfigFor(GetParam()));
  game.Seconds(1);
  auto expect_below_bar = [&](const char* what) {
    Node* root = game.Engine().ScreenRoot();
    Node* content = nullptr;
    Node* bar = nullptr;
    // The newest panel on the screen holds the top bar and list in question.
    for (size_t i = root->ChildCount(); i-- > 0 && !content;) {
      Node* panel = root->Child(i);
      if (!panel->ActiveInHierarchy()) continue;
      content = panel->FindDeep("Content");
      bar = panel->FindDeep("TopUi");
    }
    ASSERT_TRUE(content && bar) << what;
    const Node* first = nullptr;
    for (size_t i = 0; i < content->ChildCount() && !first; ++i)
      if (content->Child(i)->ActiveInHierarchy()) first = content->Child(i);
    ASSERT_NE(first, nullptr) << what;
    EXPECT_LE(Bounds(first).y + Bounds(first).h, Bounds(bar).y + 0.5f) << what << ": its first item lies under the top bar";
  };
  ASSERT_TRUE(game.Press("BtnAchievements"));
  game.Seconds(1);
  expect_below_bar("achievements");
  game.BackKey();
  game.Seconds(1);
  ASSERT_TRUE(game.Press("BtnRules"));
  game.Seconds(1);
  expect_below_bar("rules");
  game.BackKey();
  game.Seconds(1);
  ASSERT_TRUE(game.Press("BtnMenu"));
  game.Seconds(1);
  ASSERT_TRUE(game.Press("BtnSettings"));
  game.Seconds(1);
  expect_below_bar("settings");
}

INSTANTIATE_TEST_SUITE_P(Screens, WindowShapes,
                         ::testing::ValuesIn(ShapesAnd({})),
                         ShapeName);

TEST(WindowShapeChange, TurningThePhoneWindowIntoADesktopOneMidHandKeepsTheHandAndItsStake) {
  eng::Log::SetEcho(false);
  HeadlessGame::Config config;
  config.ScreenWidth = 540;
  config.ScreenHeight = 960;
  HeadlessGame game(config);
  game.Seconds(1);
  ASSERT_TRUE(game.Press("BtnPlayNow"));
  game.Seconds(1.5f);
  if (game.CanPress("BtnGotIt")) game.Press("BtnGotIt");
  game.Seconds(1);
  ASSERT_TRUE(game.Press("BtnDeal"));
  ASSERT_TRUE(game.RunUntil([&] { return game.CanPress("BtnStand"); }, 10)) << "no hand in play";
  NewGamePage* page = NewGamePage::Instance();
  ASSERT_NE(page, nullptr);
  const auto state = page->State();
  const int64_t stake = page->MyPlayer->BetAmount;
  const int64_t balance = PlayerData::Instance()->UserChips;
  const size_t cards = page->MyPlayer->DealCardList.size();
  ASSERT_GT(stake, 0);
  ASSERT_EQ(cards, 2u);
  Node* first = page->MyPlayer->DealCardList[0]->GetNode();
  float card_y_portrait = first->LocalToCanvas().Apply({0, 0}).y;

  game.Platform().Dev().Width = 1920;
  game.Platform().Dev().Height = 1080;
  game.Frames(2);
  ASSERT_TRUE(game.Engine().IsLandscape());
  EXPECT_EQ(NewGamePage::Instance(), page) << "the table was rebuilt";
  EXPECT_EQ(page->State(), state);
  EXPECT_EQ(page->MyPlayer->BetAmount, stake);
  EXPECT_EQ(PlayerData::Instance()->UserChips, balance);
  ASSERT_EQ(page->MyPlayer->DealCardList.size(), cards);
  // The cards went with their seat to its place on the landscape felt, inside the window.
  float card_y = first->LocalToCanvas().Apply({0, 0}).y;
  EXPECT_NE(card_y, card_y_portrait);
  EXPECT_LT(std::abs(card_y), 360 - 75) << "the player's card hangs off the landscape canvas";
  ExpectControlsPlaced(game.Engine(), "table turned landscape", 6);
  // The felt turned with the window: the landscape cloth, not the portrait one stretched.
  Node* felt = page->GetNode()->FindDeep("TableBg");
  ASSERT_NE(felt, nullptr);
  const eng::Sprite* cloth = felt->GetComponent<eng::Image>()->SpriteFor(game.Engine().IsLandscape());
  ASSERT_NE(cloth, nullptr);
  EXPECT_NE(cloth->Path.find("bg_table0_landscape"), std::string::npos) << cloth->Path;
  EXPECT_GT(cloth->Width(), cloth->Height());

  // The hand plays on: Stand settles it.
  ASSERT_TRUE(game.Press("BtnStand"));
  EXPECT_TRUE(game.RunUntil([&] { return page->State() == GameState::GameOver || page->State() == GameState::LevelClear; }, 15));
  game.Platform().Dev().Width = 540;
  game.Platform().Dev().Height = 960;
  game.Frames(2);
  EXPECT_FALSE(game.Engine().IsLandscape());
  EXPECT_EQ(NewGamePage::Instance(), page);
}

// The table's long-screen places (the top bar lower, the playing buttons
// spread) hold on long portrait windows only, and come and go with a resize;
// a 21:9 desktop window is long too, but keeps its landscape places.
TEST(WindowShapeChange, LongScreenPlacesFollowTheWindowAndStayOffLandscape) {
  eng::Log::SetEcho(false);
  HeadlessGame::Config config;
  config.ScreenWidth = 540;
  config.ScreenHeight = 960;
  HeadlessGame game(config);
  game.Seconds(1);
  ASSERT_TRUE(game.Press("BtnPlayNow"));
  game.Seconds(1.5f);
  NewGamePage* page = NewGamePage::Instance();
  ASSERT_NE(page, nullptr);
  Node* hit = page->GetNode()->FindDeep("BtnHit");
  Node* top = page->GetNode()->FindDeep("TopUi");
  ASSERT_TRUE(hit && top);
  const eng::Vec2 hit_plain = hit->AnchoredPosition(), top_plain = top->AnchoredPosition();
  struct Step {
    int w, h;
    bool long_places;
  };
  const Step steps[] = {{1080, 2340, true}, {540, 960, false}, {2560, 1080, false}, {1080, 2340, true}};
  eng::Vec2 hit_landscape{};
  for (const Step& step : steps) {
    SCOPED_TRACE(std::to_string(step.w) + "x" + std::to_string(step.h));
    game.Platform().Dev().Width = step.w;
    game.Platform().Dev().Height = step.h;
    game.Frames(2);
    if (game.Engine().IsLandscape()) {
      hit_landscape = hit->AnchoredPosition();
      EXPECT_NE(hit_landscape.x, 120) << "a long-screen place on a landscape window";
      EXPECT_NE(top->AnchoredPosition().y, -70) << "a long-screen place on a landscape window";
    } else if (step.long_places) {
      EXPECT_EQ(hit->AnchoredPosition().x, 120);
      EXPECT_EQ(top->AnchoredPosition().y, -70);
    } else {
      EXPECT_EQ(hit->AnchoredPosition().x, hit_plain.x);
      EXPECT_EQ(top->AnchoredPosition().y, top_plain.y);
    }
  }
  ExpectControlsPlaced(game.Engine(), "table, long again", 10);
}

// ---- two split hands of five cards ----------------------------------------

bool Overlap(const Rect& a, const Rect& b) {
  Rect o = Intersect(a, b);
  return o.w > 1 && o.h > 1;
}

// What of the table a card must leave clear besides the controls: the signs,
// the shoe, the discard, the rack and the logo, and the coach's reason line.
const char* const kFittings[] = {"Soft17Back", "Shoe", "Discard", "ChipsTray", "LogoImage", "ReasonText"};
// The part of a card's width its index takes, from the left edge ("10" included).
constexpr float kIndexShare = 0.45f;

class SplitHands : public ::testing::TestWithParam<Shape> {
 protected:
  void SetUp() override { eng::Log::SetEcho(false); }

  void Open(bool insurance = false) {
    game_ = OpenTableAtShape(ConfigFor(GetParam()), insurance);
    ASSERT_NE(NewGamePage::Instance(), nullptr);
    game_->Seconds(1.0f);
  }

  // Runs until the button can be pressed, then presses it.
  void Press(const std::string& button) {
    ASSERT_TRUE(game_->RunUntil([&] { return game_->CanPress(button); }, 5)) << button << " never became pressable";
    ASSERT_TRUE(game_->Press(button));
  }

  void HitToFive(Player* hand) {
    while (hand->DealCardList.size() < 5 && !HasFatalFailure()) Press("BtnHit");
    game_->Seconds(1.0f);  // the last card lands, the row settles
    // The coach's reason for the next play shows too.
    if (game_->CanPress("BtnHint")) {
      game_->Press("BtnHint");
      game_->Frames(2);
    }
  }

  // Every card on the window and clear of every control and fitting; no control
  // or fitting over a stake label.
  void ExpectHandsClear(const std::string& when) {
    SCOPED_TRACE(when);
    eng::Engine& engine = game_->Engine();
    eng::Vec2 canvas = engine.CanvasSize();
    Rect screen{-canvas.x / 2, -canvas.y / 2, canvas.x, canvas.y};
    NewGamePage* page = NewGamePage::Instance();
    std::vector<const Node*> cards;
    for (Player* seat : {page->MyPlayer, page->SplitPlayer, page->EnemyPlayer})
      for (PokerCard* card : seat->DealCardList) cards.push_back(card->GetNode());
    std::vector<const Node*> covers;
    for (eng::Button* b : eng::KeyFocus::Pressable(engine)) {
      bool on_card = false;
      for (const Node* card : cards) on_card = on_card || b->GetNode() == card || b->GetNode()->IsDescendantOf(card);
      if (!on_card) covers.push_back(b->GetNode());
    }
    for (const char* name : kFittings)
      if (const Node* n = page->GetNode()->FindDeep(name); n && n->ActiveInHierarchy()) covers.push_back(n);
    for (const Node* card : cards) {
      Rect r = Bounds(card);
      Rect in = Intersect(r, screen);
      EXPECT_GE(in.w * in.h, r.w * r.h - 1) << Name(card) << " reaches past the window";
      for (const Node* c : covers)
        EXPECT_FALSE(Overlap(r, Bounds(c))) << Name(card) << " lies under " << Name(c);
    }
    // Each card of the pair shows its index: the strip at its left edge lies
    // under no card dealt after it in its hand, nor under the other hand.
    for (Player* seat : {page->MyPlayer, page->SplitPlayer}) {
      Player* other = seat == page->MyPlayer ? page->SplitPlayer : page->MyPlayer;
      for (size_t i = 0; i < seat->DealCardList.size(); ++i) {
        const Node* card = seat->DealCardList[i]->GetNode();
        Rect strip = Bounds(card);
        strip.w *= kIndexShare;
        std::vector<const Node*> above;
        for (size_t j = i + 1; j < seat->DealCardList.size(); ++j) above.push_back(seat->DealCardList[j]->GetNode());
        for (PokerCard* c : other->DealCardList) above.push_back(c->GetNode());
        for (const Node* a : above) EXPECT_FALSE(Overlap(strip, Bounds(a))) << Name(card) << "'s index lies under " << Name(a);
      }
    }
    for (Player* seat : {page->MyPlayer, page->SplitPlayer}) {
      const Node* label = seat->UserBetAction ? seat->UserBetAction->BetShowGo.Get() : nullptr;
      if (!label || !label->ActiveInHierarchy()) continue;
      Rect r = Bounds(label);
      Rect in = Intersect(r, screen);
      EXPECT_GE(in.w * in.h, r.w * r.h - 1) << Name(label) << " reaches past the window";
      for (const Node* c : covers) EXPECT_FALSE(Overlap(r, Bounds(c))) << Name(c) << " covers the stake " << Name(label);
    }
  }

  std::unique_ptr<HeadlessGame> game_;
};

TEST_P(SplitHands, FiveCardsEachStayOnTheWindowAndClearOfTheControls) {
  ASSERT_NO_FATAL_FAILURE(Open());
  NewGamePage* page = NewGamePage::Instance();
  // A pair of twos against a dealer's 16, then small cards: five cards a hand, no bust.
  std::vector<std::pair<Suit, int32_t>> shoe = {{Suit::Spade, 2}, {Suit::Heart, 7}, {Suit::Club, 2}, {Suit::Diamond, 9}};
  for (int i = 0; i < 12; ++i) shoe.emplace_back(static_cast<Suit>(i % 4), i % 2 ? 2 : 3);
  page->StackShoeTop(shoe);
  ASSERT_TRUE(game_->Press("BtnDeal"));
  ASSERT_NO_FATAL_FAILURE(Press("BtnSplit"));
  ASSERT_NO_FATAL_FAILURE(HitToFive(page->MyPlayer));
  ExpectHandsClear("the first hand at five cards");
  ASSERT_NO_FATAL_FAILURE(Press("BtnStand"));
  ASSERT_NO_FATAL_FAILURE(HitToFive(page->SplitPlayer));
  ASSERT_EQ(page->MyPlayer->DealCardList.size(), 5u);
  ExpectHandsClear("both hands at five cards");
}

// A taken insurance's chip and line, after a split, lie on the window and over
// no card, chip, score badge, hand tag, stake label or bet ring, nor under a
// control or fitting: while either hand is played, at five cards, and settled.
TEST_P(SplitHands, TheInsuranceLineAfterASplitCoversNothingOfTheHands) {
  ASSERT_NO_FATAL_FAILURE(Open(true));
  NewGamePage* page = NewGamePage::Instance();
  // Twos against an ace with a 7 in the hole: insured, lost, then split and small cards.
  std::vector<std::pair<Suit, int32_t>> shoe = {{Suit::Spade, 2}, {Suit::Heart, 1}, {Suit::Club, 2}, {Suit::Diamond, 7}};
  for (int i = 0; i < 12; ++i) shoe.emplace_back(static_cast<Suit>(i % 4), i % 2 ? 2 : 3);
  page->StackShoeTop(shoe);
  ASSERT_TRUE(game_->Press("BtnDeal"));
  ASSERT_NO_FATAL_FAILURE(Press("BtnYes"));
  ASSERT_NO_FATAL_FAILURE(Press("BtnSplit"));
  game_->Seconds(1.5f);
  auto expect_clear = [&](const std::string& when) {
    SCOPED_TRACE(when);
    ASSERT_FALSE(TableFeedback::Instance()->InsuranceShown().empty()) << "no insurance line";
    const Node* box = page->GetNode()->FindDeep("InsuranceStake");
    ASSERT_NE(box, nullptr);
    std::vector<const Node*> shown;
    for (const char* part : {"Chip", "Label"})
      if (const Node* n = box->FindDeep(part); n && n->ActiveInHierarchy() && n->Alpha() > 0.05f) shown.push_back(n);
    ASSERT_FALSE(shown.empty());
    std::vector<const Node*> under;
    for (Player* seat : {page->MyPlayer, page->SplitPlayer, page->EnemyPlayer}) {
      for (PokerCard* card : seat->DealCardList) under.push_back(card->GetNode());
      if (const Node* badge = seat->ScoreBg.Get(); badge && badge->ActiveInHierarchy()) under.push_back(badge);
      if (!seat->UserBetAction) continue;
      for (const auto* list : {&seat->UserBetAction->BetItemList, &seat->UserBetAction->DoubleBetItemList})
        for (const eng::NodeRef& chip : *list)
          if (chip && chip->ActiveInHierarchy()) under.push_back(chip.Get());
      if (const Node* label = seat->UserBetAction->BetShowGo.Get(); label && label->ActiveInHierarchy()) under.push_back(label);
      if (const Node* ring = seat->GetNode()->FindDeep("SpotImage"); ring && ring->ActiveInHierarchy()) under.push_back(ring);
    }
    if (const Node* tag = page->GetNode()->FindDeep("HandTag"); tag && tag->ActiveInHierarchy()) under.push_back(tag);
    std::vector<const Node*> over;
    for (eng::Button* b : eng::KeyFocus::Pressable(game_->Engine())) over.push_back(b->GetNode());
    for (const char* name : kFittings)
      if (const Node* n = page->GetNode()->FindDeep(name); n && n->ActiveInHierarchy()) over.push_back(n);
    if (const Node* line = page->GetNode()->FindDeep("ResultLine"); line && line->ActiveInHierarchy()) over.push_back(line);
    eng::Vec2 canvas = game_->Engine().CanvasSize();
    Rect screen{-canvas.x / 2, -canvas.y / 2, canvas.x, canvas.y};
    for (const Node* part : shown) {
      Rect r = Bounds(part);
      Rect in = Intersect(r, screen);
      EXPECT_GE(in.w * in.h, r.w * r.h - 1) << Name(part) << " reaches past the window";
      for (const Node* n : under) EXPECT_FALSE(Overlap(r, Bounds(n))) << Name(part) << " lies over " << Name(n);
      for (const Node* n : over) EXPECT_FALSE(Overlap(r, Bounds(n))) << Name(part) << " lies under " << Name(n);
    }
  };
  expect_clear("the first hand in play");
  ASSERT_NO_FATAL_FAILURE(HitToFive(page->MyPlayer));
  expect_clear("the first hand at five cards");
  ASSERT_NO_FATAL_FAILURE(Press("BtnStand"));
  game_->Seconds(1.5f);
  expect_clear("the second hand in play");
  ASSERT_NO_FATAL_FAILURE(HitToFive(page->SplitPlayer));
  expect_clear("both hands at five cards");
  ASSERT_NO_FATAL_FAILURE(Press("BtnStand"));
  ASSERT_TRUE(game_->RunUntil([&] { return !TableFeedback::Instance()->ResultShown().empty(); }, 15)) << "no result";
  game_->Seconds(0.5f);
  expect_clear("settled");
}

// "Rebet 100" after a lost round, a split one too, lies on the window, off
// both bet rings (the split hand's empty one too), the chips, the cards and
// labels, the result's line and every control.
TEST_P(SplitHands, TheRebetLineKeepsClearOfTheEmptySplitRingAndTheChips) {
  struct Round {
    const char* name;
    std::vector<std::pair<Suit, int32_t>> shoe;
    std::vector<const char*> presses;
  };
  const Round rounds[] = {
      {"a lost hand", {{Suit::Spade, 10}, {Suit::Heart, 10}, {Suit::Club, 7}, {Suit::Diamond, 9}}, {"BtnStand"}},
      // Eights against 19: both hands lost, on 18 and on 11; the lost chips go to the dealer.
      {"a lost split",
       {{Suit::Spade, 8}, {Suit::Heart, 10}, {Suit::Club, 8}, {Suit::Diamond, 9}, {Suit::Club, 10}, {Suit::Heart, 3}},
       {"BtnSplit", "BtnStand", "BtnStand"}},
  };
  for (const Round& round : rounds) {
    SCOPED_TRACE(round.name);
    ASSERT_NO_FATAL_FAILURE(Open());
    NewGamePage* page = NewGamePage::Instance();
    page->StackShoeTop(round.shoe);
    ASSERT_TRUE(game_->Press("BtnDeal"));
    for (const char* press : round.presses) ASSERT_NO_FATAL_FAILURE(Press(press));
    ASSERT_TRUE(game_->RunUntil([] { return !BetFeedback::Instance()->RebetShown().empty(); }, 15)) << "no rebet line";
    for (float wait : {0.0f, 0.3f, 0.6f}) {
      game_->Seconds(wait);
      if (BetFeedback::Instance()->RebetShown().empty()) break;
      const Node* line = page->GetNode()->FindDeep("RebetLine");
      ASSERT_NE(line, nullptr);
      std::vector<const Node*> taken;
      for (Player* seat : {page->MyPlayer, page->SplitPlayer, page->EnemyPlayer}) {
        for (PokerCard* card : seat->DealCardList) taken.push_back(card->GetNode());
        if (const Node* badge = seat->ScoreBg.Get(); badge && badge->ActiveInHierarchy()) taken.push_back(badge);
        if (const Node* ring = seat->GetNode()->FindDeep("SpotImage"); ring && ring->ActiveInHierarchy()) taken.push_back(ring);
        if (!seat->UserBetAction) continue;
        for (const auto* chips : {&seat->UserBetAction->BetItemList, &seat->UserBetAction->OldBetItemList})
          for (const eng::NodeRef& chip : *chips)
            if (chip && chip->ActiveInHierarchy() && chip->HierarchyAlpha() > 0.05f) taken.push_back(chip.Get());
        if (const Node* label = seat->UserBetAction->BetShowGo.Get(); label && label->ActiveInHierarchy()) taken.push_back(label);
      }
      for (eng::Button* b : eng::KeyFocus::Pressable(game_->Engine())) taken.push_back(b->GetNode());
      if (const Node* result = page->GetNode()->FindDeep("ResultLine"); result && result->ActiveInHierarchy()) taken.push_back(result);
      eng::Vec2 canvas = game_->Engine().CanvasSize();
      Rect screen{-canvas.x / 2, -canvas.y / 2, canvas.x, canvas.y};
      Rect r = Bounds(line);
      Rect in = Intersect(r, screen);
      EXPECT_GE(in.w * in.h, r.w * r.h - 1) << "the rebet line reaches past the window";
      for (const Node* n : taken) EXPECT_FALSE(Overlap(r, Bounds(n))) << "the rebet line lies over " << Name(n);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, SplitHands,
                         ::testing::ValuesIn(ShapesAnd({{720, 1280}, {2560, 1080}, {1280, 1024}})),
                         ShapeName);

// ---- the coach's hand history and practice table ------------------------------

// On every shape the history and the practice table keep their controls on
// the canvas and apart; in landscape they use the width: the balance graph
// beside the list of rounds, the felt beside the plays.
TEST_P(WindowShapes, TheHandHistoryAndThePracticeTableFitTheShape) {
  const Shape& s = GetParam();
  HeadlessGame game(ConfigFor(s));
  game.Seconds(1);
  CoachHistory history(*eng::Services::Prefs());
  for (int64_t i = 1; i <= 30; ++i) {
    CoachRound r = LostElevenAgainstASix(i);
    ASSERT_TRUE(history.Add(r));
  }
  const bool wide = game.Engine().IsLandscape();
  auto side_by_side = [](const Node* left, const Node* right) {
    return left && right && Bounds(left).x + Bounds(left).w <= Bounds(right).x;
  };
  CoachHistoryPanel* list = CoachHistoryPanel::Open(game.Engine().ScreenRoot());
  ASSERT_NE(list, nullptr);
  game.Frames(2);
  ExpectControlsPlaced(game.Engine(), "hand history", 4);
  const Node* panel = list->GetNode()->FindDeep("Panel");
  if (wide) {
    EXPECT_GT(Bounds(panel).w, game.Engine().CanvasSize().x * 0.8f) << "the history in landscape uses the width";
    EXPECT_TRUE(side_by_side(list->GetNode()->FindDeep("Graph"), list->GetNode()->FindDeep("ScrollView")));
  }
  ASSERT_FALSE(list->Rows().empty());
  ASSERT_TRUE(game.Engine().PressButton(list->Rows()[0]->FindDeep("BtnReplay")->GetComponent<eng::Button>()));
  game.Seconds(1);
  ASSERT_NE(CoachReplayPanel::Instance(), nullptr);
  ExpectControlsPlaced(game.Engine(), "practice table", 4);
  if (wide) {
    const Node* replay = CoachReplayPanel::Instance()->GetNode();
    EXPECT_GT(Bounds(replay->FindDeep("Panel")).w, game.Engine().CanvasSize().x * 0.8f)
        << "the practice table in landscape uses the width";
    for (const char* name : {"BtnHit", "BtnStand", "BtnDouble", "NoteText", "BalanceText", "BtnDealAgain"})
      EXPECT_TRUE(side_by_side(replay->FindDeep("Felt"), replay->FindDeep(name))) << name << " beside the felt";
  }
}

// ---- the insurance question through a change of shape ------------------------

// The question stays on the window and off the cards and stakes while the
// window turns from a phone to a desktop and back, and the round goes on.
TEST(WindowShapeChange, TheInsuranceQuestionStaysOnTheWindowAndOffTheCardsThroughAResize) {
  eng::Log::SetEcho(false);
  for (const char* language : {"English", "German"}) {
    SCOPED_TRACE(language);
    HeadlessGame::Config config;
    config.ScreenWidth = 540;
    config.ScreenHeight = 960;
    config.Language = language;
    HeadlessGame game(config);
    game.Frames(2);
    PlayerData::Instance()->UserChips = 1000;
    PlayerData::Instance()->RoomLastBet[0] = 100;
    CommonSetting* cs = CommonSetting::Instance();
    cs->CardDeck = 4;
    cs->Insurance = true;
    cs->HandDragGuide = true;
    GameData::Instance()->RoomId = 0;
    GameData::Instance()->CardDeck = 4;
    game.Engine().LoadScreen("NewMain");
    game.Frames(2);
    NewGamePage* page = NewGamePage::Instance();
    ASSERT_NE(page, nullptr);
    game.Seconds(1.0f);
    // Ten and nine against an ace: the question comes.
    page->StackShoeTop({{Suit::Spade, 10}, {Suit::Heart, 1}, {Suit::Club, 9}, {Suit::Diamond, 7}});
    ASSERT_TRUE(game.Press("BtnDeal"));
    auto asked = [] { return InsurancePanel::Instance() && InsurancePanel::Instance()->GetNode()->ActiveInHierarchy(); };
    ASSERT_TRUE(game.RunUntil(asked, 10)) << "no insurance question";
    game.Seconds(0.5f);
    struct Step {
      int w, h;
    };
    for (const Step& step : {Step{540, 960}, Step{1920, 1080}, Step{1366, 768}, Step{540, 960}, Step{1080, 2340}}) {
      const std::string size = std::to_string(step.w) + "x" + std::to_string(step.h);
      SCOPED_TRACE(size);
      game.Platform().Dev().Width = step.w;
      game.Platform().Dev().Height = step.h;
      game.Frames(3);
      ASSERT_TRUE(asked()) << "the question went away";
      const Node* panel = InsurancePanel::Instance()->GetNode()->FindDeep("Panel");
      ASSERT_NE(panel, nullptr);
      eng::Vec2 canvas = game.Engine().CanvasSize();
      Rect screen{-canvas.x / 2, -canvas.y / 2, canvas.x, canvas.y};
      Rect r = Bounds(panel);
      Rect in = Intersect(r, screen);
      EXPECT_GE(in.w * in.h, r.w * r.h - 1) << "the question reaches past the window";
      for (Player* seat : {page->MyPlayer, page->EnemyPlayer})
        for (PokerCard* card : seat->DealCardList) {
          Rect o = Intersect(r, Bounds(card->GetNode()));
          EXPECT_FALSE(o.w > 1 && o.h > 1) << "the question covers " << Name(card->GetNode());
        }
      if (const Node* label = page->MyPlayer->UserBetAction->BetShowGo.Get(); label && label->ActiveInHierarchy()) {
        Rect o = Intersect(r, Bounds(label));
        EXPECT_FALSE(o.w > 1 && o.h > 1) << "the question covers the stake";
      }
      ExpectControlsPlaced(game.Engine(), "insurance asked at " + size, 2);
    }
    ASSERT_TRUE(game.Press("BtnNo"));
    EXPECT_TRUE(game.RunUntil([&] { return game.CanPress("BtnStand"); }, 10)) << "the round did not go on";
  }
}

// Large text with high contrast (larger type, larger score badges) keeps every
// layout: the lobby, the settings list at its top and its bottom, the
// card-face panel and the table, on each shape, in English and German.
class ComfortShapes : public WindowShapes {};

TEST_P(ComfortShapes, AtLargeTextWithHighContrastEveryControlStaysOnTheCanvasAndApart) {
  const Shape& s = GetParam();
  HeadlessGame game(ConfigFor(s));
  eng::Access::SetHighContrast(true);
  eng::Access::SetTextScale(eng::Access::LargeTextScale);
  game.Seconds(1);
  ASSERT_EQ(game.Screen(), "Menu");
  ExpectControlsPlaced(game.Engine(), "lobby", 9);

  SettingPanel* settings = SettingPanel::Open(game.Engine().ScreenRoot());
  ASSERT_NE(settings, nullptr);
  game.Frames(2);
  auto* scroll = settings->ScrollView->GetComponent<eng::ScrollArea>();
  ASSERT_NE(scroll, nullptr);
  ExpectControlsPlaced(game.Engine(), "settings, top", 6);
  const float bottom = std::max(0.0f, scroll->Content()->Size().y - settings->ScrollView->Size().y);
  scroll->SetContentPosition({0, bottom});
  game.Frames(2);
  ExpectControlsPlaced(game.Engine(), "settings, bottom", 6);
  CardFacePanel::Open(game.Engine().ScreenRoot());
  game.Frames(2);
  ExpectControlsPlaced(game.Engine(), "card faces", 5);
  game.BackKey();
  game.BackKey();
  game.Seconds(1);

  ASSERT_TRUE(game.Press("BtnPlayNow"));
  game.Seconds(1.5f);
  ASSERT_EQ(game.Screen(), "NewMain");
  if (game.CanPress("BtnGotIt")) {
    game.Press("BtnGotIt");
    game.Seconds(1);
  }
  ExpectControlsPlaced(game.Engine(), "table, bet phase", 10);
  ASSERT_TRUE(game.Press("BtnDeal"));
  ASSERT_TRUE(game.RunUntil([&] { return game.CanPress("BtnStand"); }, 10)) << "no hand in play";
  game.Seconds(0.5f);
  ExpectControlsPlaced(game.Engine(), "table, hand in play", 6);
}

// The felt's curved lettering, in large type too, keeps clear of the shoe's label.
class LetteringShapes : public WindowShapes {};

TEST_P(LetteringShapes, AtLargeTextTheFeltLetteringKeepsClearOfTheShoesLabel) {
  const Shape& s = GetParam();
  HeadlessGame game(ConfigFor(s));
  eng::Access::SetHighContrast(true);
  eng::Access::SetTextScale(eng::Access::LargeTextScale);
  game.Seconds(1);
  ASSERT_TRUE(game.Press("BtnPlayNow"));
  game.Seconds(1.5f);
  ASSERT_EQ(game.Screen(), "NewMain");
  NewGamePage* page = NewGamePage::Instance();
  ASSERT_NE(page, nullptr);
  const Node* lettering = page->GetNode()->FindDeep("PaysText");
  const Node* label = page->GetNode()->FindDeep("BtnShoe");
  ASSERT_TRUE(lettering && label);
  ASSERT_TRUE(label->ActiveInHierarchy()) << "the shoe's label shows before its first card";
  EXPECT_FALSE(Overlap(Bounds(lettering), Bounds(label))) << "the lettering reaches the shoe's label";
}

INSTANTIATE_TEST_SUITE_P(Screens, LetteringShapes,
                         ::testing::ValuesIn(ShapesAnd({{720, 1280}, {2560, 1080}, {1280, 1024}})),
                         ShapeName);

INSTANTIATE_TEST_SUITE_P(Screens, ComfortShapes,
                         ::testing::Values(Shape{540, 960, "English"}, Shape{540, 960, "German"},
                                           Shape{1080, 2340, "German"}, Shape{1920, 1080, "English"},
                                           Shape{1920, 1080, "German"}, Shape{1366, 768, "German"}),
                         ShapeName);

}  // namespace
