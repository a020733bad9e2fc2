// The real window build, started as a child process under a display (Xvfb in
// CI), checked through its screenshots and its stderr.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "e2e/GameProcess.h"
#include "e2e/PngImage.h"

namespace {
namespace fs = std::filesystem;
using e2e::GameProcess;
using e2e::PngImage;
using e2e::Rgb;

// What the first screen draws now (the demo screen of assets/layouts/Demo.json):
// the felt over the whole canvas, a title near the top, and a button that
// turns blue and reads "Clicked" when pressed.
struct FirstScreen {
  static constexpr const char* Felt = "#0B5D2A";
  static constexpr const char* Title = "#F3E3B5";
  static constexpr float TitleY = 360, TitleH = 90;  // canvas units
  static constexpr const char* Button = "#E8B83A";
  static constexpr const char* ButtonClicked = "#2B9FFF";
  static constexpr float ButtonX = 0, ButtonY = -200, ButtonW = 360, ButtonH = 120;
  static constexpr const char* ClickLog = "demo button clicked";
};

// The letterbox the window must use: the largest centred 720 x 1280 area.
struct Box {
  float scale, off_x, off_y;
  Box(int w, int h) {
    scale = std::min(w / 720.0f, h / 1280.0f);
    off_x = (w - 720 * scale) / 2;
    off_y = (h - 1280 * scale) / 2;
  }
  int X(float cx) const { return static_cast<int>(std::lround((cx + 360) * scale + off_x)); }
  int Y(float cy) const { return static_cast<int>(std::lround((640 - cy) * scale + off_y)); }
};

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no DISPLAY: run under xvfb-run -a -s \"-screen 0 1280x1400x24\"";
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    for (char& c : name)
      if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    dir_ = fs::temp_directory_path() / ("bj_e2e_" + name + "_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "data");
  }
  void TearDown() override {
    if (!dir_.empty() && !HasFailure()) fs::remove_all(dir_);
  }

  std::vector<std::string> Args(int w, int h, double shot_after) const {
    std::vector<std::string> a = {"--windowed", std::to_string(w) + "x" + std::to_string(h), "--data-dir",
                                  (dir_ / "data").string(), "--assets", BJ_ASSETS_DIR};
    if (shot_after >= 0) {
      a.insert(a.end(), {"--screenshot", Shot(), "--screenshot-after", std::to_string(shot_after)});
    }
    return a;
  }
  std::string Shot() const { return (dir_ / "shot.png").string(); }
  std::string Err() const { return (dir_ / "stderr.txt").string(); }

  // Runs to the screenshot and loads it.
  void RunToScreenshot(int w, int h, std::map<std::string, std::string> env, PngImage* img, std::string* log) {
    env.emplace("SDL_AUDIODRIVER", "dummy");
    GameProcess p(BJ_BINARY, Args(w, h, 2), env, Err());
    ASSERT_TRUE(p.Start()) << BJ_BINARY;
    int rc = p.Wait(60);
    *log = p.Output();
    ASSERT_EQ(rc, 0) << *log;
    ASSERT_TRUE(img->Load(Shot())) << "no screenshot\n" << *log;
  }

  fs::path dir_;
};

TEST_F(WindowTest, FirstScreenIsDrawnWhereTheLayoutPutsIt) {
  PngImage img;
  std::string log;
  ASSERT_NO_FATAL_FAILURE(RunToScreenshot(720, 1280, {}, &img, &log));
  EXPECT_NE(log.find("first frame: "), std::string::npos) << log;
  EXPECT_NE(log.find("screenshot: " + Shot()), std::string::npos) << log;
  // The image has the output's size, and is a real picture, not a cleared buffer.
  ASSERT_EQ(img.Width(), 720);
  ASSERT_EQ(img.Height(), 1280);
  EXPECT_GT(img.DistinctColours(), 20u);

  Box box(720, 1280);
  Rgb felt = Rgb::Hex(FirstScreen::Felt);
  // Felt in the four corners (a canvas that fills the window: no bars).
  for (auto [x, y] : {std::pair{5, 5}, {714, 5}, {5, 1274}, {714, 1274}})
    EXPECT_GT(img.ShareNear(felt, x - 4, y - 4, x + 4, y + 4, 6), 0.9) << x << "," << y;
  // The button's face, sampled on a band above its centred label.
  int bx0 = box.X(FirstScreen::ButtonX - FirstScreen::ButtonW / 2) + 6;
  int bx1 = box.X(FirstScreen::ButtonX + FirstScreen::ButtonW / 2) - 6;
  int by0 = box.Y(FirstScreen::ButtonY + FirstScreen::ButtonH / 2) + 4;
  EXPECT_GT(img.ShareNear(Rgb::Hex(FirstScreen::Button), bx0, by0, bx1, by0 + 12, 6), 0.95);
  // Just outside the button: felt again.
  EXPECT_GT(img.ShareNear(felt, bx0, by0 - 20, bx1, by0 - 12, 6), 0.95);
  // The title's text: a good number of pixels of its colour inside its box, none far below it.
  int ty0 = box.Y(FirstScreen::TitleY + FirstScreen::TitleH / 2), ty1 = box.Y(FirstScreen::TitleY - FirstScreen::TitleH / 2);
  EXPECT_GT(img.CountNear(Rgb::Hex(FirstScreen::Title), 0, ty0, 720, ty1, 24), 400);
  EXPECT_EQ(img.CountNear(Rgb::Hex(FirstScreen::Title), 0, ty1 + 40, 720, ty1 + 200, 24), 0);
}

