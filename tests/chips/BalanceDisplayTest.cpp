/*
 * Steps balance displays through a headless engine and checks what they show and when granted
 * chips reach the balance. The tests change PlayerData or leave grants with the Tombstone, run
 * Frames or Seconds at 1/60 s a frame, then read the text, the glow and the booked balance.
 * MakeDisplay gives the table's display and MakeShowDisplay the one of other screens, so a test
 * can run both kinds together.
 */
#include "ChipsWorld.h"
#include "chips/ChipsComponents.h"
#include "chips/ChipsPanelLink.h"
#include "chips/UserChipsShowController.h"
#include "platform/Assets.h"
#include "presentation/FrameImage.h"
#include "presentation/PresentationComponents.h"

namespace {

class BalanceDisplayTest : public ChipsWorld {
 protected:
  std::string Shown() const { return display_->ChipText->GetText(); }
  bool Glowing() const { return display_->Glow->GetNode()->ActiveSelf(); }

  UserChipsShowController* MakeShowDisplay(const std::string& name) {
    eng::Node* root = Anchor(name, Root(), {-200, 560});
    // Kept inactive until the children exist, so that the display does not wake before the nodes
    // it needs are there.
    root->SetActive(false);
    eng::Node::Create("ChipText", root)->AddComponent<eng::Text>();
    Anchor("ChipImage", root, {-60, 0})->AddComponent<eng::Image>();
    eng::Node::Create("EffectImage", root)->AddComponent<eng::Image>();
    Anchor("VideoRewardText", root, {0, -100})->AddComponent<eng::Text>();
    auto* display = root->AddComponent<UserChipsShowController>();
    root->SetActive(true);
    return display;
  }
};

TEST_F(BalanceDisplayTest, ShowsTheBalanceAtOnceThenCountsDownTheCommittedStake) {
  PlayerData::Instance()->UserChips = 100;
  display_ = MakeDisplay();
  EXPECT_EQ(Shown(), "100");
  display_->BetChips(5);
  std::vector<std::string> seen;
  for (int i = 0; i < 6; ++i) {
    Frames(1);
    seen.push_back(Shown());
  }
  // One chip goes per frame, and the sixth frame proves that the count rests at 95.
  EXPECT_EQ(seen, (std::vector<std::string>{"99", "98", "97", "96", "95", "95"}));
  EXPECT_EQ(display_->fakeUserChips, 95);
}

TEST_F(BalanceDisplayTest, AWinCountsUpFrameByFrame) {
  PlayerData::Instance()->UserChips = 100;
  display_ = MakeDisplay();
  // Lets the display settle on 100, so the next change is seen as a win to count.
  Frames(1);
  PlayerData::Instance()->UserChips = 105;
  std::vector<std::string> seen;
  for (int i = 0; i < 5; ++i) {
    Frames(1);
    seen.push_back(Shown());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"101", "102", "103", "104", "105"}));

  // The step is a fifth of what is left: 1000 / 5 = 200 takes 105 to 305, then 800 / 5 = 160 takes
  // it to 465.
  PlayerData::Instance()->UserChips = 1105;
  Frames(1);
  EXPECT_EQ(display_->currentChip, 305);
  EXPECT_EQ(display_->number, 1000);
  EXPECT_EQ(display_->step, 200);
  Frames(1);
  EXPECT_EQ(display_->currentChip, 465);
  // Taking a fifth rounded down, but at least 1, uses up 1000 in 31 frames: the two above and
  // these 29.
  Frames(29);
  EXPECT_EQ(display_->currentChip, 1105);
  EXPECT_EQ(Shown(), "1,105");
}

TEST_F(BalanceDisplayTest, GlowLastsOneSecondAndASecondCallDoesNotExtendIt) {
  display_ = MakeDisplay();
  EXPECT_FALSE(Glowing());
  display_->ShowEffect();
  EXPECT_TRUE(Glowing());
  Seconds(0.5f);
  display_->ShowEffect();
  Seconds(0.45f);
  EXPECT_TRUE(Glowing());
  // This is 1.05 s after the first call; had the second call restarted the glow, it would last
  // until 1.5 s.
  Seconds(0.1f);
  EXPECT_FALSE(Glowing());
  EXPECT_FALSE(display_->startEffect);
  // Once over, a new call glows again.
  display_->ShowEffect();
  EXPECT_TRUE(Glowing());
}

