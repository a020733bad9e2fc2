// The window build driven through its real SDL event path by a timed script
// (BJ_TEST_EVENTS): minimising and restoring, fullscreen keys, a finger tap,
// table shortcuts and the back key. Checked through stderr, the exit code,
// screenshots and the saved store in the data folder after the run.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "e2e/GameProcess.h"
#include "e2e/LayoutProbe.h"
#include "e2e/PngImage.h"
#include "nlohmann/json.hpp"
#include "platform/DateTime.h"
#include "platform/PrefStore.h"
#include "platform/sdl/SdlLetterbox.h"

namespace {
namespace fs = std::filesystem;
using e2e::GameProcess;

constexpr int kWidth = 540, kHeight = 960;
constexpr const char* kPauseKey = "GamePuaseTime";  // the game's stored key, spelling included
const char* const kRecords[] = {"PlayerData", "GameData", "CommonSetting"};

size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}

// Every "input: pointer ..." press in the log.
struct Press {
  int Id;
  float X, Y;
};
std::vector<Press> Presses(const std::string& log) {
  std::vector<Press> out;
  static const std::regex line(R"(input: pointer (\d+) down at (-?\d+),(-?\d+))");
  for (std::sregex_iterator it(log.begin(), log.end(), line), end; it != end; ++it)
    out.push_back({std::stoi((*it)[1]), std::stof((*it)[2]), std::stof((*it)[3])});
  return out;
}

class WindowLifecycleTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) return;
    // Where the lobby's play button is and where it leads, from the same game run headless.
    e2e::LayoutProbe probe;
    if (probe.Start(BJ_ASSETS_DIR, 1.0f)) play_ = probe.Probe({"BtnPlayNow"});
  }

  void SetUp() override {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no DISPLAY: run under xvfb-run -a -s \"-screen 0 1400x2500x24\"";
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    for (char& c : name)
      if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    dir_ = fs::temp_directory_path() / ("bj_life_" + name + "_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(Data());
  }
  void TearDown() override {
    if (!dir_.empty() && !HasFailure()) fs::remove_all(dir_);
  }

  std::string Data() const { return (dir_ / "data").string(); }
  std::string Shot() const { return (dir_ / "shot.png").string(); }

  // A run of the window build with `events` as its script; a screenshot
  // (which ends the run) when `shot_after` is not negative.
  std::unique_ptr<GameProcess> Launch(const std::string& events, double shot_after = -1,
                                      std::vector<std::string> extra = {}) const {
    std::vector<std::string> args = {"--windowed", std::to_string(kWidth) + "x" + std::to_string(kHeight),
                                     "--data-dir", Data(), "--assets", BJ_ASSETS_DIR};
    if (shot_after >= 0) args.insert(args.end(), {"--screenshot", Shot(), "--screenshot-after", std::to_string(shot_after)});
    args.insert(args.end(), extra.begin(), extra.end());
    // Nothing listens on the discard port: the time lookups fail at once, off the network.
    std::map<std::string, std::string> env = {{"SDL_AUDIODRIVER", "dummy"},
                                              {"BJ_TEST_EVENTS", events},
                                              {"BJ_TIME_ENDPOINT_PRIMARY", "http://127.0.0.1:9/now"},
                                              {"BJ_TIME_ENDPOINT_SECONDARY", "http://127.0.0.1:9/now"}};
    auto p = std::make_unique<GameProcess>(BJ_BINARY, args, env, (dir_ / "stderr.txt").string());
    EXPECT_TRUE(p->Start()) << BJ_BINARY;
    return p;
  }

  // Runs to its end; the exit code.
  int Run(const std::string& events, double shot_after, std::string* log, std::vector<std::string> extra = {}) {
    auto p = Launch(events, shot_after, std::move(extra));
    int rc = p->Wait(60);
    *log = p->Output();
    return rc;
  }

  // The store the run left behind, opened after the process is gone.
  std::unique_ptr<eng::PrefStore> Store() const {
    std::string error;
    auto store = eng::PrefStore::OpenFile(Data(), &error);
    EXPECT_NE(store, nullptr) << error;
    return store;
  }

  // Window pixel under the play button's centre.
  std::string PlayButtonPixel() const {
    eng::SdlLetterbox box;
    box.Update(kWidth, kHeight);
    eng::Vec2 px = box.CanvasToPixel(play_->CanvasRect.Center());
    return std::to_string(static_cast<int>(px.x)) + "," + std::to_string(static_cast<int>(px.y));
  }
  bool PlayLeadsToTheTable() const { return play_ && play_->ScreenAfter == "NewMain"; }

  // The game's assets with one input field added on top of the lobby, in the
  // canvas centre (600 x 120): the lobby has no field of its own. Returns its folder.
  std::string AssetsWithAField() const {
    fs::path src = BJ_ASSETS_DIR, dst = dir_ / "assets";
    fs::create_directories(dst / "layouts");
    for (const auto& e : fs::directory_iterator(src))
      if (e.path().filename() != "layouts") fs::create_directory_symlink(e.path(), dst / e.path().filename());
    for (const auto& e : fs::directory_iterator(src / "layouts"))
      if (e.path().filename() != "Menu.json") fs::create_symlink(e.path(), dst / "layouts" / e.path().filename());
    std::ifstream in(src / "layouts" / "Menu.json");
    nlohmann::json menu = nlohmann::json::parse(in);
    menu["children"].push_back(nlohmann::json::parse(R"({
      "name": "TestField", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pos": [0, 0], "size": [600, 120],
      "image": {"color": "#FFFFFF"}, "input": {"maxLength": 24},
      "children": [
        {"name": "Text", "stretch": true, "text": {"text": "", "size": 60, "color": "#000000"}},
        {"name": "Placeholder", "stretch": true, "text": {"text": "name", "size": 60, "color": "#888888"}}]})"));
    std::ofstream(dst / "layouts" / "Menu.json") << menu.dump();
    return dst.string();
  }

  fs::path dir_;
  static std::optional<e2e::ProbedButton> play_;
};
std::optional<e2e::ProbedButton> WindowLifecycleTest::play_;