TEST_F(WindowTest, WideWindowGetsBlackBarsAndKeepsTheCanvasAspect) {
  PngImage img;
  std::string log;
  ASSERT_NO_FATAL_FAILURE(RunToScreenshot(900, 1000, {}, &img, &log));
  ASSERT_EQ(img.Width(), 900);
  ASSERT_EQ(img.Height(), 1000);
  Box box(900, 1000);
  Rgb black{0, 0, 0}, felt = Rgb::Hex(FirstScreen::Felt);
  int left = box.X(-360), right = box.X(360);
  EXPECT_EQ(img.ShareNear(black, 0, 0, left - 2, 1000, 0), 1.0);
  EXPECT_EQ(img.ShareNear(black, right + 2, 0, 900, 1000, 0), 1.0);
  EXPECT_GT(img.ShareNear(felt, left + 2, 0, left + 12, 1000, 6), 0.95);
  EXPECT_GT(img.ShareNear(felt, right - 12, 0, right - 2, 1000, 6), 0.95);
  // The button scales with the canvas.
  int cx = box.X(FirstScreen::ButtonX), top = box.Y(FirstScreen::ButtonY + FirstScreen::ButtonH / 2);
  EXPECT_GT(img.ShareNear(Rgb::Hex(FirstScreen::Button), cx - 100, top + 3, cx + 100, top + 9, 6), 0.95);
}

// A click pushed into the SDL event queue (BJ_TEST_CLICKS) at window pixels
// reaches the button through the letterbox conversion and the hit test.
struct ClickCase {
  int w, h;
};

class WindowClickTest : public WindowTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(WindowClickTest, ClickOnTheButtonChangesIt) {
  auto [w, h] = GetParam();
  Box box(w, h);
  int cx = box.X(FirstScreen::ButtonX), cy = box.Y(FirstScreen::ButtonY);
  // First a press on the felt beside the button (nothing to press there), then on the button.
  std::string clicks = "0.6:" + std::to_string(box.X(FirstScreen::ButtonX + FirstScreen::ButtonW / 2 + 60)) + "," + std::to_string(cy) + ";1.0:" +
                       std::to_string(cx) + "," + std::to_string(cy);
  PngImage img;
  std::string log;
  ASSERT_NO_FATAL_FAILURE(RunToScreenshot(w, h, {{"BJ_TEST_CLICKS", clicks}}, &img, &log));
  size_t first = log.find(FirstScreen::ClickLog);
  ASSERT_NE(first, std::string::npos) << log;
  EXPECT_EQ(log.find(FirstScreen::ClickLog, first + 1), std::string::npos) << "one click counted twice\n" << log;
  int top = box.Y(FirstScreen::ButtonY + FirstScreen::ButtonH / 2);
  int half = static_cast<int>(FirstScreen::ButtonW / 2 * box.scale) - 6;
  EXPECT_GT(img.ShareNear(Rgb::Hex(FirstScreen::ButtonClicked), cx - half, top + 3, cx + half, top + 9, 8), 0.95);
  EXPECT_EQ(img.CountNear(Rgb::Hex(FirstScreen::Button), cx - half, top + 3, cx + half, top + 9, 6), 0);
}

INSTANTIATE_TEST_SUITE_P(Windows, WindowClickTest, ::testing::Values(ClickCase{720, 1280}, ClickCase{900, 1000}),
                         [](const auto& p) {
                           return std::to_string(p.param.w) + "x" + std::to_string(p.param.h);
                         });

TEST_F(WindowTest, TerminationSignalEndsTheRunCleanly) {
  for (int sig : {SIGTERM, SIGINT}) {
    GameProcess p(BJ_BINARY, Args(540, 960, -1), {{"SDL_AUDIODRIVER", "dummy"}}, Err());
    ASSERT_TRUE(p.Start());
    ASSERT_TRUE(p.WaitForOutput("first frame: ", 30)) << p.Output();
    ASSERT_TRUE(p.SendSignal(sig));
    EXPECT_EQ(p.Wait(20), 0) << "signal " << sig << "\n" << p.Output();
  }
}

TEST_F(WindowTest, RunsSilentWithoutAnAudioDevice) {
  GameProcess p(BJ_BINARY, Args(540, 960, 0), {{"SDL_AUDIODRIVER", "no_such_driver"}}, Err());
  ASSERT_TRUE(p.Start());
  ASSERT_EQ(p.Wait(60), 0) << p.Output();
  std::string log = p.Output();
  EXPECT_NE(log.find("audio: no device, running silent"), std::string::npos) << log;
  PngImage img;
  ASSERT_TRUE(img.Load(Shot())) << log;
  EXPECT_EQ(img.Width(), 540);
  EXPECT_EQ(img.Height(), 960);
}

}  // namespace
