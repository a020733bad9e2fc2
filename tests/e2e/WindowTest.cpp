// The real window build, started as a child process under a display (Xvfb in
// CI), checked through its screenshots and its stderr. Where things are comes
// from the same game run headless in this process (LayoutProbe), so the checks
// follow the layouts.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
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
using e2e::PngImage;
using e2e::ProbedButton;
using e2e::Rgb;

// The first screen's main button: the lobby's Play Now.
const std::vector<std::string> MainButtons = {"BtnPlayNow"};
constexpr double ShotAfter = 2.0;  // seconds of real time before the screenshot

// Where the window puts the canvas: it takes the window's shape and fills it.
struct Box {
  eng::SdlLetterbox box;
  Box(int w, int h) { box.Update(w, h); }
  float Px(float cx) const { return box.CanvasToPixel({cx, 0}).x; }
  float Py(float cy) const { return box.CanvasToPixel({0, cy}).y; }
  eng::Vec2 Canvas(float px, float py) const { return box.PixelToCanvas({px, py}); }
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
  // The main button as the game run headless on a screen of w x h puts it
  // (probed once per size).
  static const std::optional<ProbedButton>& ButtonAt(int w, int h) {
    static std::map<std::pair<int, int>, std::optional<ProbedButton>> probed;
    auto key = std::make_pair(w, h);
    if (!probed.count(key)) {
      e2e::LayoutProbe probe;
      probed[key] = probe.Start(BJ_ASSETS_DIR, static_cast<float>(ShotAfter), w, h) ? probe.Probe(MainButtons)
                                                                                    : std::nullopt;
    }
    return probed[key];
  }
  static bool HaveButton(const std::optional<ProbedButton>& b) { return b.has_value() && !b->Quads.empty(); }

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

  fs::path dir_;
};

struct WindowSize {
  int w, h;
};
std::string SizeName(const ::testing::TestParamInfo<WindowSize>& p) {
  return std::to_string(p.param.w) + "x" + std::to_string(p.param.h);
}

// The reference shape, a squarer one and a tall phone's.
class WindowShapeTest : public WindowTest, public ::testing::WithParamInterface<WindowSize> {};

TEST_P(WindowShapeTest, FirstScreenFillsTheWindowWithTheButtonWhereTheLayoutPutsIt) {
  auto [w, h] = GetParam();
  const auto& button = ButtonAt(w, h);
  ASSERT_TRUE(HaveButton(button)) << "none of the main buttons is on the first screen";
  PngImage img;
  std::string log;
  ASSERT_NO_FATAL_FAILURE(RunToScreenshot(w, h, {}, &img, &log));
  EXPECT_NE(log.find("first frame: "), std::string::npos) << log;
  EXPECT_NE(log.find("screenshot: " + Shot()), std::string::npos) << log;
  // The image has the output's size and is a real picture, not a cleared buffer.
  ASSERT_EQ(img.Width(), w);
  ASSERT_EQ(img.Height(), h);
  EXPECT_GT(img.DistinctColours(), 50u);
  EXPECT_LT(img.ShareNear({0, 0, 0}, 0, 0, w, h, 4), 0.5) << "mostly black";
  // No bars: the outermost rows and columns are drawn.
  EXPECT_LT(img.ShareNear({0, 0, 0}, 0, 0, 3, h, 2), 0.5) << "a bar on the left";
  EXPECT_LT(img.ShareNear({0, 0, 0}, w - 3, 0, w, h, 2), 0.5) << "a bar on the right";
  EXPECT_LT(img.ShareNear({0, 0, 0}, 0, 0, w, 3, 2), 0.5) << "a bar at the top";
  EXPECT_LT(img.ShareNear({0, 0, 0}, 0, h - 3, w, h, 2), 0.5) << "a bar at the bottom";
  // The main button's image sits where the layout puts it and looks like its sprite (or colour).
  Match m = CompareButton(img, Box(w, h), *button);
  EXPECT_GE(m.samples, 30) << button->Name << ": too few flat opaque texels to compare";
  EXPECT_GT(m.Share(), 0.9) << button->Name << ": " << m.matching << " of " << m.samples << " match";
}

INSTANTIATE_TEST_SUITE_P(Windows, WindowShapeTest,
                         ::testing::Values(WindowSize{720, 1280}, WindowSize{900, 1000}, WindowSize{540, 1170}),
                         SizeName);

// A click pushed into the SDL event queue (BJ_TEST_CLICKS) at window pixels
// reaches the main button through the canvas conversion and the hit test.
class WindowClickTest : public WindowTest, public ::testing::WithParamInterface<WindowSize> {};

