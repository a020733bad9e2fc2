/*
 * Follows a single chip along its curved flight: the wait before it, the movement and what becomes
 * of the chip at the end. Fly takes start, middle and end points, a delay and three flags, which
 * select local coordinates, destruction on landing and staying visible. The checks rest on a
 * flight time of 0.5 s after the delay.
 */
#include "ChipsWorld.h"

namespace {

// The parameter is the length of one frame in seconds.
class ParticleChipTest : public ChipsWorld, public ::testing::WithParamInterface<float> {};

TEST_P(ParticleChipTest, DelayedFlightKeepsRealTimeWhateverTheFrameRate) {
  const float dt = GetParam();
  eng::Node* n = eng::Node::Create("Chip", Root());
  auto* chip = n->AddComponent<ParticleChip>();
  eng::Vec3 start{0, 0, 0}, middle{100, 200, 0}, end{200, 0, 0};
  n->SetPosition(start);
  // Hidden but kept at the end, so the landing can be looked at.
  chip->Fly(start, middle, end, 1.4f, false, false, false);
  // Game time stopped: the flight does not care.
  eng::Time::SetTimeScale(0);

  double t0 = eng::Time::RealtimeSinceStartup();
  double first_move = -1;
  // The extra 0.2 s is slack, and the time limit keeps a chip that never lands from hanging the
  // test.
  while (eng::Time::RealtimeSinceStartup() - t0 < 1.4 + 0.5 + 0.2 && n->ActiveSelf()) {
    engine_->Frame(dt);
    if (first_move < 0 && n->Position().x > 0) first_move = eng::Time::RealtimeSinceStartup() - t0;
  }
  // The move starts within two frames after 1.4 s, and lands 0.5 s of flight later.
  EXPECT_GE(first_move, 1.4 - 1e-4);
  EXPECT_LE(first_move, 1.4 + 2.5 * dt);
  EXPECT_FALSE(chip->IsEffect);
  EXPECT_FALSE(n->ActiveSelf());
  EXPECT_EQ(n->Position(), end);
  // The time scale is global and would stay at zero for the tests that follow.
  eng::Time::SetTimeScale(1);
}

TEST_F(ChipsWorld, AFlightThatEndsInDestructionTakesItsChipAway) {
  eng::Node* n = eng::Node::Create("Chip", Root());
  // A raw pointer could not be asked about a destroyed node, the reference can.
  eng::NodeRef ref(n);
  auto* chip = n->AddComponent<ParticleChip>();
  chip->Fly({0, 0, 0}, {100, 200, 0}, {200, 0, 0}, 0.2f, false, true, false);
  // Delay and flight end at 0.7 s, between the checks at 0.6 s and 0.9 s.
  Seconds(0.6f);
  EXPECT_TRUE(ref.Alive()) << "still flying";
  Seconds(0.3f);
  EXPECT_FALSE(ref.Alive());
}

INSTANTIATE_TEST_SUITE_P(FrameRates, ParticleChipTest, ::testing::Values(1.0f / 30, 1.0f / 144));

// Halfway, x is 0.5 * 100 + 0.25 * 200 = 100 and y is 0.5 * 200 = 100. The depth is not carried
// along: z comes out as 0 although all three points have 5.
TEST(ParticleChipCurve, QuadraticBezierInXAndY) {
  eng::Vec3 p = ParticleChip::Bezier({0, 0, 5}, {100, 200, 5}, {200, 0, 5}, 0.5f);
  EXPECT_FLOAT_EQ(p.x, 100);
  EXPECT_FLOAT_EQ(p.y, 100);
  EXPECT_FLOAT_EQ(p.z, 0);
  EXPECT_EQ(ParticleChip::Bezier({1, 2, 0}, {5, 5, 0}, {9, 8, 0}, 0), (eng::Vec3{1, 2, 0}));
  EXPECT_EQ(ParticleChip::Bezier({1, 2, 0}, {5, 5, 0}, {9, 8, 0}, 1), (eng::Vec3{9, 8, 0}));
}

// With the first flag set, the points are relative to the parent, so the chip ends 40 to the right
// of it.
TEST_F(ChipsWorld, LocalFlightStaysVisibleAtItsEnd) {
  eng::Node* parent = Anchor("Parent", Root(), {100, 100});
  eng::Node* n = eng::Node::Create("Chip", parent);
  auto* chip = n->AddComponent<ParticleChip>();
  chip->Fly({0, 0, 0}, {10, 50, 0}, {40, 0, 0}, 0, true, false, true);
  Seconds(0.6f);
  EXPECT_FALSE(chip->IsEffect);
  EXPECT_TRUE(n->ActiveSelf());
  EXPECT_FALSE(n->PendingDestroy());
  EXPECT_EQ(n->LocalPosition(), (eng::Vec3{40, 0, 0}));
  EXPECT_FLOAT_EQ(n->Position().x, parent->Position().x + 40);
}

TEST_F(ChipsWorld, ASecondWaitRestartsTheFlightFromWhereTheChipIs) {
  eng::Node* n = eng::Node::Create("Chip", Root());
  auto* chip = n->AddComponent<ParticleChip>();
  chip->Fly({0, 0, 0}, {0, 0, 0}, {100, 0, 0}, 0, false, false, true);
  Seconds(0.25f);
  float halfway = n->Position().x;
  ASSERT_GT(halfway, 10);
  ASSERT_LT(halfway, 90);
  // Setting the delay in mid-flight stops the chip where it is. The 0.3 s run out between the next
  // two checks, at 0.2 s and 0.35 s.
  chip->BezierDelay = 0.3f;
  Seconds(0.2f);
  EXPECT_FLOAT_EQ(n->Position().x, halfway) << "waits in place";
  Seconds(0.15f);
  // The wait is over: the flight starts again, whole, from the halfway point.
  EXPECT_FLOAT_EQ(chip->StartPosition.x, halfway);
  EXPECT_LT(chip->BezierTime1, 0.1f);
  // About 0.35 s into the new flight; had it kept its old progress, it would have landed by now.
  Seconds(0.3f);
  EXPECT_TRUE(chip->IsEffect) << "a full flight time again";
  Seconds(0.3f);
  EXPECT_FALSE(chip->IsEffect);
  EXPECT_EQ(n->Position(), (eng::Vec3{100, 0, 0}));
}

}  // namespace
