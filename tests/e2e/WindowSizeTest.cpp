// The window on screens of their own (an Xvfb started by the test): the
// first window fits the screen in its shape and the next start takes the
// last window's place back.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "e2e/GameProcess.h"
#include "e2e/PngImage.h"
#include "platform/PrefStore.h"
#include "platform/WindowPlacement.h"

namespace {
namespace fs = std::filesystem;
using e2e::GameProcess;

constexpr const char* kXvfb = "/usr/bin/Xvfb";

// A virtual screen of w x h for one test.
class OwnScreen {
 public:
  OwnScreen(int w, int h, const fs::path& dir) {
    number_ = 600 + static_cast<int>(::getpid() % 300);
    while (fs::exists("/tmp/.X" + std::to_string(number_) + "-lock")) ++number_;
    server_ = std::make_unique<GameProcess>(
        kXvfb,
        std::vector<std::string>{":" + std::to_string(number_), "-screen", "0",
                                 std::to_string(w) + "x" + std::to_string(h) + "x24", "-nolisten", "tcp"},
        std::map<std::string, std::string>{}, (dir / "xvfb.txt").string());
    if (!server_->Start()) return;
    for (int i = 0; i < 100 && !fs::exists(Socket()); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    up_ = fs::exists(Socket());
  }
  ~OwnScreen() {
    // Asked to end, so it removes its socket and lock for the next one.
    if (server_ && server_->Running()) {
      server_->SendSignal(SIGTERM);
      server_->Wait(10);
    }
  }
  OwnScreen(const OwnScreen&) = delete;
  OwnScreen& operator=(const OwnScreen&) = delete;
  bool Up() const { return up_; }
  std::string Display() const { return ":" + std::to_string(number_); }

 private:
  std::string Socket() const { return "/tmp/.X11-unix/X" + std::to_string(number_); }
  int number_ = 0;
  bool up_ = false;
  std::unique_ptr<GameProcess> server_;
};

class WindowSizeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(kXvfb)) GTEST_SKIP() << "no Xvfb to make a screen of a chosen size";
    dir_ = fs::temp_directory_path() / ("bj_size_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "data");
  }
  void TearDown() override {
    if (!dir_.empty() && !HasFailure()) fs::remove_all(dir_);
  }

  // One run without a window size, to its screenshot; the log.
  std::string RunDefault(const OwnScreen& screen, e2e::PngImage* img) {
    std::string shot = (dir_ / "shot.png").string();
    fs::remove(shot);
    GameProcess p(BJ_BINARY,
                  {"--data-dir", (dir_ / "data").string(), "--assets", BJ_ASSETS_DIR, "--screenshot", shot,
                   "--screenshot-after", "1"},
                  {{"DISPLAY", screen.Display()}, {"SDL_AUDIODRIVER", "dummy"}}, (dir_ / "stderr.txt").string());
    EXPECT_TRUE(p.Start());
    EXPECT_EQ(p.Wait(60), 0) << p.Output();
    EXPECT_TRUE(img->Load(shot)) << p.Output();
    return p.Output();
  }

  fs::path dir_;
};

TEST_F(WindowSizeTest, TheFirstWindowFitsALaptopScreenAndTheNextStartTakesItsPlaceBack) {
  OwnScreen screen(1366, 768, dir_);
  ASSERT_TRUE(screen.Up()) << "Xvfb did not start";
  e2e::PngImage first;
  std::string log = RunDefault(screen, &first);
  // Landscape like the screen, inside it whole, most of it.
  EXPECT_NE(log.find("window: 1228x691 in a usable area of 1366x768"), std::string::npos) << log;
  EXPECT_EQ(first.Width(), 1228);
  EXPECT_EQ(first.Height(), 691);

  // The place is kept under its own key, apart from the game's records.
  {
    std::string error;
    auto store = eng::PrefStore::OpenFile((dir_ / "data").string(), &error);
    ASSERT_NE(store, nullptr) << error;
    auto place = eng::WindowPlacement::Parse(store->GetString(eng::WindowPlacement::StoreKey, ""));
    ASSERT_TRUE(place.has_value());
    EXPECT_EQ(place->W, 1228);
    EXPECT_EQ(place->H, 691);
    // A window the user made smaller, put back for the next start.
    store->SetString(eng::WindowPlacement::StoreKey, eng::WindowPlacement::Format({40, 30, 800, 600}));
    ASSERT_TRUE(store->Flush());
  }
  e2e::PngImage second;
  log = RunDefault(screen, &second);
  EXPECT_NE(log.find("window: 800x600 in a usable area of 1366x768"), std::string::npos) << log;
  EXPECT_EQ(second.Width(), 800);
  EXPECT_EQ(second.Height(), 600);
}

