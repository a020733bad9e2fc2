// The real window build, started as a child process under a display (Xvfb in
// CI), checked through its screenshots and its stderr. Where things are comes
// from the same game run headless in this process (LayoutProbe), so the checks
// follow the layouts.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "e2e/GameProcess.h"
#include "e2e/LayoutProbe.h"
#include "e2e/PngImage.h"

namespace {
namespace fs = std::filesystem;
using e2e::GameProcess;
using e2e::PngImage;
using e2e::ProbedButton;
using e2e::Rgb;

// The first screen's main button: the lobby's Play Now.
const std::vector<std::string> MainButtons = {"BtnPlayNow"};
constexpr double ShotAfter = 2.0;  // seconds of real time before the screenshot

// The letterbox the window must use: the largest centred 720 x 1280 area.
struct Box {
  float scale, off_x, off_y;
  Box(int w, int h) {
    scale = std::min(w / 720.0f, h / 1280.0f);
    off_x = (w - 720 * scale) / 2;
    off_y = (h - 1280 * scale) / 2;
  }
  float Px(float cx) const { return (cx + 360) * scale + off_x; }
  float Py(float cy) const { return (640 - cy) * scale + off_y; }
  eng::Vec2 Canvas(float px, float py) const { return {(px - off_x) / scale - 360, 640 - (py - off_y) / scale}; }
};

// What the button's image should look like at a canvas point: its sprite's
// texel times the tint, where the sprite is opaque and flat (so filtering
// cannot change it). Nothing where that cannot be said.
class ButtonReference {
 public:
  explicit ButtonReference(const ProbedButton& b) : button_(b) {
    for (const auto& path : b.QuadPaths)
      if (!path.empty() && !sprites_.count(path)) sprites_[path].Load(std::string(BJ_ASSETS_DIR) + "/" + path);
  }

  std::optional<Rgb> At(eng::Vec2 p) const {
    for (size_t i = 0; i < button_.Quads.size(); ++i) {
      const auto& q = button_.Quads[i];
      eng::Vec2 lo = q.Corners[0], hi = q.Corners[2];
      if (p.x < lo.x + 1 || p.x > hi.x - 1 || p.y < lo.y + 1 || p.y > hi.y - 1) continue;
      if (q.Tint.a < 0.99f) return std::nullopt;
      Rgb c{255, 255, 255};
      if (!button_.QuadPaths[i].empty()) {
        const PngImage& s = sprites_.at(button_.QuadPaths[i]);
        if (s.Width() == 0) return std::nullopt;
        float u = q.Uv[0].x + (p.x - lo.x) / (hi.x - lo.x) * (q.Uv[2].x - q.Uv[0].x);
        float v = q.Uv[0].y + (p.y - lo.y) / (hi.y - lo.y) * (q.Uv[2].y - q.Uv[0].y);
        int tx = static_cast<int>(u * s.Width()), ty = static_cast<int>(v * s.Height());
        c = s.At(tx, ty);
        for (int dy = -2; dy <= 2; ++dy)
          for (int dx = -2; dx <= 2; ++dx) {
            Rgb n = s.At(tx + dx, ty + dy);
            if (s.Alpha(tx + dx, ty + dy) < 255 || std::abs(n.r - c.r) > 8 || std::abs(n.g - c.g) > 8 ||
                std::abs(n.b - c.b) > 8)
              return std::nullopt;
          }
      }
      auto mul = [](int v, float t) { return static_cast<int>(std::lround(v * std::clamp(t, 0.0f, 1.0f))); };
      return Rgb{mul(c.r, q.Tint.r), mul(c.g, q.Tint.g), mul(c.b, q.Tint.b)};
    }
    return std::nullopt;
  }

 private:
  const ProbedButton& button_;
  std::map<std::string, PngImage> sprites_;
};

struct Match {
  int samples = 0, matching = 0;
  double Share() const { return samples ? static_cast<double>(matching) / samples : 0; }
};

// Compares the top fifth of the button (clear of its centred label) with the reference.
Match CompareButton(const PngImage& shot, const Box& box, const ProbedButton& b) {
  ButtonReference ref(b);
  Match m;
  const eng::Rect& r = b.CanvasRect;
  int x0 = static_cast<int>(box.Px(r.x + r.w * 0.08f)), x1 = static_cast<int>(box.Px(r.x + r.w * 0.92f));
  int y0 = static_cast<int>(box.Py(r.y + r.h * 0.97f)), y1 = static_cast<int>(box.Py(r.y + r.h * 0.80f));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      auto want = ref.At(box.Canvas(x + 0.5f, y + 0.5f));
      if (!want) continue;
      Rgb got = shot.At(x, y);
      ++m.samples;
      if (std::abs(got.r - want->r) <= 16 && std::abs(got.g - want->g) <= 16 && std::abs(got.b - want->b) <= 16)
        ++m.matching;
    }
  return m;
}

class WindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) return;
    probe_ = new e2e::LayoutProbe();
    if (probe_->Start(BJ_ASSETS_DIR, static_cast<float>(ShotAfter))) button_ = probe_->Probe(MainButtons);
  }
  static void TearDownTestSuite() {
    delete probe_;
    probe_ = nullptr;
  }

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

  std::vector<std::string> Args(int w, int h, double shot_after, const std::string& shot) const {
    std::vector<std::string> a = {"--windowed", std::to_string(w) + "x" + std::to_string(h), "--data-dir",
                                  (dir_ / "data").string(), "--assets", BJ_ASSETS_DIR};
    if (shot_after >= 0) a.insert(a.end(), {"--screenshot", shot, "--screenshot-after", std::to_string(shot_after)});
    return a;
  }
  std::string Shot(const std::string& name = "shot") const { return (dir_ / (name + ".png")).string(); }
  std::string Err() const { return (dir_ / "stderr.txt").string(); }

  // Runs to the screenshot and loads it. A fresh data folder each time: the same first start.
  void RunToScreenshot(int w, int h, std::map<std::string, std::string> env, PngImage* img, std::string* log,
                       const std::string& name = "shot") {
    fs::remove_all(dir_ / "data");
    fs::create_directories(dir_ / "data");
    env.emplace("SDL_AUDIODRIVER", "dummy");
    GameProcess p(BJ_BINARY, Args(w, h, ShotAfter, Shot(name)), env, Err());
    ASSERT_TRUE(p.Start()) << BJ_BINARY;
    int rc = p.Wait(60);
    *log = p.Output();
    ASSERT_EQ(rc, 0) << *log;
    ASSERT_TRUE(img->Load(Shot(name))) << "no screenshot\n" << *log;
  }

  const ProbedButton& Button() const { return *button_; }
  bool HaveButton() const { return button_.has_value() && !button_->Quads.empty(); }

  fs::path dir_;
  static e2e::LayoutProbe* probe_;
  static std::optional<ProbedButton> button_;
};
e2e::LayoutProbe* WindowTest::probe_ = nullptr;
std::optional<ProbedButton> WindowTest::button_;

TEST_F(WindowTest, FirstScreenIsDrawnWhereTheLayoutPutsIt) {
  ASSERT_TRUE(HaveButton()) << "none of the main buttons is on the first screen";
  PngImage img;
  std::string log;
  ASSERT_NO_FATAL_FAILURE(RunToScreenshot(720, 1280, {}, &img, &log));
  EXPECT_NE(log.find("first frame: "), std::string::npos) << log;
  EXPECT_NE(log.find("screenshot: " + Shot()), std::string::npos) << log;
  // The image has the output's size and is a real picture, not a cleared buffer.
  ASSERT_EQ(img.Width(), 720);
  ASSERT_EQ(img.Height(), 1280);
  EXPECT_GT(img.DistinctColours(), 50u);
  EXPECT_LT(img.ShareNear({0, 0, 0}, 0, 0, 720, 1280, 4), 0.5) << "mostly black";
  // The main button's image sits where the layout puts it and looks like its sprite (or colour).
  Match m = CompareButton(img, Box(720, 1280), Button());
  EXPECT_GE(m.samples, 30) << Button().Name << ": too few flat opaque texels to compare";
  EXPECT_GT(m.Share(), 0.9) << Button().Name << ": " << m.matching << " of " << m.samples << " match";
}

