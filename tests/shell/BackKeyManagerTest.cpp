/*
 * Drives the back-key stack directly, with small handlers in place of real panels. A handler is
 * registered under a string key, a queued release reaches it through Update, and its result
 * decides what follows: false ends the press there, true hands it to the entry below. The top
 * entry also sets the global time scale. Input is global state, so the fixture resets it before
 * and after a test.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "core/BackKeyManager.h"
#include "platform/Input.h"
#include "shell/ShellWorld.h"

namespace {

class BackKey : public ShellWorld {
 protected:
  void SetUp() override {
    ShellWorld::SetUp();
    eng::Input::Reset();
  }
  void TearDown() override {
    eng::Input::Reset();
    ShellWorld::TearDown();
  }
  BackKeyManager& Keys() { return *BackKeyManager::Init(); }
  void PressBack() {
    eng::Input::QueueBackKey();
    // The queued release becomes visible to Update only once a frame begins, so this order
    // matters.
    eng::Input::BeginFrame();
    Keys().Update();
    eng::Input::BeginFrame();  // the release belongs to one frame only
  }
  // A panel that closes itself on the back key, as every panel of the game does.
  void OpenPanel(const std::string& key, float time_scale = 1) {
    Keys().ReceiveDelegateArgsFunc(
        key,
        [this](const std::string& k) {
          closed_.push_back(k);
          // The handler removes its own entry while the manager is still calling it, so the
          // dispatch in Update has to cope with a stack that shrinks under it.
          Keys().RescindDelegate(k);
          return false;
        },
        false, time_scale);
  }
  std::vector<std::string> closed_;
};

TEST_F(BackKey, EachPressClosesOnlyTheTopmostPanel) {
  OpenPanel("NewGamePage");
  OpenPanel("SettingPanel");
  OpenPanel("CardFacePanel");
  PressBack();
  EXPECT_EQ(closed_, (std::vector<std::string>{"CardFacePanel"}));
  PressBack();
  PressBack();
  EXPECT_EQ(closed_, (std::vector<std::string>{"CardFacePanel", "SettingPanel", "NewGamePage"}));
  EXPECT_EQ(Keys().Count(), 0u);
  Keys().Update();  // no release in this frame: nothing happens
  EXPECT_EQ(closed_.size(), 3u);
}

TEST_F(BackKey, HandlersThatPassTheKeyOnLetTheNextOneRun) {
  std::vector<std::string> calls;
  Keys().ReceiveDelegateArgsFunc("Below", [&](const std::string& k) { calls.push_back(k); return false; }, false, 1);
  Keys().ReceiveDelegateArgsFunc("Top", [&](const std::string& k) { calls.push_back(k); return true; }, false, 1);
  PressBack();
  EXPECT_EQ(calls, (std::vector<std::string>{"Top", "Below"}));
  // With the switch off, the press reaches neither handler and the count stays at 2.
  Keys().BackKeyEnable = false;
  PressBack();
  EXPECT_EQ(calls.size(), 2u);
}

TEST_F(BackKey, DuplicateKeyIsAnErrorCarryingTheKey) {
  OpenPanel("SettingPanel");
  try {
    OpenPanel("SettingPanel");
    FAIL() << "no error raised";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "SettingPanel");
  }
  // The refused registration leaves the first entry in place.
  EXPECT_EQ(Keys().Count(), 1u);
}

TEST_F(BackKey, EmptyKeysAreNumbered) {
  auto none = [](const std::string&) { return false; };
  // The returned name is the one under which the entry is stored, so a caller without a key of its
  // own needs it to rescind the entry later.
  EXPECT_EQ(Keys().ReceiveDelegateArgsFunc("", none, false, 1), "DefaultName0");
  EXPECT_EQ(Keys().ReceiveDelegateArgsFunc("", none, true, 1), "DefaultName1");
  EXPECT_TRUE(Keys().Stack[1].IsPop);
}

TEST_F(BackKey, TimeScaleFollowsTheTopEntry) {
  OpenPanel("Table", 1);
  OpenPanel("Slow", 0.5f);
  EXPECT_FLOAT_EQ(eng::Time::TimeScale(), 0.5f);
  OpenPanel("Paused", 0);
  EXPECT_FLOAT_EQ(eng::Time::TimeScale(), 0);
  // The stack is Table (1), Slow (0.5), Paused (0). Taking out Slow leaves Paused on top and the
  // scale at 0; taking out Paused then uncovers Table and brings back 1.
  Keys().RescindDelegate("Slow");  // not the top: the top's scale is applied again
  EXPECT_FLOAT_EQ(eng::Time::TimeScale(), 0);
  Keys().RescindDelegate("Paused");
  EXPECT_FLOAT_EQ(eng::Time::TimeScale(), 1);
  Keys().RescindDelegate("");  // ignored
  Keys().RescindDelegate("NotThere");
  EXPECT_EQ(Keys().Count(), 1u);
}

TEST_F(BackKey, TheStackLivesUntilItIsDestroyed) {
  BackKeyManager* first = BackKeyManager::Init();
  OpenPanel("MenuScreen");
  EXPECT_EQ(BackKeyManager::Init(), first);
  EXPECT_EQ(BackKeyManager::Instance()->Count(), 1u);
  BackKeyManager::DestroyInstance();
  // Init builds a new, empty manager here; the pointer in first is no longer valid.
  EXPECT_EQ(BackKeyManager::Init()->Count(), 0u);
}

}  // namespace
