// One-shot timers: scaled, real and frame-counted, cancelling, and timers set
// from inside a timer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Time.h"
#include "platform/Timers.h"
#include "platform/Tween.h"
#include "EngineFixture.h"

namespace {

using eng::Timers;

class TimerTest : public EngineFixture {};

// The window keeps running frames for what is due soon, but draws only for
// what may change the picture: a timer or a delay about to fire changes nothing yet.
TEST_F(TimerTest, ADueTimerNeedsFramesButNoDrawingAMovingTweenBoth) {
  eng::Node* n = eng::Node::Create("N", Screen());
  eng::Timers::After(0.1f, [] {});
  eng::Tweens::Delay(n, 0.1f);
  EXPECT_TRUE(Engine().NeedsFrames());
  EXPECT_FALSE(Engine().MayChangeLook());
  eng::Tweens::LocalMove(n, {50, 0, 0}, 0.5f);
  EXPECT_TRUE(Engine().MayChangeLook());
  Frames(40);
  EXPECT_FALSE(Engine().NeedsFrames());
  EXPECT_FALSE(Engine().MayChangeLook());
}

TEST_F(TimerTest, FiresOnceWhenDueAndNotBefore) {
  int fired = 0;
  uint64_t id = Timers::After(0.5f, [&] { ++fired; });
  EXPECT_TRUE(Timers::Pending(id));
  EXPECT_DOUBLE_EQ(Timers::NextDue(), 0.5);
  Frames(1, 0.25f);
  EXPECT_EQ(fired, 0);
  Frames(1, 0.25f);
  EXPECT_EQ(fired, 1);
  EXPECT_FALSE(Timers::Pending(id));
  Frames(10, 0.25f);
  EXPECT_EQ(fired, 1);
  EXPECT_LT(Timers::NextDue(), 0);
}

TEST_F(TimerTest, SixtyFramesOfASixtiethFireAOneSecondTimerOnTheLastOne) {
  int fired_at = -1;
  int frame = 0;
  Timers::After(1.0f, [&] { fired_at = frame; });
  for (frame = 1; frame <= 61; ++frame) Engine().Frame(1.0f / 60);
  EXPECT_EQ(fired_at, 60);
}

TEST_F(TimerTest, TimeScaleZeroHoldsScaledTimersAndLetsRealOnesRun) {
  std::vector<std::string> fired;
  Timers::After(0.5f, [&] { fired.push_back("scaled"); });
  Timers::After(0.5f, [&] { fired.push_back("real"); }, true);
  Timers::AfterFrames(1, [&] { fired.push_back("frames"); });
  eng::Time::SetTimeScale(0);
  Frames(4, 0.25f);
  EXPECT_EQ(fired, (std::vector<std::string>{"frames", "real"}));
  EXPECT_EQ(Timers::Count(), 1u);
  eng::Time::SetTimeScale(1);
  Frames(2, 0.25f);
  EXPECT_EQ(fired.back(), "scaled");
}

TEST_F(TimerTest, CancelAndTimersSetFromATimer) {
  int cancelled = 0, chained = 0;
  uint64_t id = Timers::After(0.25f, [&] { ++cancelled; });
  EXPECT_TRUE(Timers::Cancel(id));
  EXPECT_FALSE(Timers::Cancel(id));
  Timers::After(0.25f, [&] { Timers::After(0.25f, [&] { ++chained; }); });
  Frames(1, 0.25f);
  EXPECT_EQ(chained, 0);  // the inner one waits its own quarter second
  Frames(1, 0.25f);
  EXPECT_EQ(chained, 1);
  EXPECT_EQ(cancelled, 0);
}

// The table's game speed: a subtree's pace multiplies the time of the tweens,
// timers and paced updates bound in it, whether the nodes were there when the
// pace was set, came later or moved in; the rest keeps the player's time.
TEST_F(TimerTest, ASubtreesPaceSpeedsWhatIsBoundToItAndNothingElse) {
  struct Probe : eng::Component {
    float paced = 0;
    bool WantsUpdate() const override { return true; }
    void Update() override { paced += PacedDeltaTime(); }
  };
  eng::Node* table = eng::Node::Create("Table", Screen());
  eng::Node* early = eng::Node::Create("Early", table);
  eng::Node* outside = eng::Node::Create("Outside", Screen());
  table->SetPace(4);
  eng::Node* late = eng::Node::Create("Late", early);
  eng::Node* moved = eng::Node::Create("Moved", Screen());
  moved->SetParent(late);
  EXPECT_EQ(early->Pace(), 4);
  EXPECT_EQ(moved->Pace(), 4);
  EXPECT_EQ(outside->Pace(), 1);
  late->SetPace(2);  // factors multiply down the tree
  EXPECT_EQ(moved->Pace(), 8);
  EXPECT_EQ(early->Pace(), 4);

  std::vector<std::string> fired;
  Timers::After(1.0f, [&] { fired.push_back("table"); }, false, early);
  Timers::After(1.0f, [&] { fired.push_back("table real"); }, true, early);
  Timers::After(1.0f, [&] { fired.push_back("moved"); }, false, moved);
  Timers::After(1.0f, [&] { fired.push_back("outside"); }, false, outside);
  Timers::After(1.0f, [&] { fired.push_back("unbound"); });
  eng::Tweens::LocalMove(early, {100, 0, 0}, 1.0f).SetEase(eng::Ease::Linear);
  eng::Tweens::LocalMove(outside, {100, 0, 0}, 1.0f).SetEase(eng::Ease::Linear);
  auto* probe = early->AddComponent<Probe>();
  Frames(1, 0.125f);
  EXPECT_EQ(fired, (std::vector<std::string>{"moved"}));
  EXPECT_NEAR(early->LocalPosition().x, 50, 1e-3);
  EXPECT_NEAR(outside->LocalPosition().x, 12.5f, 1e-3);
  EXPECT_NEAR(probe->paced, 0.5f, 1e-6);
  Frames(1, 0.125f);
  EXPECT_EQ(fired, (std::vector<std::string>{"moved", "table", "table real"}));
  EXPECT_NEAR(early->LocalPosition().x, 100, 1e-3);
  // Back to the player's time: what is left runs at one second a second.
  table->SetPace(1);
  EXPECT_EQ(moved->Pace(), 2);
  Frames(5, 0.125f);
  EXPECT_EQ(fired.size(), 3u);
  Frames(1, 0.125f);
  EXPECT_EQ(fired, (std::vector<std::string>{"moved", "table", "table real", "outside", "unbound"}));
}

}  // namespace
