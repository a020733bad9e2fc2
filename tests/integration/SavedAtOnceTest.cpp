// What the player confirms reaches storage at once: a child process plays one
// step on a real store, tells the parent, and is killed with SIGKILL; the game
// started again on the same folder has the step.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "app/HeadlessGame.h"
#include "data/AchievementStatus.h"
#include "data/CommonSetting.h"
#include "data/PlayerData.h"
#include "data/XmlConfigManager.h"
#include "platform/Button.h"
#include "platform/DateTime.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "platform/headless/ScriptedAdMediation.h"
#include "progress/AchieveElement.h"
#include "progress/AchievementPanel.h"
#include "progress/StatisticsPanel.h"
#include "rewards/RewardServices.h"
#include "rewards/StorePanel.h"
#include "shell/GameRoot.h"
#include "shell/SettingPanel.h"

namespace fs = std::filesystem;

namespace {

using S = AchievementStatus;

// Each case starts from an empty folder, and a case with a `before` first gets a parent game that
// edits the records and saves them. That game ends before StepThenKill forks, so the child opens
// the store on its own. The child reports through a pipe once its step has returned, and the
// parent kills it and waits for its end. Only then does a last game load the folder for the case's
// check. Config lets the checks work out expected balances from the loaded configuration instead
// of fixed numbers.
const XmlConfig& Config() { return XmlConfigManager::Instance()->XmlConfig; }

class SavedAtOnceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Log::SetEcho(false);
    // The process id keeps parallel runs apart. The path is built before any fork, so parent and
    // child share it.
    dir_ = fs::temp_directory_path() / ("bj_saved_at_once_" + std::to_string(getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    // The shipped build: no time service, the bonus on the device clock.
    setenv("BJ_TIME_ENDPOINT_PRIMARY", "", 1);
    // Set before the fork, so the child inherits both variables.
    setenv("BJ_TIME_ENDPOINT_SECONDARY", "", 1);
  }
  void TearDown() override {
    unsetenv("BJ_TIME_ENDPOINT_PRIMARY");
    unsetenv("BJ_TIME_ENDPOINT_SECONDARY");
    fs::remove_all(dir_);
  }

  // Automatic start is switched off so that the reward hooks are in place before the world starts.
  // The caller keeps ownership of ads and must let it outlive the game.
  std::unique_ptr<HeadlessGame> Start(eng::IAdMediation* ads = nullptr) {
    HeadlessGame::Config config;
    config.DataDir = dir_.string();
    config.Ads = ads;
    config.Start = false;
    auto game = std::make_unique<HeadlessGame>(config);
    InstallRewardHooks();
    game->World().Start();
    game->Frames(1);
    return game;
  }

  // Runs `step` in a child on the store, which is killed with SIGKILL the
  // moment the step has returned; false when the child failed before that.
  bool StepThenKill(const std::function<bool(HeadlessGame&)>& step) {
    int ack[2];
    if (pipe(ack) != 0) return false;
    const pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
      close(ack[0]);
      eng::ScriptedAdMediation ads;
      auto game = Start(&ads);
      char done = step(*game) ? 1 : 0;
      if (write(ack[1], &done, 1) != 1) _exit(3);
      // Staying here keeps the game's destructor from running, so no save made on the way out can
      // hide a step that was not stored. It also keeps the child from going on with the parent's
      // tests.
      for (;;) pause();  // the parent ends this
    }
    // With the parent's copy of the write end closed, a child that dies early makes the read
    // return 0 instead of blocking for good.
    close(ack[1]);
    char done = 0;
    bool told = read(ack[0], &done, 1) == 1;
    kill(pid, SIGKILL);
    int status = 0;
    // Waiting makes sure the child is gone before the next game opens the same store.
    waitpid(pid, &status, 0);
    close(ack[0]);
    // A child that ended by itself, such as through _exit(3), was not killed by a signal and fails
    // here.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
    return told && done == 1;
  }

  fs::path dir_;
};