TEST_F(WindowLifecycleTest, MinimisingSavesEverythingAndMarksThePause) {
  auto p = Launch("1.5:minimize");
  ASSERT_TRUE(p->WaitForOutput("window: minimised, paused", 30)) << p->Output();
  // The system may end a program in the background without a word: whatever
  // the pause wrote must already be on disk.
  ASSERT_TRUE(p->SendSignal(SIGKILL));
  p->Wait(10);
  auto store = Store();
  ASSERT_NE(store, nullptr);
  for (const char* record : kRecords) EXPECT_TRUE(store->HasKey(record)) << record;
  std::string mark = store->GetString(kPauseKey, "");
  int64_t ticks = 0;
  ASSERT_EQ(std::from_chars(mark.data(), mark.data() + mark.size(), ticks).ec, std::errc()) << "'" << mark << "'";
  EXPECT_LT(std::llabs(eng::DateTime::Now().Ticks() - ticks), eng::DateTime::TicksPerMinute) << mark;
}

TEST_F(WindowLifecycleTest, KilledWithoutAPauseLeavesNoSaves) {
  // The counterpart of the test above: the saves there come from the pause.
  auto p = Launch("");
  ASSERT_TRUE(p->WaitForOutput("first frame: ", 30)) << p->Output();
  ASSERT_TRUE(p->SendSignal(SIGKILL));
  p->Wait(10);
  auto store = Store();
  ASSERT_NE(store, nullptr);
  EXPECT_FALSE(store->HasKey(kPauseKey));
  EXPECT_FALSE(store->HasKey("PlayerData"));
}

TEST_F(WindowLifecycleTest, RestoringRemovesThePauseMarkAndClosingSaves) {
  std::string log;
  ASSERT_EQ(Run("1.0:minimize; 1.4:restore; 1.8:quit", -1, &log), 0) << log;
  size_t paused = log.find("window: minimised, paused"), resumed = log.find("window: restored, resumed");
  ASSERT_NE(paused, std::string::npos) << log;
  ASSERT_NE(resumed, std::string::npos) << log;
  EXPECT_LT(paused, resumed);
  EXPECT_NE(log.find("quitting: asked by the window"), std::string::npos) << log;
  auto store = Store();
  ASSERT_NE(store, nullptr);
  EXPECT_FALSE(store->HasKey(kPauseKey));
  for (const char* record : kRecords) EXPECT_TRUE(store->HasKey(record)) << record;
}

