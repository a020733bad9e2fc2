// Desktop input through the real window: the mouse wheel over the statistics
// turns their pages, and Enter on the prompt for leaving a round leaves it
// (the stake forfeited). Positions come from the same game run headless.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "e2e/GameProcess.h"
#include "e2e/LayoutProbe.h"
#include "e2e/PngImage.h"
#include "platform/sdl/SdlLetterbox.h"

namespace {
namespace fs = std::filesystem;
using e2e::GameProcess;

constexpr int kWidth = 540, kHeight = 960;

class DesktopInputE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no DISPLAY: run under xvfb-run";
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    dir_ = fs::temp_directory_path() / ("bj_desk_" + name + "_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
  }
  void TearDown() override {
    if (!dir_.empty() && !HasFailure()) fs::remove_all(dir_);
  }

  // Window pixel "x,y" of a lobby button's centre.
  static std::string PixelOf(const std::string& button) {
    e2e::LayoutProbe probe;
    if (!probe.Start(BJ_ASSETS_DIR, 1.0f, kWidth, kHeight)) return "";
    auto b = probe.Probe({button});
    if (!b) return "";
    eng::SdlLetterbox box;
    box.Update(kWidth, kHeight);
    eng::Vec2 px = box.CanvasToPixel(b->CanvasRect.Center());
    return std::to_string(static_cast<int>(px.x)) + "," + std::to_string(static_cast<int>(px.y));
  }

  // A run from a fresh data folder with `events`, to the screenshot at `shot_after`.
  std::string Run(const std::string& events, double shot_after, const std::string& shot, e2e::PngImage* img) {
    fs::remove_all(dir_ / "data");
    fs::create_directories(dir_ / "data");
    std::string file = (dir_ / (shot + ".png")).string();
    GameProcess p(BJ_BINARY,
                  {"--windowed", std::to_string(kWidth) + "x" + std::to_string(kHeight), "--data-dir",
                   (dir_ / "data").string(), "--assets", BJ_ASSETS_DIR, "--seed", "1", "--screenshot", file,
                   "--screenshot-after", std::to_string(shot_after)},
                  {{"SDL_AUDIODRIVER", "dummy"},
                   {"BJ_TEST_EVENTS", events},
                   {"BJ_TIME_ENDPOINT_PRIMARY", "http://127.0.0.1:9/now"},
                   {"BJ_TIME_ENDPOINT_SECONDARY", "http://127.0.0.1:9/now"}},
                  (dir_ / (shot + ".txt")).string());
    EXPECT_TRUE(p.Start());
    EXPECT_EQ(p.Wait(60), 0) << p.Output();
    if (img) {
      EXPECT_TRUE(img->Load(file)) << p.Output();
    }
    return p.Output();
  }

  fs::path dir_;
};

TEST_F(DesktopInputE2E, TheWheelOverTheStatisticsTurnsTheirPage) {
  std::string stats = PixelOf("BtnStatistics");
  ASSERT_FALSE(stats.empty()) << "no statistics button on the lobby";
  const std::string centre = std::to_string(kWidth / 2) + "," + std::to_string(kHeight / 2);
  const std::string open = "0.8:click " + stats;
  e2e::PngImage still, turned, back;
  Run(open, 2.5, "still", &still);
  std::string log = Run(open + "; 1.6:wheel " + centre + ",-1", 2.5, "turned", &turned);
  EXPECT_NE(log.find("input: wheel -1 at"), std::string::npos) << log;
  Run(open + "; 1.6:wheel " + centre + ",-1; 2.0:wheel " + centre + ",1", 3.0, "back", &back);
  ASSERT_EQ(still.Width(), kWidth);
  // The page changed (its title, rows and dots), and the wheel up brought the first one back.
  int apart = 0, back_apart = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      e2e::Rgb a = still.At(x, y), b = turned.At(x, y), c = back.At(x, y);
      if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 60) ++apart;
      if (std::abs(a.r - c.r) + std::abs(a.g - c.g) + std::abs(a.b - c.b) > 60) ++back_apart;
    }
  EXPECT_GT(apart, 500) << "the wheel left the page as it was";
  EXPECT_LT(back_apart, apart / 10) << "the wheel up did not bring the first page back";
}

TEST_F(DesktopInputE2E, EnterOnTheLeavePromptLeavesTheRoundAndForfeitsTheStake) {
  std::string play = PixelOf("BtnPlayNow");
  ASSERT_FALSE(play.empty()) << "no play button on the lobby";
  // Into a room; Enter takes the swipe guide's default (or deals, when the
  // guide came and went early, a loaded machine shifting the times); Space
  // deals; Escape in the round asks before leaving; Enter there leaves.
  std::string log = Run("0.8:click " + play +
                            "; 2.2:key Return; 3.2:key Return; 3.6:key Space; 6.0:key Escape; 6.8:key Return",
                        8.5, "left", nullptr);
  size_t table = log.find("screen: NewMain");
  ASSERT_NE(table, std::string::npos) << log;
  size_t prompt = log.find("layout: QuitPlayPanel", table);
  ASSERT_NE(prompt, std::string::npos) << "no leave prompt: was a round under way?\n" << log;
  EXPECT_NE(log.find("scripted key Return", prompt), std::string::npos) << log;
  EXPECT_NE(log.find("reason:quit game my betmount", prompt), std::string::npos) << log;
  EXPECT_NE(log.find("screen: Menu", prompt), std::string::npos) << "Enter did not leave the table\n" << log;
}

}  // namespace