TEST_F(SavedAtOnceTest, EachConfirmedStepSurvivesAKillRightAfterIt) {
  struct Case {
    const char* what;
    std::function<void()> before;                 // prepares the saved records (saved with a full save)
    std::function<bool(HeadlessGame&)> step;      // the player's step, in the child
    std::function<void()> check;                  // on the game started again
  };
  const Case cases[] = {
      {"free bonus claimed", {},
       [](HeadlessGame& g) {
         if (!StorePanel::Open()) return false;
         g.Frames(1);
         return g.Press("BtnFree");
       },
       [] {
         EXPECT_EQ(PlayerData::Instance()->FreeBounsReward, 1);
         EXPECT_EQ(PlayerData::Instance()->UserChips, Config().InitCoin + Config().BonusReward);
       }},
      {"video rewarded", {},
       [](HeadlessGame& g) {
         auto* ads = dynamic_cast<eng::ScriptedAdMediation*>(eng::Services::Ads());
         if (!ads) return false;
         // The scripted provider raises the reward event itself, so no video has to play; the
         // count is read one frame later.
         ads->Raise([](eng::AdEvents& e) { e.RewardedVideoRewarded(); });
         g.Frames(1);
         return PlayerData::Instance()->VideoWatchCount == 1;
       },
       [] {
         EXPECT_EQ(PlayerData::Instance()->VideoWatchCount, 1);
         EXPECT_EQ(PlayerData::Instance()->UserChips, Config().InitCoin + Config().VideoPlayReward);
       }},
      {"achievement reward collected",
       [] {
         auto& info = PlayerData::Instance()->AchieveCompleteInfoList.at(static_cast<size_t>(S::Hit));
         info.FinishCount = 1000;
         // One step is finished and none is collected yet, so the press takes RewardStep from 0 to
         // 1 and pays the first entry of the goal rewards.
         info.FinishStep = 1;
       },
       [](HeadlessGame& g) {
         AchievementPanel* panel = AchievementPanel::Open(g.Engine().ScreenRoot());
         if (!panel) return false;
         g.Frames(1);
         for (AchieveElement* row : panel->Rows)
           if (row->Id == static_cast<int32_t>(S::Hit)) {
             if (!g.Engine().PressButton(row->BtnCollect)) return false;
             g.Frames(1);
             return PlayerData::Instance()->AchieveCompleteInfoList.at(static_cast<size_t>(S::Hit)).RewardStep == 1;
           }
         return false;
       },
       [] {
         auto& info = PlayerData::Instance()->AchieveCompleteInfoList.at(static_cast<size_t>(S::Hit));
         EXPECT_EQ(info.RewardStep, 1);
         int64_t reward = Config().AchieveItemList.at(static_cast<size_t>(S::Hit)).GoalRewardList().at(0);
         EXPECT_EQ(PlayerData::Instance()->UserChips, Config().InitCoin + reward);
       }},
      {"statistics reset", [] { PlayerData::Instance()->HandPlayList.assign(6, 7); },
       [](HeadlessGame& g) {
         StatisticsPanel* panel = StatisticsPanel::Open(g.Engine().ScreenRoot());
         if (!panel) return false;
         // No frame runs between this call and the kill, so the zeros have to be stored within
         // Reset itself.
         panel->Reset(true);
         return true;
       },
       [] { EXPECT_EQ(PlayerData::Instance()->HandPlayList, std::vector<int32_t>(6, 0)); }},
      {"deck count changed",
       [] { CommonSetting::Instance()->CardDeck = 4; },
       [](HeadlessGame& g) {
         SettingPanel* panel = SettingPanel::Open(g.Engine().ScreenRoot());
         if (!panel || !panel->BtnDeck6) return false;
         g.Frames(1);
         if (!g.Engine().PressButton(panel->BtnDeck6)) return false;
         g.Frames(1);
         // The prepared record holds 4 decks, so a 6 can only come from the press.
         return CommonSetting::Instance()->CardDeck == 6;
       },
       [] { EXPECT_EQ(CommonSetting::Instance()->CardDeck, 6); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Chips won in an earlier case would otherwise add to the balance, and the checks count from
    // InitCoin.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    if (c.before) {
      auto game = Start();
      c.before();
      GameRoot::Instance()->DataSave("");
    }
    // A failed step ends the whole test, so the cases after it are not run.
    ASSERT_TRUE(StepThenKill(c.step)) << "the step did not complete in the child";
    auto game = Start();
    c.check();
  }
}

}  // namespace