TEST_F(WindowSizeTest, AWindowResizedToLandscapeDrawsTheLandscapeLobbyWithoutBars) {
  OwnScreen screen(1600, 1200, dir_);
  ASSERT_TRUE(screen.Up()) << "Xvfb did not start";
  std::string shot = (dir_ / "turned.png").string();
  GameProcess p(BJ_BINARY,
                {"--windowed", "540x960", "--data-dir", (dir_ / "data").string(), "--assets", BJ_ASSETS_DIR,
                 "--screenshot", shot, "--screenshot-after", "2.5"},
                {{"DISPLAY", screen.Display()}, {"SDL_AUDIODRIVER", "dummy"}, {"BJ_TEST_EVENTS", "1.0:resize 1280,720"}},
                (dir_ / "stderr.txt").string());
  ASSERT_TRUE(p.Start());
  ASSERT_EQ(p.Wait(60), 0) << p.Output();
  std::string log = p.Output();
  EXPECT_NE(log.find("window: drawing at 1280x720"), std::string::npos) << log;
  EXPECT_NE(log.find("canvas: 1280x720"), std::string::npos) << log;
  e2e::PngImage img;
  ASSERT_TRUE(img.Load(shot)) << log;
  ASSERT_EQ(img.Width(), 1280);
  ASSERT_EQ(img.Height(), 720);
  EXPECT_LT(img.ShareNear({0, 0, 0}, 0, 0, 3, 720, 2), 0.5) << "a bar on the left";
  EXPECT_LT(img.ShareNear({0, 0, 0}, 1277, 0, 1280, 720, 2), 0.5) << "a bar on the right";
  // The store keeps the turned window for the next start.
  std::string error;
  auto store = eng::PrefStore::OpenFile((dir_ / "data").string(), &error);
  ASSERT_NE(store, nullptr) << error;
  auto place = eng::WindowPlacement::Parse(store->GetString(eng::WindowPlacement::StoreKey, ""));
  ASSERT_TRUE(place.has_value());
  EXPECT_EQ(place->W, 1280);
  EXPECT_EQ(place->H, 720);
}

// The canvas is drawn at the window's pixels, with the art of the matching
// density: a 1280 x 720 canvas takes the 0.75 pack at 960 x 540, the 1.5 pack
// at 1920 x 1080 and the full 2x art at 2560 x 1440. (A virtual screen cannot
// scale a window as a HiDPI display does: the densities come from sizes.)
TEST_F(WindowSizeTest, TheCanvasIsDrawnAtTheOutputsDensityWithTheArtOfThatDensity) {
  struct Case {
    int w, h;
    const char* textures;
  };
  const Case cases[] = {{960, 540, "textures: the packs of Packs/0.75"},
                        {1920, 1080, "textures: the packs of Packs/1.5"},
                        {2560, 1440, "textures: the packs of Packs/2"}};
  for (const Case& c : cases) {
    const std::string size = std::to_string(c.w) + "x" + std::to_string(c.h);
    SCOPED_TRACE(size);
    OwnScreen screen(c.w, c.h, dir_);
    ASSERT_TRUE(screen.Up()) << "Xvfb did not start";
    std::string shot = (dir_ / ("dense_" + size + ".png")).string();
    GameProcess p(BJ_BINARY,
                  {"--windowed", size, "--data-dir", (dir_ / "data").string(), "--assets", BJ_ASSETS_DIR,
                   "--screenshot", shot, "--screenshot-after", "1"},
                  {{"DISPLAY", screen.Display()}, {"SDL_AUDIODRIVER", "dummy"}}, (dir_ / "stderr.txt").string());
    ASSERT_TRUE(p.Start());
    ASSERT_EQ(p.Wait(60), 0) << p.Output();
    std::string log = p.Output();
    EXPECT_NE(log.find("canvas: 1280x720"), std::string::npos) << log;
    EXPECT_NE(log.find(c.textures), std::string::npos) << log;
    e2e::PngImage img;
    ASSERT_TRUE(img.Load(shot)) << log;
    EXPECT_EQ(img.Width(), c.w);
    EXPECT_EQ(img.Height(), c.h);
  }
}

}  // namespace
