// The statistics screen over the lobby, driven through the pointer path.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/HeadlessGame.h"
#include "chips/ExtensionHelper.h"
#include "core/BackKeyManager.h"
#include "core/SelectAlertPanel.h"
#include "data/CoachHistory.h"
#include "data/PlayerData.h"
#include "data/Security.h"
#include "data/SerializerHelper.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "progress/StaticsItem.h"
#include "progress/StaticsTotalItem.h"
#include "progress/StatisticsPanel.h"
#include "shell/CoachHistoryPanel.h"

namespace {

// Every text of a page that shows a counter, by child name.
const std::vector<std::string> kCounterTexts = {
    "HandPlayText",  "PlayWinText",    "DealerWinText", "PushText",      "SurrenderText", "DoubleText",
    "DoubleWinText", "SplitText",      "SplitWinText",  "PlayerBustText", "DealerBustText", "PlayerBjText",
    "DealBjText",    "CurrenWinText",  "LongWinText",   "LongLostText",  "TotalGainText", "BestGainText",
    "TotalBetText",  "BiggestBetText", "AverageBetText"};

// Reads the stack of registered back keys without changing it, so it can be called before and
// after a screen closes.
bool KeyRegistered(const std::string& key) {
  for (const auto& d : BackKeyManager::Init()->Stack)
    if (d.Key == key) return true;
  return false;
}

// Each test starts its own game through Start, which must come before Game, Open or any change to
// the player's data. Open then shows the panel over the lobby and runs a frame, so the pages are
// in place when a test reads them.
class StatisticsScreen : public ::testing::Test {
 protected:
  void SetUp() override { eng::Log::SetEcho(false); }

  void Start(HeadlessGame::Config config = {}) { game_ = std::make_unique<HeadlessGame>(config); }
  HeadlessGame& Game() { return *game_; }

  StatisticsPanel* Open() {
    StatisticsPanel* panel = StatisticsPanel::Open(Game().Engine().ScreenRoot());
    Game().Frames(1);
    return panel;
  }
  // The search begins at the page's own node because the pages share their child names; a search
  // from the panel could find another page's text. A missing text gives a placeholder that names
  // it.
  static std::string PageText(StatisticsPanel* panel, size_t page, const std::string& name) {
    eng::Node* n = panel->Pages.at(page)->GetNode()->FindDeep(name);
    auto* text = n ? n->GetComponent<eng::Text>() : nullptr;
    return text ? text->GetText() : "<no " + name + ">";
  }
  static float PageX(StatisticsPanel* panel, size_t page) { return panel->Pages.at(page)->GetNode()->AnchoredPosition().x; }
  static std::string Title(StatisticsPanel* panel) { return panel->TitleText ? panel->TitleText->GetText() : ""; }
  // The comparison is exact, which works only when the marker takes over the x position of the
  // page's dot and does not merely come near it.
  static bool DotOnAt(StatisticsPanel* panel, size_t page) {
    return panel->DotOn->AnchoredPosition().x == panel->Dots.at(page)->AnchoredPosition().x;
  }

  std::unique_ptr<HeadlessGame> game_;
};

TEST_F(StatisticsScreen, PagesTurnWithTheButtonsWhichStopAtBothEnds) {
  Start();
  StatisticsPanel* panel = Open();
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->Pages.size(), 7u);  // totals and six rooms
  ASSERT_EQ(panel->Dots.size(), 7u);
  EXPECT_EQ(panel->width, 720);
  EXPECT_EQ(Title(panel), "All Rooms");
  EXPECT_FALSE(panel->BtnPrev->Interactable());
  EXPECT_TRUE(panel->BtnNext->Interactable());
  // Press reports false for a button that cannot be used, so this proves the click itself is
  // refused, beyond the button's state.
  EXPECT_FALSE(Game().Press("BtnPrev"));
  EXPECT_TRUE(DotOnAt(panel, 0));
  EXPECT_FALSE(panel->Pages[1]->GetNode()->ActiveSelf());
  // The next page waits one canvas width to the right and is inactive until it is needed.
  EXPECT_EQ(PageX(panel, 1), 720);

