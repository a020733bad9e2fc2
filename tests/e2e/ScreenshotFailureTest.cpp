// A screenshot that cannot be written ends the run with exit code 1 and says so.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "e2e/GameProcess.h"

namespace {

namespace fs = std::filesystem;

// Gives the game a screenshot path whose parent folder does not exist, inside a new temporary
// directory, and expects a failing exit code and a message naming the path.
TEST(ScreenshotFailureTest, AnUnwritableScreenshotExitsWithOne) {
  std::string pattern = (fs::temp_directory_path() / "bj-shotfail-XXXXXX").string();
  // mkdtemp replaces the X's in place, so pattern holds the real directory name only after this
  // call.
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const fs::path dir = pattern;
  const std::string shot = (dir / "no-such-folder" / "shot.png").string();
  e2e::GameProcess game(BJ_BINARY,
                        {"--assets", BJ_ASSETS_DIR, "--data-dir", (dir / "data").string(), "--windowed", "270x480",
                         "--screenshot", shot, "--screenshot-after", "0.5"},
                        {}, (dir / "stderr.txt").string());
  ASSERT_TRUE(game.Start());
  // Wait gives -1 for a timeout or a signal, so 1 shows that the game ended by itself.
  EXPECT_EQ(game.Wait(60), 1) << game.Output();
  EXPECT_NE(game.Output().find("the screenshot " + shot + " could not be written"), std::string::npos) << game.Output();
  std::error_code ec;
  fs::remove_all(dir, ec);
}

}  // namespace
