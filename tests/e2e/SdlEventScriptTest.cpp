// The event script's text form: no display needed.
#include <gtest/gtest.h>

#include "platform/sdl/SdlEventScript.h"

namespace {
using eng::SdlEventScript;
using Action = SdlEventScript::Action;

// Parses script strings and compares the steps that TakeDue hands out. The first test writes its
// steps out of time order and takes them in two batches; steps once taken do not come back, so its
// calls depend on one another. The other tests add a click to a parsed script and feed in
// malformed text.
TEST(SdlEventScriptTest, ParsesEveryActionAndHandsStepsOutInTimeOrder) {
  SdlEventScript script;
  std::string error;
  ASSERT_TRUE(script.Parse(" 3.0 : text Hello there ; 1.0:click 195,828; 2.0:key H; 2.0:key alt + Return;"
                           "2.5:finger 270,480; 4:minimize; 4.5:restore; 6:key AC Back; 7:quit;",
                           &error))
      << error;
  // The earliest step is at 1.0, so at 0.25 the wait is 0.75.
  EXPECT_DOUBLE_EQ(script.NextIn(0.25), 0.75);
  EXPECT_TRUE(script.TakeDue(0.9).empty());

  auto due = script.TakeDue(2.0);
  // A step due exactly at the asked time is included: the click at 1.0 and both keys at 2.0 come
  // out, and 2.5 onwards stays.
  ASSERT_EQ(due.size(), 3u);
  EXPECT_EQ(due[0].What, Action::Click);
  EXPECT_EQ(due[0].X, 195);
  EXPECT_EQ(due[0].Y, 828);
  // Equal times keep their written order.
  EXPECT_EQ(due[1].What, Action::Key);
  EXPECT_EQ(due[1].Scan, SDL_SCANCODE_H);
  EXPECT_TRUE(due[1].Modifiers.empty());
  EXPECT_EQ(due[2].Scan, SDL_SCANCODE_RETURN);
  // Lower case and the spaces around the plus are accepted, and "alt" stands for the left Alt key.
  EXPECT_EQ(due[2].Modifiers, std::vector<SDL_Scancode>{SDL_SCANCODE_LALT});

  due = script.TakeDue(100);
  // Left are 2.5, 3.0, 4, 4.5, 6 and 7; the text step, written first, comes second. The closing
  // semicolon adds no step.
  ASSERT_EQ(due.size(), 6u);
  EXPECT_EQ(due[0].What, Action::Finger);
  EXPECT_EQ(due[1].What, Action::Text);
  EXPECT_EQ(due[1].Text, "Hello there");
  EXPECT_EQ(due[2].What, Action::Minimize);
  EXPECT_EQ(due[3].What, Action::Restore);
  EXPECT_EQ(due[4].Scan, SDL_SCANCODE_AC_BACK);
  EXPECT_EQ(due[5].What, Action::Quit);
  EXPECT_TRUE(script.Empty());
  // A negative wait means that no step is left.
  EXPECT_LT(script.NextIn(100), 0);
}

TEST(SdlEventScriptTest, OldClicksJoinTheScriptInTimeOrder) {
  SdlEventScript script;
  std::string error;
  ASSERT_TRUE(script.Parse("1:key F11; 3:minimize", &error)) << error;
  script.AddClick(2, 10, 20);
  auto due = script.TakeDue(10);
  ASSERT_EQ(due.size(), 3u);
  // Time 2 falls between the parsed steps at 1 and 3, hence index 1.
  EXPECT_EQ(due[1].What, Action::Click);
  EXPECT_EQ(due[1].X, 10);
}

TEST(SdlEventScriptTest, MalformedScriptsAreRefusedWhole) {
  for (const char* bad : {"1.0 click 1,2", "x:click 1,2", "-1:click 1,2", "1:click 1", "1:click 1,2,3",
                          "1:click 1,2 junk", "1:tap 1,2", "1:key", "1:key NoSuchKey", "1:key Hyper+H",
                          "1:key Alt+", "1:text", "1:minimize now", "1:quit 2", "1:finger a,b"}) {
    SdlEventScript script;
    std::string error;
    ASSERT_TRUE(script.Parse("0.5:key F11", &error));
    // The valid step before the bad one shows that a script is not kept up to its first error.
    EXPECT_FALSE(script.Parse(std::string("0.2:key H;") + bad, &error)) << bad;
    EXPECT_NE(error.find(bad), std::string::npos) << error;
    // The earlier good script is gone as well: nothing runs.
    EXPECT_TRUE(script.Empty()) << bad;
  }
}

}  // namespace
