// Tweens: ease curves at chosen times, delays, the start value, callbacks,
// kill and complete, scaled against real time.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/Access.h"
#include "platform/Ease.h"
#include "platform/Node.h"
#include "platform/Time.h"
#include "platform/Tween.h"
#include "EngineFixture.h"

namespace {

using eng::Ease;
using eng::Node;
using eng::Tweens;

// The closed forms, written out independently of the engine's code.
constexpr double kBack = 1.70158;
// At 0.25 this gives 1 - 0.75 * 0.75 = 0.4375, so most of the way is covered early.
double OutQuad(double t) { return 1 - (1 - t) * (1 - t); }
// Runs past 1 before settling: at 0.75 the cubic term is about -0.042 and the square term 0.106,
// which gives 1.064.
double OutBack(double t) { return 1 + (kBack + 1) * std::pow(t - 1, 3) + kBack * std::pow(t - 1, 2); }
// The two halves meet at 0.5, where the second branch gives (1 * -1 + 2) / 2 = 0.5. The scaled
// constant c makes the first half dip below 0.
double InOutBack(double t) {
  const double c = kBack * 1.525;
  return t < 0.5 ? (std::pow(2 * t, 2) * ((c + 1) * 2 * t - c)) / 2
                 : (std::pow(2 * t - 2, 2) * ((c + 1) * (t * 2 - 2) + c) + 2) / 2;
}

// Pairs an engine ease with the formula it must follow. The curve is a plain function pointer, so
// a lambda in the table must capture nothing.
struct EaseRow {
  Ease ease;
  double (*curve)(double);
  const char* name;
};
const EaseRow kEases[] = {
    {Ease::Linear, [](double t) { return t; }, "linear"},
    {Ease::OutQuad, OutQuad, "out-quad"},
    {Ease::OutBack, OutBack, "out-back"},
    {Ease::InOutBack, InOutBack, "in-out-back"},
};

// The ends are compared with the literals 0 and 1. The points between allow 1e-5, because the
// engine works in float and the closed forms in double.
TEST(EaseTest, CurvesMatchTheirClosedForms) {
  for (const EaseRow& row : kEases) {
    SCOPED_TRACE(row.name);
    EXPECT_FLOAT_EQ(eng::Evaluate(row.ease, 0), 0);
    EXPECT_FLOAT_EQ(eng::Evaluate(row.ease, 1), 1);
    for (double t : {0.25, 0.5, 0.75}) EXPECT_NEAR(eng::Evaluate(row.ease, static_cast<float>(t)), row.curve(t), 1e-5) << t;
  }
  // The back curves really overshoot (out-back above 1, in-out-back below 0 early).
  EXPECT_GT(eng::Evaluate(Ease::OutBack, 0.75f), 1.0f);
  // The closed form gives about -0.053 here: 0.0625 * (3.595 * 0.25 - 2.595) / 2.
  EXPECT_LT(eng::Evaluate(Ease::InOutBack, 0.125f), 0.0f);
}

class TweenTest : public EngineFixture {
 protected:
  Node* NodeAt(float x) {
    Node* n = Node::Create("Moving", Screen());
    n->SetLocalPosition({x, 0, 0});
    return n;
  }
  float X(Node* n) { return n->LocalPosition().x; }
};

// Quarter-second steps are exact in binary, so four of them add up to the one-second duration with
// no rounding left over.
TEST_F(TweenTest, MovesAlongItsEaseAtChosenTimes) {
  for (const EaseRow& row : kEases) {
    SCOPED_TRACE(row.name);
    Node* n = NodeAt(0);
    Tweens::LocalMove(n, {100, 0, 0}, 1.0f).SetEase(row.ease);
    for (double t : {0.25, 0.5, 0.75}) {
      Frames(1, 0.25f);
      EXPECT_NEAR(X(n), 100 * row.curve(t), 1e-3) << t;
    }
    // The fourth step reaches the end. ActiveCount covers the tweens of all nodes, so it falls to
    // 0 here only if no earlier row left one behind.
    Frames(1, 0.25f);
    EXPECT_FLOAT_EQ(X(n), 100);
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
    n->Destroy();
  }
}

// Runs one tween of each kind side by side for 0.5 s and looks at them halfway and at the end.
// Several share node n, so this also shows that they don't disturb each other.
TEST_F(TweenTest, EveryKindReachesItsTarget) {
  Node* n = NodeAt(0);
  n->SetLocalPosition({10, 20, 0});
  Node* holder = NodeAt(-30);
  // The turn and the uneven scale make the child's local coordinates differ from canvas ones, so a
  // Move that wrote its target as a local position would miss.
  holder->SetLocalEuler({0, 0, 30});
  holder->SetLocalScale({2, 0.5f, 1});
  Node* child = Node::Create("Child", holder);
  Tweens::Move(child, {-50, 70, 0}, 0.5f);
  Tweens::AnchorMoveY(n, 300, 0.5f).SetEase(Ease::Linear);
  Tweens::Rotate(n, {0, 0, 90}, 0.5f);
  Tweens::Scale(n, {2, 3, 1}, 0.5f);
  Tweens::Fade(n, 0.25f, 0.5f);
  float value = 0;
  // No ease is set here, yet 7 is wanted halfway from 5 to 9, so the default ease must pass
  // through the midpoint.
  Tweens::Float(5, 9, 0.5f, [&value](float v) { value = v; });
  Frames(1, 0.25f);
  // Halfway on a linear ease; the x of a Y move stays put.
  EXPECT_FLOAT_EQ(n->AnchoredPosition().y, 160);
  EXPECT_FLOAT_EQ(n->AnchoredPosition().x, 10);
  EXPECT_FLOAT_EQ(value, 7);
  Frames(1, 0.25f);
  EXPECT_EQ(n->AnchoredPosition(), eng::Vec2(10, 300));
  EXPECT_FLOAT_EQ(n->LocalEuler().z, 90);
  EXPECT_EQ(n->LocalScale(), eng::Vec3(2, 3, 1));
  EXPECT_FLOAT_EQ(n->Alpha(), 0.25f);
  EXPECT_FLOAT_EQ(value, 9);
  // A canvas move lands on canvas coordinates under a rotated, scaled parent.
  EXPECT_NEAR(child->Position().x, -50, 1e-3);
  EXPECT_NEAR(child->Position().y, 70, 1e-3);
}

TEST_F(TweenTest, DelayPostponesTheStartAndTheStartValueIsTakenWhenItEnds) {
  Node* n = NodeAt(0);
  int starts = 0, completes = 0;
  Tweens::LocalMove(n, {100, 0, 0}, 1.0f)
      .SetDelay(0.5f)
      .SetEase(Ease::Linear)
      .OnStart([&] { ++starts; })
      .OnComplete([&] { ++completes; });
  Frames(1, 0.25f);
  EXPECT_EQ(starts, 0);
  EXPECT_FLOAT_EQ(X(n), 0);
  // The start value must be read when the delay ends. Reading it when the tween was made would
  // give 0 and make the later check see 50 instead of 80.
  n->SetLocalPosition({60, 0, 0});  // moved by someone else during the delay
  Frames(1, 0.25f);                 // the delay ends: start at t = 0
  EXPECT_EQ(starts, 1);
  EXPECT_FLOAT_EQ(X(n), 60);
  // Half of the one-second run: 60 + 0.5 * (100 - 60) = 80.
  Frames(2, 0.25f);
  EXPECT_FLOAT_EQ(X(n), 80);  // halfway from 60, not from 0
  EXPECT_EQ(completes, 0);
  Frames(2, 0.25f);
  EXPECT_FLOAT_EQ(X(n), 100);
  // A further second after the end shows that neither callback fires again.
  Frames(4, 0.25f);
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, AnExplicitStartValueWins) {
  Node* n = NodeAt(0);
  // Halfway from -100 to 100 is 0. Had the tween started at the node's own position, the result
  // would be 50.
  Tweens::LocalMove(n, {100, 0, 0}, 1.0f).From(eng::Vec3{-100, 0, 0}).SetEase(Ease::Linear);
  Frames(1, 0.5f);
  EXPECT_FLOAT_EQ(X(n), 0);
}

TEST_F(TweenTest, KillStopsWithOrWithoutCompleting) {
  struct Row {
    const char* name;
    bool complete;
    float run_first;  // seconds before the kill (the delay is 0.5 s)
    float expect_x;
    int expect_starts, expect_completes;
  };
  // After 0.75 s the 0.5 s delay has left 0.25 s of running, hence x = 25. Completing during the
  // delay still counts one start and one completion, while a plain kill there counts neither.
  const Row rows[] = {
      {"kill running", false, 0.75f, 25, 1, 0},
      {"complete running", true, 0.75f, 100, 1, 1},
      {"kill during the delay", false, 0.25f, 0, 0, 0},
      {"complete during the delay", true, 0.25f, 100, 1, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Node* n = NodeAt(0);
    int starts = 0, completes = 0;
    auto h = Tweens::LocalMove(n, {100, 0, 0}, 1.0f)
                 .SetDelay(0.5f)
                 .SetEase(Ease::Linear)
                 .OnStart([&] { ++starts; })
                 .OnComplete([&] { ++completes; });
    // Both run times are whole multiples of 0.25, giving 3 frames or 1, so the cast drops nothing.
    Frames(static_cast<int>(row.run_first / 0.25f), 0.25f);
    EXPECT_TRUE(h.Active());
    h.Kill(row.complete);
    EXPECT_FALSE(h.Active());
    EXPECT_FLOAT_EQ(X(n), row.expect_x);
    h.Kill(true);  // a second kill changes nothing
    // Two seconds exceed the 1.5 s of delay plus run, so a tween that outlived its kill would show
    // itself in x or in the counts.
    Frames(8, 0.25f);
    EXPECT_FLOAT_EQ(X(n), row.expect_x);
    EXPECT_EQ(starts, row.expect_starts);
    EXPECT_EQ(completes, row.expect_completes);
    n->Destroy();
  }
}

TEST_F(TweenTest, KillAllTakesOnlyTheNodesOwnTweens) {
  Node* a = NodeAt(0);
  Node* b = NodeAt(0);
  int completes = 0;
  Tweens::LocalMove(a, {100, 0, 0}, 1).OnComplete([&] { ++completes; });
  Tweens::Scale(a, {2, 2, 1}, 1).OnComplete([&] { ++completes; });
  // The tween on b must survive: it is not in the returned count of 2 and is the one still active
  // afterwards.
  Tweens::LocalMove(b, {50, 0, 0}, 1);
  EXPECT_EQ(Tweens::KillAll(a, true), 2);
  EXPECT_EQ(completes, 2);
  EXPECT_FLOAT_EQ(X(a), 100);
  EXPECT_EQ(Tweens::ActiveCount(), 1u);
  Frames(1, 0.5f);
  EXPECT_GT(X(b), 0);
}

TEST_F(TweenTest, ACompletionMayStartTheNextTween) {
  Node* n = NodeAt(0);
  // The callback starts a tween on the same node while the first is finishing. The second must
  // still be there after that frame, and must not have moved yet, so x stays at 100.
  Tweens::LocalMove(n, {100, 0, 0}, 0.5f).OnComplete([n] {
    Tweens::LocalMove(n, {0, 0, 0}, 0.5f).SetEase(Ease::Linear);
  });
  Frames(2, 0.25f);
  EXPECT_FLOAT_EQ(X(n), 100);
  EXPECT_EQ(Tweens::ActiveCount(), 1u);
  Frames(1, 0.25f);
  EXPECT_FLOAT_EQ(X(n), 50);
}

TEST_F(TweenTest, TimeScaleZeroFreezesScaledTweensButNotRealOnes) {
  Node* scaled = NodeAt(0);
  Node* real = NodeAt(0);
  int scaled_done = 0, real_done = 0;
  Tweens::LocalMove(scaled, {100, 0, 0}, 1).SetEase(Ease::Linear).OnComplete([&] { ++scaled_done; });
  Tweens::LocalMove(real, {100, 0, 0}, 1).SetEase(Ease::Linear).SetRealtime().OnComplete([&] { ++real_done; });
  // The scale is set after both tweens were made, so it has to be read as they run and not when
  // they are created.
  eng::Time::SetTimeScale(0);
  Frames(2, 0.25f);
  EXPECT_FLOAT_EQ(X(scaled), 0);
  EXPECT_FLOAT_EQ(X(real), 50);
  Frames(2, 0.25f);
  EXPECT_EQ(real_done, 1);
  EXPECT_EQ(scaled_done, 0);
  // Half speed afterwards: the scaled one resumes where it stood.
  eng::Time::SetTimeScale(0.5f);
  // Half a second at half speed adds 0.25 s of scaled time, and the frozen tween goes from 0 to
  // 25.
  Frames(1, 0.5f);
  EXPECT_FLOAT_EQ(X(scaled), 25);
}

// Reduced motion: a scale or a turn is at its end in the frame it starts; a
// move shows its end at once but completes when it would have; a fade with an
// ease that overshoots stays within its ends.
TEST_F(TweenTest, ReducedMotionLeavesNoScaleOrTurnAndMovesAtOnce) {
  // The destructor restores the shared setting when the test ends, whichever way it is left, so
  // later tests don't inherit it.
  struct Still {
    Still() { eng::Access::SetReducedMotion(true); }
    ~Still() { eng::Access::Reset(); }
  } still;
  eng::Node* n = eng::Node::Create("N", Screen());
  n->SetAlpha(0);
  int scaled = 0, turned = 0, moved = 0;
  eng::Tweens::Scale(n, {2, 2, 1}, 0.5f).SetEase(eng::Ease::OutBack).OnComplete([&] { ++scaled; });
  eng::Tweens::Rotate(n, {0, 0, 90}, 0.5f).SetDelay(0.1f).OnComplete([&] { ++turned; });
  eng::Tweens::LocalMove(n, {100, 0, 0}, 0.5f).OnComplete([&] { ++moved; });
  eng::Tweens::Fade(n, 1, 0.5f).SetEase(eng::Ease::OutBack);
  Frames(1, 0.05f);
  EXPECT_EQ(scaled, 1);
  EXPECT_EQ(n->LocalScale().x, 2);
  EXPECT_EQ(eng::Tweens::RunningCount(eng::TweenKind::Scale), 0u);
  EXPECT_EQ(n->LocalPosition().x, 100) << "the move shows its end at once";
  EXPECT_EQ(moved, 0) << "and completes in its own time";
  // Keeps the highest alpha seen. Out-back peaks at about 1.1, so a fade that followed it
  // unchecked would show above 1.
  float most = n->Alpha();
  // Twelve more frames bring the total to 0.65 s, past both the 0.5 s tweens and the 0.1 s delay
  // of the turn.
  for (int i = 0; i < 12; ++i) {
    Frames(1, 0.05f);
    most = std::max(most, n->Alpha());
    EXPECT_EQ(eng::Tweens::RunningCount(eng::TweenKind::Rotate), 0u);
    EXPECT_EQ(eng::Tweens::RunningCount(eng::TweenKind::Scale), 0u);
  }
  EXPECT_EQ(turned, 1);
  EXPECT_EQ(n->LocalEuler().z, 90);
  EXPECT_EQ(moved, 1);
  EXPECT_LE(most, 1.0f) << "the fade overshot";
  EXPECT_EQ(n->Alpha(), 1);

  // With motion, the same fade overshoots and a scale runs over frames.
  eng::Access::SetReducedMotion(false);
  n->SetAlpha(0);
  eng::Tweens::Fade(n, 1, 0.5f).SetEase(eng::Ease::OutBack);
  eng::Tweens::Scale(n, {1, 1, 1}, 0.5f);
  most = 0;
  // The sixth frame stands at 0.6 of the fade, where out-back is about 1.099, so the overshoot
  // falls on a sampled frame.
  for (int i = 0; i < 12; ++i) {
    Frames(1, 0.05f);
    most = std::max(most, n->Alpha());
  }
  EXPECT_GT(most, 1.0f);
}

}  // namespace
