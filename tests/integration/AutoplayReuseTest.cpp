// Automated play on a data folder used again and again: from the third start
// the lobby offers the rating prompt, which the player answers (Later) as it
// closes adverts; a small frame step does not look like a stuck table; a room
// still locked at the run's balance is refused with what it needs.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "app/AutoPlayer.h"
#include "app/HeadlessGame.h"
#include "data/PlayerData.h"
#include "platform/Log.h"

namespace {

namespace fs = std::filesystem;

class AutoplayReuseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "bj-autoplay-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
    eng::Log::SetEcho(true);
  }
  Options Run(int64_t rounds) const {
    Options o;
    o.Headless = true;
    o.Autoplay = rounds;
    o.DataDir = dir_.string();
    o.Quiet = true;
    o.Seed = 3;
    return o;
  }
  fs::path dir_;
};

TEST_F(AutoplayReuseTest, EveryStartOnTheSameFolderPlaysAndSaves) {
  testing::internal::CaptureStdout();
  for (int start = 1; start <= 4; ++start) {
    SCOPED_TRACE(start);
    EXPECT_EQ(RunAutoplay(Run(3), HeadlessGame::DefaultAssets()), 0);
  }
  // A frame step of a millisecond: a round takes thousands of frames.
  Options fine = Run(2);
  fine.Dt = 0.001f;
  EXPECT_EQ(RunAutoplay(fine, HeadlessGame::DefaultAssets()), 0);
  testing::internal::GetCapturedStdout();

  HeadlessGame::Config config;
  config.DataDir = dir_.string();
  HeadlessGame game(config);
  // Five runs saved, and this sixth start counted.
  EXPECT_EQ(PlayerData::Instance()->LaunchCountForVetch, 6);
}

TEST_F(AutoplayReuseTest, ALockedRoomIsRefusedWithTheBalanceItNeeds) {
  Options locked = Run(3);
  locked.Room = 5;
  locked.Chips = 10;
  locked.ChipsGiven = true;
  testing::internal::CaptureStderr();
  EXPECT_EQ(RunAutoplay(locked, HeadlessGame::DefaultAssets()), 2);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("room 5 opens at 100,000 chips"), std::string::npos) << err;
}

// A run the balance stops early still says how long it played.
TEST_F(AutoplayReuseTest, ARunTheBalanceEndsReportsTheTimeItPlayed) {
  Options poor = Run(200);
  poor.Decks = 1;
  poor.Room = 3;
  poor.Seed = 4;
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  EXPECT_NE(RunAutoplay(poor, HeadlessGame::DefaultAssets()), 0);
  const std::string out = testing::internal::GetCapturedStdout();
  const std::string err = testing::internal::GetCapturedStderr();
  ASSERT_NE(err.find("no longer covers the bet"), std::string::npos) << err;
  EXPECT_EQ(out.find("\"rounds\":0,"), std::string::npos) << "some rounds were played: " << out;
  EXPECT_EQ(out.find("\"frames\":0,"), std::string::npos) << out;
  EXPECT_EQ(out.find("\"game_seconds\":0.000,"), std::string::npos) << out;
}

}  // namespace