  ASSERT_TRUE(Game().Press("BtnNext"));
  // Index, title, buttons and dot change with the press itself. Only the positions need time, so
  // they are read after 0.6 seconds.
  EXPECT_EQ(panel->currentIndex, 1);
  EXPECT_EQ(Title(panel), "Emerald Saloon");
  EXPECT_TRUE(panel->BtnPrev->Interactable());
  EXPECT_TRUE(DotOnAt(panel, 1));
  Game().Seconds(0.6f);
  EXPECT_EQ(PageX(panel, 0), -720);  // left to the left
  EXPECT_EQ(PageX(panel, 1), 0);
  EXPECT_TRUE(panel->Pages[1]->GetNode()->ActiveSelf());

  // These five presses follow each other without waiting for the slides, so a press during a
  // running slide has to count. The pages must still come to rest in the right places.
  for (int i = 2; i <= 6; ++i) ASSERT_TRUE(Game().Press("BtnNext")) << "to page " << i;
  Game().Seconds(0.6f);
  EXPECT_EQ(panel->currentIndex, 6);
  EXPECT_EQ(Title(panel), "Platinum Club");
  EXPECT_TRUE(DotOnAt(panel, 6));
  EXPECT_FALSE(panel->BtnNext->Interactable());
  EXPECT_TRUE(panel->BtnPrev->Interactable());
  EXPECT_FALSE(Game().Press("BtnNext"));
  EXPECT_EQ(PageX(panel, 6), 0);

  ASSERT_TRUE(Game().Press("BtnPrev"));  // back: the page leaves to the right
  Game().Seconds(0.6f);
  EXPECT_EQ(panel->currentIndex, 5);
  EXPECT_EQ(PageX(panel, 6), 720);
  EXPECT_EQ(PageX(panel, 5), 0);
  EXPECT_EQ(Title(panel), "Amethyst Tower");
}

TEST_F(StatisticsScreen, RoomPagesShowTheirRoomAndTheTotalsSumEveryRoomButTakeTheLargestRecords) {
  Start();
  PlayerData* player = PlayerData::Instance();
  // Page 0 holds the totals, so room n is on page n + 1. The values differ from room to room,
  // which makes a mixed-up index visible.
  player->HandPlayList = {0, 0, 3, 4, 0, 5};
  player->TotalBetList = {0, 0, 100, 2000, 0, 30000};
  player->PlayWinList = {1, 2, 3, 4, 5, 6};
  player->LongWinList = {3, 0, 5, 0, 0, 1};
  player->LongLostList = {0, 11, 10, 0, 0, 0};
  player->DealBjList = {0, 0, 0, 0, 0, 7};
  player->BestGainList = {1500, 0, 2500, 0, 0, 0};
  player->BiggestBetList = {0, 0, 50, 0, 0, 1000000};
  player->HighestChips = 123456;
  StatisticsPanel* panel = Open();
  ASSERT_NE(panel, nullptr);

  struct Case {
    size_t page;
    std::string text;
    std::string shown;
  };
  // Averages divide whole numbers: room 2 gives 100 / 3 = 33 and room 3 gives 2000 / 4 = 500. The
  // total average is 32100 / 12 = 2675, from the summed bets and hands, not from averaging the
  // rooms' averages. A room without hands has to show 0 instead of dividing by zero.
  const Case cases[] = {
      {1, "AverageBetText", "0"},  // room 0: no hand played
      {1, "HandPlayText", "0"},
      {3, "AverageBetText", "33"},  // room 2: 100 over 3 hands, remainder dropped
      {3, "HandPlayText", "3"},
      {3, "PlayWinText", "3"},
      {3, "TotalBetText", ExtensionHelper::NormalChipString(100)},
      {4, "AverageBetText", ExtensionHelper::NormalChipString(500)},
      {6, "DealBjText", "7"},
      {6, "BiggestBetText", ExtensionHelper::NormalChipString(1000000)},
      {0, "HandPlayText", "12"},
      {0, "PlayWinText", "21"},
      {0, "LongWinText", "5"},  // records are the largest of any room, not a sum
      {0, "LongLostText", "11"},
      {0, "DealBjText", "7"},
      {0, "TotalBetText", ExtensionHelper::NormalChipString(32100)},
      {0, "AverageBetText", ExtensionHelper::NormalChipString(32100 / 12)},
      {0, "BestGainText", ExtensionHelper::NormalChipString(2500)},
      {0, "BiggestBetText", ExtensionHelper::NormalChipString(1000000)},
      {0, "HighestChipText", ExtensionHelper::NormalChipString(123456)},
  };
  for (const Case& c : cases) EXPECT_EQ(PageText(panel, c.page, c.text), c.shown) << "page " << c.page << " " << c.text;

  // Only the totals page has the highest balance.
  EXPECT_TRUE(panel->Pages[0]->GetNode()->FindDeep("RowHighestChip")->ActiveSelf());
  for (size_t page = 1; page < panel->Pages.size(); ++page) {
    // Id is the room index, one less than the page number because the totals come first.
    EXPECT_EQ(panel->Pages[page]->Id, static_cast<int32_t>(page) - 1);
    EXPECT_FALSE(panel->Pages[page]->GetNode()->FindDeep("RowHighestChip")->ActiveSelf()) << page;
  }
}