TEST_P(WindowClickTest, ClickOnTheMainButtonDoesWhatAPressDoes) {
  auto [w, h] = GetParam();
  const auto& button = ButtonAt(w, h);
  ASSERT_TRUE(HaveButton(button)) << "none of the main buttons is on the first screen";
  const ProbedButton& b = *button;
  Box box(w, h);
  eng::Vec2 centre = b.CanvasRect.Center();
  // SDL window coordinates are whole pixels: the one under the button's centre.
  std::string clicks = std::to_string(ShotAfter / 2) + ":" + std::to_string(static_cast<int>(box.Px(centre.x))) +
                       "," + std::to_string(static_cast<int>(box.Py(centre.y)));
  PngImage img;
  std::string log;
  ASSERT_NO_FATAL_FAILURE(RunToScreenshot(w, h, {{"BJ_TEST_CLICKS", clicks}}, &img, &log));
  ASSERT_NE(log.find("scripted click at"), std::string::npos) << log;
  if (b.ScreenAfter != b.ScreenBefore) {
    // The press changes the screen headless; the window run must go the same way.
    EXPECT_NE(log.find("screen: " + b.ScreenAfter), std::string::npos) << log;
  }
  // Either way the button no longer looks as it did before the click.
  Match m = CompareButton(img, box, b);
  EXPECT_LT(m.Share(), 0.5) << b.Name << " unchanged: " << m.matching << " of " << m.samples;
}

INSTANTIATE_TEST_SUITE_P(Windows, WindowClickTest, ::testing::Values(WindowSize{720, 1280}, WindowSize{900, 1000}),
                         SizeName);

TEST_F(WindowTest, TerminationSignalEndsTheRunCleanly) {
  for (int sig : {SIGTERM, SIGINT}) {
    GameProcess p(BJ_BINARY, Args(540, 960, -1, ""), {{"SDL_AUDIODRIVER", "dummy"}}, Err());
    ASSERT_TRUE(p.Start());
    ASSERT_TRUE(p.WaitForOutput("first frame: ", 30)) << p.Output();
    ASSERT_TRUE(p.SendSignal(sig));
    EXPECT_EQ(p.Wait(20), 0) << "signal " << sig << "\n" << p.Output();
  }
}

// The mixer and image libraries, with the codecs under them, are not linked:
// they are loaded in the loop after the first frame, and then work.
TEST_F(WindowTest, TheMixerAndImageLibrariesComeAfterTheFirstFrame) {
  std::string cmd = std::string("readelf -d '") + BJ_BINARY + "' 2>/dev/null";
  std::string needed;
  if (FILE* pipe = popen(cmd.c_str(), "r")) {
    char buf[512];
    while (fgets(buf, sizeof buf, pipe)) needed += buf;
    pclose(pipe);
  }
  if (needed.find("NEEDED") == std::string::npos) GTEST_SKIP() << "readelf is not available";
  EXPECT_NE(needed.find("libSDL2-2.0.so"), std::string::npos) << needed;
  EXPECT_EQ(needed.find("libSDL2_mixer"), std::string::npos) << needed;
  EXPECT_EQ(needed.find("libSDL2_image"), std::string::npos) << needed;

  GameProcess p(BJ_BINARY, Args(540, 960, 0.2, Shot()), {{"SDL_AUDIODRIVER", "dummy"}}, Err());
  ASSERT_TRUE(p.Start());
  ASSERT_EQ(p.Wait(60), 0) << p.Output();
  std::string log = p.Output();
  size_t first = log.find("first frame: ");
  size_t audio = log.find(" Hz, 2 channels");
  ASSERT_NE(first, std::string::npos) << log;
  ASSERT_NE(audio, std::string::npos) << log;
  EXPECT_LT(first, audio) << log;
  PngImage img;
  EXPECT_TRUE(img.Load(Shot())) << log;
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

// The lobby's packs are read on workers while GL starts, from the asset folder
// asked for, whichever folder the game is started in (here one with no assets
// of its own): none of them is read a second time on the first frame's path.
TEST_F(WindowTest, TheLobbysPacksAreReadWhileTheWindowStartsWhereverItRunsFrom) {
  GameProcess p(BJ_BINARY, Args(540, 960, 0, Shot()), {{"SDL_AUDIODRIVER", "dummy"}}, Err());
  p.SetWorkingDir(dir_.string());
  ASSERT_TRUE(p.Start());
  ASSERT_EQ(p.Wait(60), 0) << p.Output();
  std::string log = p.Output();
  for (const char* atlas : {"Home", "Common"}) {
    size_t at = log.find(std::string("atlas ") + atlas + ": ");
    ASSERT_NE(at, std::string::npos) << atlas << "\n" << log;
    std::string line = log.substr(at, log.find('\n', at) - at);
    EXPECT_NE(line.find("read while the window started"), std::string::npos) << line;
  }
  EXPECT_EQ(log.find("window: no icon"), std::string::npos) << log;
}

}  // namespace
