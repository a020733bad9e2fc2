// Saves that fail during play: the player is told, nothing is dropped, the
// next save point writes it all; a quit whose save failed says so and exits 1.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/mount.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/HeadlessGame.h"
#include "core/AlertPanel.h"
#include "data/PlayerData.h"
#include "data/Tombstone.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "shell/GameRoot.h"

namespace {

namespace fs = std::filesystem;

class SaveFailureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Log::SetEcho(false);
    std::string pattern = (fs::temp_directory_path() / "bj-savefail-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    if (mounted_) umount2(dir_.c_str(), MNT_DETACH);
    std::error_code ec;
    fs::remove_all(dir_, ec);
    eng::Log::SetEcho(true);
  }
  fs::path dir_;
  bool mounted_ = false;
};

TEST_F(SaveFailureTest, AFailedSaveIsToldAndEverythingGoesWithTheNextOne) {
  // A disk of our own that can be filled; the machine must let us mount it.
  mounted_ = mount("tmpfs", dir_.c_str(), "tmpfs", 0, "size=1m,mode=0755") == 0;
  if (!mounted_) GTEST_SKIP() << "no tmpfs can be mounted here; the store-level test covers a file size limit";
  HeadlessGame::Config config;
  config.DataDir = dir_.string();
  {
    HeadlessGame game(config);
    game.Platform().Audio().Recording = false;
    ASSERT_EQ(game.Prefs().Path(), (dir_ / "prefs.sqlite").string());
    Tombstone::Instance()->AddChips(777, "test");
    const int64_t chips = PlayerData::Instance()->UserChips;
    {
      std::ofstream filler(dir_ / "filler", std::ios::binary);
      const std::string block(4096, 'x');
      for (int i = 0; i < 512 && filler.write(block.data(), block.size()); ++i) filler.flush();
    }
    GameRoot::Instance()->DataSave();
    EXPECT_TRUE(GameRoot::Instance()->LastSaveFailed);
    game.Frames(2);
    ASSERT_NE(AlertPanel::Instance(), nullptr);
    EXPECT_TRUE(AlertPanel::Instance()->IsShown());
    EXPECT_NE(AlertPanel::Instance()->TitleText->GetText().find("disk is full"), std::string::npos)
        << AlertPanel::Instance()->TitleText->GetText();
    EXPECT_EQ(PlayerData::Instance()->UserChips, chips);  // play goes on with it

    fs::remove(dir_ / "filler");
    Tombstone::Instance()->AddChips(5, "test");
    GameRoot::Instance()->DataSave();
    EXPECT_FALSE(GameRoot::Instance()->LastSaveFailed);
  }
  HeadlessGame again(config);
  EXPECT_EQ(PlayerData::Instance()->UserChips, 5000 + 777 + 5);
}

// The executable's exit, under a file size limit that lets the store open
// (its probe write is small) but not take the run's records.
TEST_F(SaveFailureTest, AQuitWhoseSaveFailedExitsNonZeroAndSaysSo) {
  auto run = [&](const std::string& limit) {
    // bash: its ulimit -f counts KiB (dash's counts 512-byte blocks).
    const std::string command = "bash -c \"ulimit -f " + limit + "; exec '" + std::string(BJ_BINARY) +
                                "' --headless --frames 30 --assets '" + std::string(BJ_ASSETS_DIR) + "' --data-dir '" +
                                dir_.string() + "'\" 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    std::string out;
    std::array<char, 4096> chunk{};
    while (size_t n = fread(chunk.data(), 1, chunk.size(), pipe)) out.append(chunk.data(), n);
    const int status = pclose(pipe);
    return std::make_pair(WIFEXITED(status) ? WEXITSTATUS(status) : -1, out);
  };
  auto [code, out] = run("16");
  EXPECT_EQ(code, 1) << out;
  EXPECT_NE(out.find("the last save to " + dir_.string() + " failed"), std::string::npos) << out;
  fs::remove_all(dir_);
  auto [fine, fine_out] = run("unlimited");
  EXPECT_EQ(fine, 0) << fine_out;
}

}  // namespace