TEST_F(StatisticsScreen, ResetAsksFirstThenZeroesEveryPageAndKeepsTheBalanceAsHighest) {
  Start();
  PlayerData* player = PlayerData::Instance();
  player->HandPlayList = {2, 0, 3, 0, 0, 9};
  player->TotalGainList = {500, 0, 0, 0, 70, 0};
  player->CurrentWinList = {0, 0, 4, 0, 0, 0};
  player->LongLostList = {1, 1, 1, 1, 1, 1};
  player->TotalBetList = {10, 0, 100, 0, 0, 0};
  // Balance and highest balance differ on purpose, so the check after the reset can tell which of
  // them was kept.
  player->UserChips = 12345;
  player->HighestChips = 99999;
  StatisticsPanel* panel = Open();
  ASSERT_NE(panel, nullptr);

  ASSERT_TRUE(Game().Press("BtnReset"));
  SelectAlertPanel* alert = SelectAlertPanel::Instance();
  ASSERT_NE(alert, nullptr);
  EXPECT_TRUE(alert->IsShown());
  EXPECT_EQ(alert->TitleText->GetText(), "Reset all statistics? This cannot be undone.");
  // The box is still growing right after it opens, so the test waits before it presses a button in
  // it.
  Game().Seconds(0.4f);  // the box pops in
  ASSERT_TRUE(Game().Press("BtnNo"));
  EXPECT_EQ(player->HandPlayList[5], 9);
  // 2 + 3 + 9 = 14 shows that declining left both the data and the page as they were.
  EXPECT_EQ(PageText(panel, 0, "HandPlayText"), "14");
  EXPECT_EQ(StatisticsPanel::Instance(), panel) << "declining leaves the screen open";

  ASSERT_TRUE(Game().Press("BtnReset"));
  Game().Seconds(0.4f);
  ASSERT_TRUE(Game().Press("BtnYes"));
  // No frame runs between the confirmation and these checks in the test, so the reset must refresh
  // the texts itself, including the pages that are out of view.
  for (size_t page = 0; page < panel->Pages.size(); ++page)
    for (const std::string& name : kCounterTexts) EXPECT_EQ(PageText(panel, page, name), "0") << page << " " << name;
  EXPECT_EQ(PageText(panel, 0, "HighestChipText"), ExtensionHelper::NormalChipString(12345));
  EXPECT_EQ(player->UserChips, 12345);

  // The reset reached storage at once.
  std::optional<std::string> stored = Game().Prefs().GetString(PlayerData::StoreKey);
  ASSERT_TRUE(stored.has_value());
  std::optional<PlayerData> record = SerializerHelper::Deserialize<PlayerData>(Security::Decrypt(*stored));
  ASSERT_TRUE(record.has_value());
  EXPECT_EQ(record->HighestChips, 12345);
  EXPECT_EQ(record->HandPlayList, (std::vector<int32_t>{0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(record->CurrentWinList, (std::vector<int32_t>{0, 0, 0, 0, 0, 0}));
}

TEST_F(StatisticsScreen, ResetWithoutConfirmationChangesNothing) {
  Start();
  PlayerData::Instance()->PushList = {0, 4, 0, 0, 0, 0};
  StatisticsPanel* panel = Open();
  // Calls the handler directly with a refusal, without the alert. Room 1 appears on page 2, where
  // the 4 pushes must remain.
  panel->Reset(false);
  EXPECT_EQ(PlayerData::Instance()->PushList[1], 4);
  EXPECT_EQ(PageText(panel, 2, "PushText"), "4");
}

TEST_F(StatisticsScreen, TheCloseButtonAndTheBackKeyRemoveTheScreen) {
  Start();
  StatisticsPanel* panel = Open();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(KeyRegistered(StatisticsPanel::BackKey));
  ASSERT_TRUE(Game().Press("BtnClose"));
  // Removal shows after the next frame. Then the instance, the node and the back key entry must be
  // gone together; an entry left behind would catch a later back key meant for another screen.
  Game().Frames(1);
  EXPECT_EQ(StatisticsPanel::Instance(), nullptr);
  EXPECT_EQ(Game().Engine().ScreenRoot()->FindDeep(StatisticsPanel::LayoutName), nullptr);
  EXPECT_FALSE(KeyRegistered(StatisticsPanel::BackKey));

  // Opening again also shows that the first closing left nothing that blocks a second panel.
  ASSERT_NE(Open(), nullptr);
  Game().BackKey();
  Game().Frames(1);
  EXPECT_EQ(StatisticsPanel::Instance(), nullptr);
  EXPECT_FALSE(KeyRegistered(StatisticsPanel::BackKey));
  EXPECT_EQ(Game().Screen(), "Menu") << "the back key closed only the screen";
}

TEST_F(StatisticsScreen, OnALongScreenTheTopBarAndThePagesMoveDown) {
  HeadlessGame::Config config;
  // 1080 by 2400 is taller in proportion than the default screen. The canvas stays 720 units wide,
  // so only the vertical layout may change and the slide distance remains the same.
  config.ScreenWidth = 1080;
  config.ScreenHeight = 2400;
  Start(config);
  StatisticsPanel* panel = Open();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->TopUi->AnchoredPosition().y, -70);
  // The pages' upper edge has to move with the bar, or the two would overlap on a long screen.
  for (StaticsItem* page : panel->Pages) EXPECT_EQ(page->GetNode()->OffsetMax().y, -240);
  EXPECT_FLOAT_EQ(panel->width, 720) << "a page slides by the whole canvas width";
  EXPECT_FLOAT_EQ(PageX(panel, 3), panel->width);
}

}  // namespace

namespace {

// The pages are a sideways pager of vertical scroll areas: a long sideways
// swipe on a page turns it, a short one slides it back, and an upward drag
// stays with the page.
TEST_F(StatisticsScreen, SwipesTurnPagesAndShortOnesSlideBack) {
  Start();
  StatisticsPanel* panel = Open();
  ASSERT_NE(panel, nullptr);
  eng::Vec2 centre{0, 0};
  ASSERT_TRUE(panel->Pages[0]->GetNode()->IsDescendantOf(panel->GetNode()));

  // 40 units to the left is mostly sideways but too short to turn the page, so the index stays and
  // the page returns to 0.
  Game().Engine().InjectDrag(centre, centre + eng::Vec2(-40, 5), 4);
  Game().Frames(2);
  EXPECT_EQ(panel->currentIndex, 0) << "a short swipe";
  Game().Seconds(0.5f);
  EXPECT_FLOAT_EQ(PageX(panel, 0), 0);

  // With 200 units up and only 10 sideways, the drag belongs to the page's own scrolling. The
  // pager must not take any offset from the small sideways part.
  Game().Engine().InjectDrag(centre, centre + eng::Vec2(10, 200), 4);
  Game().Seconds(0.5f);
  EXPECT_EQ(panel->currentIndex, 0) << "an upward drag";
  EXPECT_FLOAT_EQ(PageX(panel, 0), 0);

  // A swipe to the left brings the next page in from the right. It has to end in the same state as
  // the button: title, dot and both positions are checked.
  Game().Engine().InjectDrag(centre, centre + eng::Vec2(-200, 10), 6);
  Game().Seconds(1);
  EXPECT_EQ(panel->currentIndex, 1);
  EXPECT_EQ(Title(panel), "Emerald Saloon");
  EXPECT_FLOAT_EQ(PageX(panel, 1), 0);
  EXPECT_FLOAT_EQ(PageX(panel, 0), -720);
  EXPECT_TRUE(DotOnAt(panel, 1));

  // The opposite swipe returns to the totals, so direction decides the page and not just distance.
  Game().Engine().InjectDrag(centre, centre + eng::Vec2(200, -10), 6);
  Game().Seconds(1);
  EXPECT_EQ(panel->currentIndex, 0);
  EXPECT_FLOAT_EQ(PageX(panel, 0), 0);
}

TEST_F(StatisticsScreen, TheTotalsPageDrawsTheKeptBalanceWithATickPerSession) {
  Start();
  StatisticsPanel* panel = Open();
  eng::Node* block = panel->Pages.at(0)->GetNode()->FindDeep("CoachStatisticsGraph");
  ASSERT_NE(block, nullptr);
  EXPECT_TRUE(block->FindDeep("EmptyText")->ActiveInHierarchy()) << "No rounds kept yet.";
  EXPECT_EQ(PageText(panel, 0, "EmptyText"), "No rounds kept yet.");
  EXPECT_EQ(block->FindDeep("Area")->ChildCount(), 0u);
  // The rows moved below the block.
  eng::Node* first_row = panel->Pages.at(0)->GetNode()->FindDeep("RowHandPlay");
  EXPECT_LT(first_row->OffsetMax().y, -block->SizeDelta().y + 1);
  panel->Hide();
  Game().Frames(2);

  CoachHistory history(Game().Prefs());
  const int64_t sessions[] = {0, 1, 1, 2, 2};
  int64_t balance = 1000;
  for (int64_t s : sessions) {
    CoachRound r;
    r.PlayedAt = "2027-01-04T02:00:00.0000000Z";
    r.Rules.Decks = 4;
    r.Cards = {{rules::Suit::Spade, 10}, {rules::Suit::Heart, 9}, {rules::Suit::Club, 7}, {rules::Suit::Club, 9}};
    r.Dealer = {{rules::Suit::Heart, 9}, {rules::Suit::Club, 9}};
    r.Hands = {{{rules::Suit::Spade, 10}, {rules::Suit::Club, 7}}};
    r.Bet = 100;
    r.Net = -100;
    balance -= 100;
    r.Balance = balance;
    r.Session = s;
    ASSERT_TRUE(history.Add(r));
  }
  panel = Open();
  block = panel->Pages.at(0)->GetNode()->FindDeep("CoachStatisticsGraph");
  EXPECT_FALSE(block->FindDeep("EmptyText")->ActiveInHierarchy());
  eng::Node* area = block->FindDeep("Area");
  std::vector<float> ticks;
  size_t lines = 0;
  for (size_t i = 0; i < area->ChildCount(); ++i) {
    eng::Node* n = area->Child(i);
    if (n->Name().rfind("Tick", 0) == 0) ticks.push_back(n->AnchoredPosition().x / area->Size().x);
    lines += n->Name().rfind("Line", 0) == 0;
  }
  EXPECT_EQ(lines, 5u) << "six balances, five pieces of line";
  ASSERT_EQ(ticks.size(), 2u);
  EXPECT_NEAR(ticks[0], 0.2f, 1e-4);
  EXPECT_NEAR(ticks[1], 0.6f, 1e-4);
  // Its button opens the hand history over the screen.
  ASSERT_TRUE(Game().Engine().PressButton(block->FindDeep("BtnHistory")->GetComponent<eng::Button>()));
  Game().Frames(1);
  ASSERT_NE(CoachHistoryPanel::Instance(), nullptr);
  EXPECT_EQ(CoachHistoryPanel::Instance()->RoundsShown().size(), 5u);
}

}  // namespace
