// A round cut off by the end of the run: its stake is forfeited once, at the
// next start, and only when the run really ended during a round.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/HeadlessGame.h"
#include "data/CommonSetting.h"
#include "data/GameData.h"
#include "data/PlayerData.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "table/NewGamePage.h"
#include "table/Player.h"

namespace fs = std::filesystem;

namespace {

class InterruptedRoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("bj_interrupted_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::unique_ptr<HeadlessGame> Start() {
    HeadlessGame::Config c;
    c.DataDir = dir_.string();
    return std::make_unique<HeadlessGame>(c);
  }
  // From the lobby into room 0 with its play button.
  static void EnterRoom0(HeadlessGame& g) {
    CommonSetting::Instance()->HandDragGuide = true;  // no swipe guide over the table
    eng::Node* card = g.Engine().Canvas()->FindDeep("RoomItem0");
    ASSERT_NE(card, nullptr);
    eng::Node* play = card->FindDeep("BtnPlay");
    ASSERT_NE(play, nullptr);
    ASSERT_TRUE(g.Engine().PressButton(play->GetComponent<eng::Button>()));
    g.Frames(2);
    ASSERT_EQ(g.Screen(), "NewMain");
    ASSERT_TRUE(g.RunUntil([&] { return g.CanPress("BtnDeal"); }, 5));
  }
  fs::path dir_;
};

TEST_F(InterruptedRoundTest, PausedDuringARoundThenKilledForfeitsTheStakeOnce) {
  int64_t start_chips = 0;
  int64_t stake = 0;
  {
    auto g = Start();
    start_chips = PlayerData::Instance()->UserChips;
    EnterRoom0(*g);
    stake = NewGamePage::Instance()->MyPlayer->BetAmount;
    ASSERT_GT(stake, 0);
    ASSERT_TRUE(g->Press("BtnDeal"));
    g->Frames(10);  // cards in the air: the round is under way
    ASSERT_EQ(GameData::Instance()->state, GameState::Start);
    g->Pause(true);
    EXPECT_TRUE(GameData::Instance()->IsContinue);
    EXPECT_EQ(GameData::Instance()->QuitAndBetAmout, stake);
    // The system ends the process while it is in the background: no quit notification.
  }
  {
    auto g = Start();
    EXPECT_EQ(PlayerData::Instance()->UserChips, start_chips - stake);
    EXPECT_FALSE(GameData::Instance()->IsContinue);
    EXPECT_EQ(PlayerData::Instance()->CurrentLostList[0], 1);
    g->Quit();
  }
  auto g = Start();
  EXPECT_EQ(PlayerData::Instance()->UserChips, start_chips - stake) << "the stake is charged once";
}

TEST_F(InterruptedRoundTest, ARoundPausedResumedAndFinishedIsNotChargedAgain) {
  int64_t after_round = 0;
  {
    auto g = Start();
    EnterRoom0(*g);
    ASSERT_TRUE(g->Press("BtnDeal"));
    g->Frames(10);
    g->Pause(true);
    ASSERT_TRUE(GameData::Instance()->IsContinue);
    g->Pause(false);
    // Finish the round by standing (or by whatever ended it at once).
    ASSERT_TRUE(g->RunUntil(
        [&] {
          if (GameData::Instance()->state == GameState::Playing && g->CanPress("BtnStand")) g->Press("BtnStand");
          return GameData::Instance()->state == GameState::GameOver;
        },
        30));
    g->Seconds(3);  // the win chips land
    g->Pause(true);  // a save with no round in progress
    EXPECT_FALSE(GameData::Instance()->IsContinue);
    after_round = PlayerData::Instance()->UserChips;
  }
  auto g = Start();
  EXPECT_EQ(PlayerData::Instance()->UserChips, after_round);
}

TEST_F(InterruptedRoundTest, PausedInTheBetPhaseMarksNothing) {
  int64_t chips = 0;
  {
    auto g = Start();
    EnterRoom0(*g);
    chips = PlayerData::Instance()->UserChips;
    g->Pause(true);
    EXPECT_FALSE(GameData::Instance()->IsContinue);
  }
  auto g = Start();
  EXPECT_EQ(PlayerData::Instance()->UserChips, chips);
}

}  // namespace
