// The achievements screen over the lobby: row order and placement, the three
// states of a row, and collecting rewards as a player would.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/HeadlessGame.h"
#include "chips/ExtensionHelper.h"
#include "chips/UserChipsShowController.h"
#include "core/BackKeyManager.h"
#include "core/LanguageInfo.h"
#include "core/LanguageService.h"
#include "data/PlayerData.h"
#include "data/Security.h"
#include "data/SerializerHelper.h"
#include "data/Tombstone.h"
#include "data/XmlConfigManager.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "progress/AchieveElement.h"
#include "progress/AchievementPanel.h"
#include "shell/MenuScene.h"

namespace {

using S = AchievementStatus;

// An empty reference counts as not shown. The hierarchy check also makes a node hidden when any of
// its parents is switched off.
bool Shown(const eng::NodeRef& n) { return n && n->ActiveInHierarchy(); }
// A missing text gives a marker string, so a comparison fails with a readable message instead of
// reading through a null pointer.
std::string TextOf(eng::Text* t) { return t ? t->GetText() : "<none>"; }

// The game is not created in SetUp, because one test needs its own screen size. Each test
// therefore has to call Start before it uses Game or the static helpers, which read the singletons
// the game relies on.
class AchievementScreen : public ::testing::Test {
 protected:
  void SetUp() override { eng::Log::SetEcho(false); }
  void Start(HeadlessGame::Config config = {}) { game_ = std::make_unique<HeadlessGame>(config); }
  HeadlessGame& Game() { return *game_; }

  AchievementPanel* Open() {
    AchievementPanel* panel = AchievementPanel::Open(Game().Engine().ScreenRoot());
    Game().Frames(1);
    return panel;
  }
  // The enum value is the index into both the player's list and the configured list. This returns
  // a reference into the live player data, so writing through it changes what the screen reads.
  static AchieveCompleteInfo& Info(S s) { return PlayerData::Instance()->AchieveCompleteInfoList.at(static_cast<size_t>(s)); }
  static const AchieveItem& Item(S s) {
    return XmlConfigManager::Instance()->XmlConfig.AchieveItemList.at(static_cast<size_t>(s));
  }
  // FinishStep is the number of steps reached and RewardStep the number collected; a reward waits
  // while the first is larger. The fields are written directly, past the code that counts play, so
  // a test that looks at the lobby badge has to refresh it itself.
  static void SetProgress(S s, int64_t count, int32_t finish, int32_t reward) {
    Info(s).FinishCount = count;
    Info(s).FinishStep = finish;
    Info(s).RewardStep = reward;
  }
  // Looks a row up by id, because its place in Rows depends on which achievements have rewards
  // waiting.
  static AchieveElement* RowOf(AchievementPanel* panel, S s) {
    for (AchieveElement* row : panel->Rows)
      if (row->Id == static_cast<int32_t>(s)) return row;
    return nullptr;
  }
  // Gives "hidden" when there is no lobby, no badge text or when the text's parent is switched
  // off. Only the parent's own switch is read, so a lobby hidden higher up would still report its
  // number.
  std::string Badge() {
    MenuScene* lobby = MenuScene::Instance();
    eng::Node* text = lobby ? lobby->AchieveShowText.Get() : nullptr;
    if (!text || !text->Parent()->ActiveSelf()) return "hidden";
    return TextOf(text->GetComponent<eng::Text>());
  }