// F11 and Alt+Return switch fullscreen; a Return without Alt does not.
TEST_F(WindowLifecycleTest, FullscreenKeysToggleTheWholeScreenAndBack) {
  std::string log;
  ASSERT_EQ(Run("1.0:key Return; 1.2:key F11", 2.2, &log), 0) << log;
  EXPECT_EQ(Count(log, "window: fullscreen on"), 1u) << log;
  std::smatch size;
  std::string after_on = log.substr(log.find("window: fullscreen on"));
  ASSERT_TRUE(std::regex_search(after_on, size, std::regex(R"(window: drawing at (\d+)x(\d+))"))) << log;
  int full_w = std::stoi(size[1]), full_h = std::stoi(size[2]);
  EXPECT_GT(full_w * full_h, kWidth * kHeight) << log;
  e2e::PngImage img;
  ASSERT_TRUE(img.Load(Shot())) << log;
  EXPECT_EQ(img.Width(), full_w);
  EXPECT_EQ(img.Height(), full_h);

  ASSERT_EQ(Run("1.0:key Alt+Return; 1.8:key F11", 2.8, &log), 0) << log;
  size_t on = log.find("window: fullscreen on"), off = log.find("window: fullscreen off");
  ASSERT_NE(on, std::string::npos) << log;
  ASSERT_NE(off, std::string::npos) << log;
  EXPECT_LT(on, off);
  EXPECT_NE(log.find("window: drawing at " + std::to_string(kWidth) + "x" + std::to_string(kHeight), off),
            std::string::npos)
      << log;
  ASSERT_TRUE(img.Load(Shot())) << log;
  EXPECT_EQ(img.Width(), kWidth);
  EXPECT_EQ(img.Height(), kHeight);
}

TEST_F(WindowLifecycleTest, FingerTapOnThePlayButtonEntersTheTableOnce) {
  ASSERT_TRUE(PlayLeadsToTheTable()) << "BtnPlayNow does not lead to the table headless";
  std::string log;
  ASSERT_EQ(Run("1.5:finger " + PlayButtonPixel(), 3.0, &log), 0) << log;
  ASSERT_NE(log.find("scripted finger tap at"), std::string::npos) << log;
  // SDL's mouse copy of the touch (SDL_TOUCH_MOUSEID) was pushed too, and must not count.
  std::vector<Press> presses = Presses(log);
  ASSERT_EQ(presses.size(), 1u) << log;
  EXPECT_NE(presses[0].Id, 0) << "the press came from the mouse copy";
  const eng::Rect& r = play_->CanvasRect;
  EXPECT_NEAR(presses[0].X, r.Center().x, 2) << log;
  EXPECT_NEAR(presses[0].Y, r.Center().y, 2) << log;
  EXPECT_EQ(Count(log, "screen: NewMain"), 1u) << log;
}

TEST_F(WindowLifecycleTest, TableKeysDealAndStandOnce) {
  ASSERT_TRUE(PlayLeadsToTheTable()) << "BtnPlayNow does not lead to the table headless";
  // With a mouse the gestures start off, so no swipe guide covers the table.
  // S in the bet phase does nothing; Space deals; of the S presses after the
  // deal, the first that finds the hand in play stands and the rest find no
  // Stand button. The seed deals no blackjack, so the hand is played.
  std::string script = "1.5:click " + PlayButtonPixel() +
                       "; 3.0:key S; 3.3:key Space; 5.3:key S; 6.0:key S; 6.7:key S; 7.5:quit";
  std::string log;
  ASSERT_EQ(Run(script, -1, &log, {"--seed", "7"}), 0) << log;
  ASSERT_EQ(Count(log, "screen: NewMain"), 1u) << log;
  size_t first_s = log.find("scripted key S\n"), space = log.find("scripted key Space");
  ASSERT_NE(space, std::string::npos) << log;
  EXPECT_LT(first_s, space);
  EXPECT_EQ(Count(log, "scripted key S\n"), 4u) << log;
  EXPECT_EQ(Count(log, "#### stand on "), 1u) << log;
  EXPECT_GT(log.find("#### stand on "), space) << log;
}