TEST_F(WindowTest, WideWindowGetsBlackBarsAndAScaledCanvas) {
  PngImage full, wide;
  std::string log;
  ASSERT_NO_FATAL_FAILURE(RunToScreenshot(720, 1280, {}, &full, &log, "full"));
  ASSERT_NO_FATAL_FAILURE(RunToScreenshot(900, 1000, {}, &wide, &log, "wide"));
  ASSERT_EQ(wide.Width(), 900);
  ASSERT_EQ(wide.Height(), 1000);
  Box box(900, 1000);
  int left = static_cast<int>(box.Px(-360)), right = static_cast<int>(std::ceil(box.Px(360)));
  EXPECT_EQ(wide.ShareNear({0, 0, 0}, 0, 0, left - 1, 1000, 0), 1.0);
  EXPECT_EQ(wide.ShareNear({0, 0, 0}, right + 1, 0, 900, 1000, 0), 1.0);
  // The canvas area is the full-size picture scaled down: compare 40 x 40 blocks' mean colours.
  int blocks = 0, close = 0;
  for (int by = 0; by < 1280; by += 40)
    for (int bx = 0; bx < 720; bx += 40) {
      double a[3] = {0, 0, 0}, b[3] = {0, 0, 0};
      int na = 0, nb = 0;
      for (int y = by; y < by + 40; ++y)
        for (int x = bx; x < bx + 40; ++x, ++na) {
          Rgb p = full.At(x, y);
          a[0] += p.r, a[1] += p.g, a[2] += p.b;
        }
      for (int y = static_cast<int>(box.Py(640 - by)); y < static_cast<int>(box.Py(600 - by)); ++y)
        for (int x = static_cast<int>(box.Px(bx - 360)); x < static_cast<int>(box.Px(bx - 320)); ++x, ++nb) {
          Rgb p = wide.At(x, y);
          b[0] += p.r, b[1] += p.g, b[2] += p.b;
        }
      ++blocks;
      double diff = 0;
      for (int c = 0; c < 3; ++c) diff = std::max(diff, std::fabs(a[c] / na - b[c] / std::max(nb, 1)));
      if (diff < 20) ++close;
    }
  EXPECT_GT(static_cast<double>(close) / blocks, 0.9) << close << " of " << blocks << " blocks alike";
}

// A click pushed into the SDL event queue (BJ_TEST_CLICKS) at window pixels
// reaches the main button through the letterbox conversion and the hit test.
struct ClickCase {
  int w, h;
};

class WindowClickTest : public WindowTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(WindowClickTest, ClickOnTheMainButtonDoesWhatAPressDoes) {
  ASSERT_TRUE(HaveButton()) << "none of the main buttons is on the first screen";
  auto [w, h] = GetParam();
  Box box(w, h);
  eng::Vec2 centre = Button().CanvasRect.Center();
  // SDL window coordinates are whole pixels: the one under the button's centre.
  std::string clicks = std::to_string(ShotAfter / 2) + ":" + std::to_string(static_cast<int>(box.Px(centre.x))) +
                       "," + std::to_string(static_cast<int>(box.Py(centre.y)));
  PngImage img;
  std::string log;
  ASSERT_NO_FATAL_FAILURE(RunToScreenshot(w, h, {{"BJ_TEST_CLICKS", clicks}}, &img, &log));
  ASSERT_NE(log.find("scripted click at"), std::string::npos) << log;
  if (Button().ScreenAfter != Button().ScreenBefore) {
    // The press changes the screen headless; the window run must go the same way.
    EXPECT_NE(log.find("screen: " + Button().ScreenAfter), std::string::npos) << log;
  }
  // Either way the button no longer looks as it did before the click.
  Match m = CompareButton(img, box, Button());
  EXPECT_LT(m.Share(), 0.5) << Button().Name << " unchanged: " << m.matching << " of " << m.samples;
}

INSTANTIATE_TEST_SUITE_P(Windows, WindowClickTest, ::testing::Values(ClickCase{720, 1280}, ClickCase{900, 1000}),
                         [](const auto& p) { return std::to_string(p.param.w) + "x" + std::to_string(p.param.h); });

TEST_F(WindowTest, TerminationSignalEndsTheRunCleanly) {
  for (int sig : {SIGTERM, SIGINT}) {
    GameProcess p(BJ_BINARY, Args(540, 960, -1, ""), {{"SDL_AUDIODRIVER", "dummy"}}, Err());
    ASSERT_TRUE(p.Start());
    ASSERT_TRUE(p.WaitForOutput("first frame: ", 30)) << p.Output();
    ASSERT_TRUE(p.SendSignal(sig));
    EXPECT_EQ(p.Wait(20), 0) << "signal " << sig << "\n" << p.Output();
  }
}

TEST_F(WindowTest, RunsSilentWithoutAnAudioDevice) {
  GameProcess p(BJ_BINARY, Args(540, 960, 0, Shot()), {{"SDL_AUDIODRIVER", "no_such_driver"}}, Err());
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