  std::unique_ptr<HeadlessGame> game_;
};

TEST_F(AchievementScreen, WaitingRowsComeFirstThenTheRestEachRowBelowTheLast) {
  Start();
  SetProgress(S::Kings, 10, 1, 0);
  // One step is already collected here, but 2 reached against 1 collected still leaves one
  // waiting.
  SetProgress(S::Loser, 500, 2, 1);
  SetProgress(S::TheMiragePatron, 10, 1, 0);
  SetProgress(S::Hit, 200, 1, 1);  // collected what it reached: not waiting
  AchievementPanel* panel = Open();
  ASSERT_NE(panel, nullptr);

  // The three waiting achievements come first in ascending id, then the others, also ascending.
  // Ties are thus settled by id and not by the order in which progress was made.
  std::vector<int32_t> expected = {2, 19, 39};
  for (int32_t id = 0; id < AchievementStatusCount; ++id)
    if (id != 2 && id != 19 && id != 39) expected.push_back(id);
  std::vector<int32_t> shown;
  for (AchieveElement* row : panel->Rows) shown.push_back(row->Id);
  EXPECT_EQ(shown, expected);

  // Rows are spaced 114 apart from a start of -64: -64, -178, -292 and so on.
  for (size_t i = 0; i < panel->Rows.size(); ++i)
    EXPECT_FLOAT_EQ(panel->Rows[i]->GetNode()->AnchoredPosition().y, -64.0f - 114.0f * static_cast<float>(i)) << i;
  // That is 4738 units. The row with index 39 sits at -4510, which leaves 228, or two row
  // spacings, from its position to the end of the content.
  EXPECT_FLOAT_EQ(panel->Content->SizeDelta().y, 64.0f + 114.0f * 41);
  EXPECT_FALSE(panel->RowTemp->ActiveSelf()) << "the template is not a row";
}

TEST_F(AchievementScreen, ARowShowsWaitingInProgressOrAllCollected) {
  Start();
  const std::vector<int64_t>& goals = Item(S::Hit).GoalList();
  const std::vector<int32_t>& rewards = Item(S::Hit).GoalRewardList();
  // The table uses the first two goals and rewards. A third goal makes sure that collecting the
  // first step, or reaching the second, is not yet the end of the ladder.
  ASSERT_GE(goals.size(), 3u);
  const auto steps = static_cast<int32_t>(rewards.size());
  const std::string n = std::to_string(steps);
  auto fmt = [](int64_t v) { return ExtensionHelper::NormalChipString(v); };
  auto hits = [](int64_t goal) { return "Hit " + std::to_string(goal) + " times"; };

  struct Case {
    const char* what;
    int64_t count;
    int32_t finish, reward;
    int32_t state;
    bool mark, collect;
    std::string lv, desc, bar, reward_text;
    float bar_value;
  };
  // A row describes the first step not yet collected, so goal and reward are taken at index
  // RewardStep. In "two wait" the count is already goals[1], yet nothing is collected, so the row
  // shows goals[0] with the count cut to that goal and a full bar. The mark appears once at least
  // one step is collected. With everything collected there is no next step, so the last goal stays
  // in the description and the bar and reward are hidden.
  const Case cases[] = {
      {"nothing reached", goals[0] / 2, 0, 0, AchieveElement::StateInProgress, false, false, "Lv 0/" + n, hits(goals[0]),
       fmt(goals[0] / 2) + "/" + fmt(goals[0]), std::to_string(rewards[0]), 0.5f},
      {"first step waits", goals[0], 1, 0, AchieveElement::StateWaiting, false, true, "Lv 0/" + n, hits(goals[0]),
       fmt(goals[0]) + "/" + fmt(goals[0]), std::to_string(rewards[0]), 1.0f},
      {"first collected", goals[0], 1, 1, AchieveElement::StateInProgress, true, false, "Lv 1/" + n, hits(goals[1]),
       fmt(goals[0]) + "/" + fmt(goals[1]), std::to_string(rewards[1]), static_cast<float>(goals[0]) / goals[1]},
      {"two wait", goals[1], 2, 0, AchieveElement::StateWaiting, false, true, "Lv 0/" + n, hits(goals[0]),
       fmt(goals[0]) + "/" + fmt(goals[0]), std::to_string(rewards[0]), 1.0f},  // never past the goal
      {"all collected", goals.back() * 3, steps, steps, AchieveElement::StateCollected, true, false,
       "Lv " + n + "/" + n, hits(goals.back()), "", "", 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Progress is set before the panel opens, and each pass ends by hiding the panel and running a
    // frame, so that every case is read from a newly opened screen.
    SetProgress(S::Hit, c.count, c.finish, c.reward);
    AchievementPanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    AchieveElement* row = RowOf(panel, S::Hit);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(TextOf(row->TitleText), "Hit Me");
    ASSERT_NE(row->IconImage->GetSprite(), nullptr);
    EXPECT_EQ(row->IconImage->GetSprite()->Name, "achieve7");
    EXPECT_EQ(row->State, c.state);
    // The state is also the index into StateNodes, so exactly one of the three nodes may be
    // visible.
    for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(Shown(row->StateNodes[static_cast<size_t>(i)]), i == c.state) << i;
    EXPECT_EQ(Shown(row->FinishMark), c.mark);
    EXPECT_EQ(Game().Engine().CanPress(row->BtnCollect), c.collect);
    EXPECT_EQ(TextOf(row->LvText), c.lv);
    EXPECT_EQ(TextOf(row->DescText), c.desc);
    if (c.state == AchieveElement::StateCollected) {
      EXPECT_FALSE(Shown(row->Bar));
      EXPECT_FALSE(Shown(row->RewardGroup));
    } else {
      EXPECT_TRUE(Shown(row->Bar));
      EXPECT_EQ(TextOf(row->BarText), c.bar);
      EXPECT_EQ(TextOf(row->RewardText), c.reward_text);
      EXPECT_NEAR(row->BarValue, c.bar_value, 1e-4);
      // The fill never gets narrower than 24 units. On a bar 200 wide, a value of 0.05 would give
      // 10, and the fill would stay at 24; at 0.5 it would be 100.
      EXPECT_NEAR(row->BarFill->Size().x, std::max(24.0f, row->Bar->Size().x * c.bar_value), 0.5f);
    }
    panel->Hide();
    Game().Frames(1);
  }
}

TEST_F(AchievementScreen, DescriptionsTakeTheSingularForAGoalOfOneInEveryLanguage) {
  Start();
  struct Case {
    const char* language;
    S id;
    int64_t goal;
    const char* text;
  } cases[] = {
      {"English", S::Queens, 1, "Be dealt 1 pair of Queens"},
      {"English", S::Queens, 10, "Be dealt 10 pairs of Queens"},
      {"English", S::Everymans21, 1, "Finish 1 hand at 21 with three cards"},
      {"English", S::LuckySevens, 1, "Make 21 with three sevens (1 time)"},
      {"English", S::LuckySevens, 2, "Make 21 with three sevens (2 times)"},
      {"English", S::Hit, 1, "Hit 1 time"},
      {"German", S::Everymans21, 1, "Beende 1 Hand mit 21 aus drei Karten"},
      {"German", S::Everymans21, 5, "Beende 5 Hände mit 21 aus drei Karten"},
      {"German", S::Queens, 1, "Erhalte 1 Paar Damen"},
      {"German", S::DowntownCasinoPatron, 1, "Spiele 1 Runde im Raum Smaragd-Salon"},
  };
  for (const Case& c : cases) {
    // The text is built from an id and a goal alone, without a panel, so the table can use goals
    // that need not occur in the configured ladder.
    LanguageService::Instance()->SetLanguage(LanguageInfo(c.language));
    EXPECT_EQ(AchieveElement::DescriptionText(static_cast<int32_t>(c.id), c.goal), c.text) << c.language;
  }
  // Every achievement has its singular in both languages, and it differs from the plural where the goal counts things.
  for (const char* language : {"English", "German"}) {
    LanguageService::Instance()->SetLanguage(LanguageInfo(language));
    // The key of the singular text is put together from the id, for example Achieve7DescOne for id
    // 7.
    for (int id = 0; id < 40; ++id)
      EXPECT_NE(LanguageService::Instance()->GetFromFile("Achievement", "Achieve" + std::to_string(id) + "DescOne", ""), "")
          << language << " " << id;
  }

  // A row whose next goal is 1 says so in the singular.
  LanguageService::Instance()->SetLanguage(LanguageInfo("English"));
  // The row check below only says something about the singular while the first configured goal for
  // Queens is 1, so a changed configuration stops the test here.
  ASSERT_EQ(Item(S::Queens).GoalList().front(), 1);
  SetProgress(S::Queens, 0, 0, 0);
  AchievementPanel* panel = Open();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(TextOf(RowOf(panel, S::Queens)->DescText), "Be dealt 1 pair of Queens");
}

TEST_F(AchievementScreen, TwoWaitingStepsTakeTwoCollectionsAndTheBadgeCountsAchievements) {
  Start();
  const std::vector<int64_t>& goals = Item(S::Hit).GoalList();
  const std::vector<int32_t>& rewards = Item(S::Hit).GoalRewardList();
  // Hit has two steps waiting and Stand one. A badge of 2 therefore shows that achievements are
  // counted, since counting steps would give 3.
  SetProgress(S::Hit, goals[1], 2, 0);
  SetProgress(S::Stand, goals[0], 1, 0);
  MenuScene::Instance()->RefreshAchieveCount();
  ASSERT_EQ(Badge(), "2");
  PlayerData* player = PlayerData::Instance();
  player->UserChips = 1000;
  AchievementPanel* panel = Open();
  ASSERT_NE(panel, nullptr);
  AchieveElement* row = RowOf(panel, S::Hit);
  ASSERT_NE(row, nullptr);
  Game().ClearSounds();

  ASSERT_TRUE(Game().Engine().PressButton(row->BtnCollect));
  Game().Frames(1);
  // One press collects one step, even though two were waiting.
  EXPECT_EQ(Info(S::Hit).RewardStep, 1);
  // The reward is first held as pending chips under this name and moves into the balance later.
  // Balance and pending amount together make 1000 + rewards[0] both now and after the chips land.
  EXPECT_EQ(Tombstone::Instance()->PendingChips("AchieveReward"), rewards[0]);
  EXPECT_EQ(player->UserChips, 1000) << "booked when the chips land";
  EXPECT_NE(panel->UserChips->GetNode()->FindDeep("ChipsEffectManager"), nullptr) << "chips fly to the balance";
  EXPECT_EQ(row->State, AchieveElement::StateWaiting) << "the second step still waits";
  // Hit still counts, with 2 steps reached and 1 collected.
  EXPECT_EQ(Badge(), "2");
  ASSERT_FALSE(Game().Sounds().empty());
  EXPECT_EQ(Game().Sounds().front(), "button_click");

  // Saved at once.
  std::optional<std::string> stored = Game().Prefs().GetString(PlayerData::StoreKey);
  ASSERT_TRUE(stored.has_value());
  // The stored text is decrypted and parsed into a separate record, so the check covers what was
  // written to the preferences and not the object in memory. The balance has not been booked yet
  // at this point.
  std::optional<PlayerData> record = SerializerHelper::Deserialize<PlayerData>(Security::Decrypt(*stored));
  ASSERT_TRUE(record.has_value());
  EXPECT_EQ(record->AchieveCompleteInfoList.at(static_cast<size_t>(S::Hit)).RewardStep, 1);

  // Long enough for the chips to land, which books the reward and clears the pending amount.
  Game().Seconds(1.6f);
  EXPECT_EQ(player->UserChips, 1000 + rewards[0]);
  EXPECT_EQ(Tombstone::Instance()->PendingChips("AchieveReward"), 0);

  ASSERT_TRUE(Game().Engine().PressButton(row->BtnCollect));
  Game().Frames(1);
  EXPECT_EQ(Info(S::Hit).RewardStep, 2);
  EXPECT_EQ(row->State, AchieveElement::StateInProgress);
  // Reached and collected steps are now both 2, so the button must refuse a third collection.
  EXPECT_FALSE(Game().Engine().CanPress(row->BtnCollect));
  EXPECT_EQ(Badge(), "1") << "only Stand waits now";
  Game().Seconds(1.6f);
  EXPECT_EQ(player->UserChips, 1000 + rewards[0] + rewards[1]);
  EXPECT_EQ(Info(S::Hit).FinishStep, 2) << "collecting reaches no step";
}

TEST_F(AchievementScreen, ClosingAndTheBackKeyRemoveTheScreenOnALongScreenTooWithItsBarsMoved) {
  HeadlessGame::Config config;
  config.ScreenWidth = 1080;
  config.ScreenHeight = 2400;
  Start(config);
  AchievementPanel* panel = Open();
  ASSERT_NE(panel, nullptr);
  // The tall screen shifts the top bar down by 70, and the list's upper edge has to follow;
  // otherwise the bar would cover the first rows.
  EXPECT_EQ(panel->TopUi->AnchoredPosition().y, -70);
  EXPECT_EQ(panel->ScrollView->OffsetMax().y, -190) << "the list starts at the foot of the moved bar";
  // Searches the back key stack by the panel's key. It runs once while the panel is open and after
  // each way of closing, since an entry left behind would still be there for a later key press.
  auto registered = [] {
    for (const auto& d : BackKeyManager::Init()->Stack)
      if (d.Key == AchievementPanel::BackKey) return true;
    return false;
  };
  EXPECT_TRUE(registered());
  Game().BackKey();
  Game().Frames(1);
  EXPECT_EQ(AchievementPanel::Instance(), nullptr);
  EXPECT_FALSE(registered());
  // The key press closes only the panel and leaves the lobby beneath it in place.
  EXPECT_EQ(Game().Screen(), "Menu");

  // Opening again also shows that closing with the back key left nothing that blocks a second
  // panel.
  ASSERT_NE(Open(), nullptr);
  ASSERT_TRUE(Game().Press("BtnClose"));
  Game().Frames(1);
  EXPECT_EQ(AchievementPanel::Instance(), nullptr);
  // Besides the instance pointer, the panel's node has to be gone from the screen root.
  EXPECT_EQ(Game().Engine().ScreenRoot()->FindDeep(AchievementPanel::LayoutName), nullptr);
  EXPECT_FALSE(registered());
}

}  // namespace