TEST_F(BalanceDisplayTest, VideoRewardIsBookedOnceByTheFirstTextToArrive) {
  display_ = MakeDisplay();
  UserChipsShowController* lobby = MakeShowDisplay("LobbyChips");
  UserChipsShowController* panel = MakeShowDisplay("PanelChips");
  EXPECT_EQ(display_->VideoRewardText->GetText(), "+500");
  EXPECT_FALSE(display_->VideoRewardText->GetNode()->ActiveSelf());
  int64_t before = PlayerData::Instance()->UserChips;
  // The reward only waits at the Tombstone here; the balance must not move until a text arrives.
  Tombstone::Instance()->AddTempChips(500, "VideoReward");

  display_->ShowVideoEffect();
  // The other two start half a second late, so the table's text is sure to arrive first.
  Seconds(0.5f);
  lobby->ShowVideoEffect();
  panel->ShowVideoEffect();
  EXPECT_TRUE(lobby->VideoRewardText->GetNode()->ActiveSelf());
  EXPECT_TRUE(lobby->Glow->GetNode()->ActiveSelf());
  EXPECT_TRUE(Glowing());
  // The table's glow stays until its text has arrived, not for the 1 s of ShowEffect.
  Seconds(2.0f);
  EXPECT_TRUE(Glowing());
  EXPECT_EQ(PlayerData::Instance()->UserChips, before);
  // Now 3.05 s into the table's effect but only 2.55 s into the lobby's, whose text is still on
  // its way.
  Seconds(0.55f);
  EXPECT_EQ(PlayerData::Instance()->UserChips, before + 500);
  EXPECT_FALSE(display_->VideoRewardText->GetNode()->ActiveSelf());
  EXPECT_FALSE(Glowing());
  EXPECT_TRUE(lobby->VideoRewardText->GetNode()->ActiveSelf());
  Seconds(0.6f);
  EXPECT_FALSE(lobby->VideoRewardText->GetNode()->ActiveSelf());
  EXPECT_FALSE(panel->Glow->GetNode()->ActiveSelf());
  // The later arrivals find nothing left to book, so the balance stands and the log names the
  // reward once.
  EXPECT_EQ(PlayerData::Instance()->UserChips, before + 500);
  EXPECT_EQ(log_.Count("reason:VideoReward"), 1u);
}

TEST_F(BalanceDisplayTest, OtherScreensShowTheExactBalanceFirstThenCount) {
  PlayerData::Instance()->UserChips = 12345;
  UserChipsShowController* lobby = MakeShowDisplay("LobbyChips");
  Frames(1);
  EXPECT_EQ(lobby->ChipText->GetText(), "12,345");
  PlayerData::Instance()->UserChips = 12445;
  Frames(1);
  // A fifth of the 100 gained is 20, the same counting as on the table's display.
  EXPECT_EQ(lobby->currentChip, 12365);
}

TEST_F(BalanceDisplayTest, GrantedChipsFlyInAndAreBookedAfterTheEffect) {
  eng::Assets::SetRoot(BJ_ASSETS_DIR);
  RegisterPresentationComponents();
  RegisterChipsComponents();
  UserChipsShowController* lobby = MakeShowDisplay("LobbyChips");
  PlayerData::Instance()->UserChips = 1000;
  PlayerData::Instance()->HighestChips = 1000;
  Tombstone::Instance()->AddTempChips(300, "AchieveReward");
  Tombstone::Instance()->AddTempChips(200, "FreeBouns");
  int refreshed = 0;
  Tombstone::GetHooks().RefreshTableBetButtons = [&] { ++refreshed; };

  lobby->ShowBuyChipsEffect({0, -300, 0});
  eng::Node* effect = lobby->GetNode()->Find("ChipsEffectManager");
  ASSERT_NE(effect, nullptr);
  EXPECT_FLOAT_EQ(effect->Position().y, -300);
  EXPECT_TRUE(lobby->Glow->GetNode()->ActiveSelf());
  std::vector<FrameImage*> pictures;
  effect->GetComponentsInChildren<FrameImage>(pictures);
  EXPECT_EQ(pictures.size(), 8u);
  Seconds(1.4f);
  EXPECT_EQ(PlayerData::Instance()->UserChips, 1000);
  // The booking falls between 1.4 s and 1.55 s, and both grants go in together: 1000 + 300 + 200 =
  // 1500.
  Seconds(0.15f);
  EXPECT_EQ(lobby->GetNode()->Find("ChipsEffectManager"), nullptr);
  EXPECT_EQ(PlayerData::Instance()->UserChips, 1500);
  EXPECT_EQ(PlayerData::Instance()->HighestChips, 1500);
  EXPECT_FALSE(lobby->Glow->GetNode()->ActiveSelf());
  EXPECT_EQ(refreshed, 1);
  // The hook holds a reference to a local counter, so it must be gone before the test returns.
  Tombstone::GetHooks().RefreshTableBetButtons = nullptr;
}

TEST_F(BalanceDisplayTest, ClosingAScreenBooksItsPendingGrants) {
  UserChipsShowController* lobby = MakeShowDisplay("LobbyChips");
  int64_t before = PlayerData::Instance()->UserChips;
  Tombstone::Instance()->AddTempChips(200, "FreeBouns");
  // No effect was started, so closing the screen is all that can book the grant.
  lobby->GetNode()->Destroy();
  Frames(1);
  EXPECT_EQ(PlayerData::Instance()->UserChips, before + 200);
}

TEST_F(BalanceDisplayTest, TapsWithoutAPanelOnlyLog) {
  display_ = MakeDisplay();
  display_->OnClick();
  EXPECT_TRUE(log_.Contains("StorePanel is not available"));
  bool opened = false;
  // OpenStorePanel returns the slot itself, so assigning to it installs the opener the next tap
  // calls.
  ChipsPanelLink::OpenStorePanel() = [&] { opened = true; };
  display_->OnClick();
  EXPECT_TRUE(opened);
  // Emptied again because the opener refers to a local variable.
  ChipsPanelLink::OpenStorePanel() = nullptr;
}

}  // namespace