// The back key in the lobby saves and ends the game with success.
TEST_F(WindowLifecycleTest, BackKeysInTheLobbyQuitAfterSaving) {
  for (const char* key : {"Escape", "Backspace", "AC Back"}) {
    fs::remove_all(Data());
    fs::create_directories(Data());
    std::string log;
    EXPECT_EQ(Run(std::string("1.5:key ") + key, -1, &log), 0) << key << "\n" << log;
    EXPECT_NE(log.find("input: back key"), std::string::npos) << key << "\n" << log;
    EXPECT_NE(log.find("quitting: asked by the game"), std::string::npos) << key << "\n" << log;
    auto store = Store();
    ASSERT_NE(store, nullptr);
    for (const char* record : kRecords) EXPECT_TRUE(store->HasKey(record)) << key << ": " << record;
    EXPECT_FALSE(store->HasKey(kPauseKey)) << key;
  }
}

// Pixels of the test field's inside (canvas (-300, -60) to (300, 60)) that differ between two shots.
int FieldPixelsApart(const e2e::PngImage& a, const e2e::PngImage& b) {
  eng::SdlLetterbox box;
  box.Update(kWidth, kHeight);
  eng::Vec2 lo = box.CanvasToPixel({-296, 56}), hi = box.CanvasToPixel({296, -56});
  int apart = 0;
  for (int y = static_cast<int>(lo.y); y < static_cast<int>(hi.y); ++y)
    for (int x = static_cast<int>(lo.x); x < static_cast<int>(hi.x); ++x) {
      e2e::Rgb p = a.At(x, y), q = b.At(x, y);
      if (std::abs(p.r - q.r) > 8 || std::abs(p.g - q.g) > 8 || std::abs(p.b - q.b) > 8) ++apart;
    }
  return apart;
}

// Typed text reaches a focused field whether it comes as committed text or as
// key presses; Backspace there deletes instead of quitting; with no field
// focused, text input is off and typed text goes nowhere.
TEST_F(WindowLifecycleTest, TextTypedIntoAFieldArrivesAndBackspaceEditsIt) {
  std::vector<std::string> assets = {"--assets", AssetsWithAField()};
  const std::string tap = "1.0:click " + std::to_string(kWidth / 2) + "," + std::to_string(kHeight / 2);
  struct Pass {
    explicit Pass(std::string s) : script(std::move(s)) {}
    std::string script;
    e2e::PngImage shot;
    std::string log;
  };
  Pass keys(tap + "; 1.2:text He; 1.3:key L; 1.4:key L; 1.5:key O; 1.6:key Backspace; 1.7:key Return");
  Pass text(tap + "; 1.2:text Hell; 1.7:key Return");
  Pass unfocused("1.2:text Hell; 1.7:key Return");
  for (Pass* r : {&keys, &text, &unfocused}) {
    ASSERT_EQ(Run(r->script, 2.2, &r->log, assets), 0) << r->script << "\n" << r->log;
    ASSERT_TRUE(r->shot.Load(Shot())) << r->log;
  }
  for (Pass* r : {&keys, &text}) {
    size_t on = r->log.find("input: text input on"), off = r->log.find("input: text input off");
    ASSERT_NE(on, std::string::npos) << r->log;
    EXPECT_LT(r->log.find("scripted text"), off) << r->log;
    EXPECT_LT(on, off) << r->log;
  }
  EXPECT_EQ(keys.log.find("input: back key"), std::string::npos) << keys.log;
  EXPECT_NE(keys.log.find("quitting: asked by the screenshot"), std::string::npos) << keys.log;
  EXPECT_NE(unfocused.log.find("scripted text dropped: text input is off"), std::string::npos) << unfocused.log;
  EXPECT_EQ(unfocused.log.find("input: text input on"), std::string::npos) << unfocused.log;

  EXPECT_EQ(FieldPixelsApart(keys.shot, text.shot), 0) << "\"He\" + L, L, O, Backspace is not \"Hell\"";
  EXPECT_GT(FieldPixelsApart(text.shot, unfocused.shot), 200) << "the typed text does not show";
}

TEST_F(WindowLifecycleTest, ABrokenScriptIsReportedAndIgnored) {
  std::string log;
  ASSERT_EQ(Run("1.0:key Escape; 1.2:jump 3,4", 1.5, &log), 0) << log;
  EXPECT_NE(log.find("BJ_TEST_EVENTS ignored: bad step \"1.2:jump 3,4\""), std::string::npos) << log;
  EXPECT_EQ(log.find("scripted key"), std::string::npos) << "a step of the broken script ran\n" << log;
  EXPECT_NE(log.find("quitting: asked by the screenshot"), std::string::npos) << log;
}

}  // namespace
