/*
 * Runs the widget effects on live nodes and samples scale, turn, position or sprite as frames
 * pass. A test usually adds one component to a node, steps the engine, and compares peaks, start
 * times or the sprites shown with the set values. Time scale is shared state, so tests that change
 * it put it back to 1 at their end. The last test takes the other way in: it registers the
 * component types, builds nodes from a JSON layout and reads the parameters back.
 */
#include <memory>
#include <vector>

#include "PresentationWorld.h"
#include "chips/ChipsComponents.h"
#include "platform/Layout.h"
#include "presentation/AutoScaleEffect.h"
#include "presentation/FrameImage.h"
#include "presentation/GameOverEffect.h"
#include "presentation/PresentationComponents.h"
#include "presentation/RotateEffect.h"
#include "presentation/ScaleEff.h"
#include "presentation/ScaleSpecial.h"
#include "presentation/ShakeEff.h"
#include "presentation/UpDownEff.h"

namespace {

// Carries just a name and a size. The frame tests tell sprites apart by the name.
eng::SpritePtr FakeSprite(const std::string& name) {
  auto s = std::make_shared<eng::Sprite>();
  s->Atlas = "Test";
  s->Name = name;
  s->PixelWidth = 40;
  s->PixelHeight = 40;
  return s;
}

std::vector<eng::SpritePtr> FourSprites() {
  return {FakeSprite("f0"), FakeSprite("f1"), FakeSprite("f2"), FakeSprite("f3")};
}

// The parameter is the time scale, so the same test runs with game time going and stopped.
class EffectsTest : public PresentationWorld, public ::testing::WithParamInterface<float> {};

// Grows from 0 to 1 with an overshoot in 0.5 s each time it is shown, on real time.
TEST_P(EffectsTest, AutoScalePopsEachTimeTheWidgetIsShown) {
  eng::Time::SetTimeScale(GetParam());
  eng::Node* n = Widget();
  // Hidden before the component is added, so that the first pop comes from the loop below, just
  // like the second.
  n->SetActive(false);
  n->AddComponent<AutoScaleEffect>();
  for (int shown = 0; shown < 2; ++shown) {
    n->SetActive(true);
    // Checked before a frame has run: the widget must not appear at full size for a moment.
    EXPECT_FLOAT_EQ(n->LocalScale().x, 0);
    float peak = 0;
    for (int i = 0; i < 31; ++i) {
      Frames(1);
      peak = std::max(peak, n->LocalScale().x);
    }
    EXPECT_GT(peak, 1.01f);
    EXPECT_FLOAT_EQ(n->LocalScale().x, 1);
    EXPECT_FLOAT_EQ(n->LocalScale().y, 1);
    n->SetActive(false);
  }
  eng::Time::SetTimeScale(1);
}

// At scale 0 the pop can finish only if it runs on real time.
INSTANTIATE_TEST_SUITE_P(GameTime, EffectsTest, ::testing::Values(1.0f, 0.0f));

// The nudge is seen in the first frame after the request and is gone in the next. The counter then
// stays at 2, although more frames follow.
TEST_F(PresentationWorld, ScaleSpecialNudgesForExactlyOneFrame) {
  eng::Node* n = Widget();
  auto* s = n->AddComponent<ScaleSpecial>();
  Frames(1);
  s->SetScaleToScale();
  std::vector<float> xs;
  for (int i = 0; i < 4; ++i) {
    Frames(1);
    xs.push_back(n->LocalScale().x);
  }
  EXPECT_FLOAT_EQ(xs[0], 1.01f);
  EXPECT_FLOAT_EQ(xs[1], 1);
  EXPECT_FLOAT_EQ(xs[2], 1);
  EXPECT_EQ(s->updateCount, 2);
}

TEST_F(PresentationWorld, ShakeWithEqualDelaysWobblesEveryThreeSeconds) {
  eng::Node* n = Widget();
  auto* shake = n->AddComponent<ShakeEff>();
  shake->DelayMin = 2;
  shake->DelayMax = 2;
  std::vector<double> starts;
  bool turning = false;
  // Stopping at 9.8 s leaves room for wobbles at about 3, 6 and 9 s and lets the last one come to
  // rest.
  while (eng::Time::TimeSinceStartup() < 9.8) {
    Frames(1);
    bool now = n->LocalEuler().z < -0.01f;
    // Records just the frame where the turn first passes the threshold, so a wobble lasting many
    // frames counts once.
    if (now && !turning) starts.push_back(eng::Time::TimeSinceStartup());
    turning = now;
  }
  ASSERT_EQ(starts.size(), 3u);
  EXPECT_NEAR(starts[0], 3.0, 0.06);
  EXPECT_NEAR(starts[1] - starts[0], 3.0, 0.06);
  EXPECT_NEAR(starts[2] - starts[1], 3.0, 0.06);
  EXPECT_NEAR(n->LocalEuler().z, 0, 1e-3);
}

TEST_F(PresentationWorld, FrameImageWithoutLoopRemovesItsWidgetAfterTheLastSprite) {
  eng::Node* n = Widget();
  auto* frames = n->AddComponent<FrameImage>();
  frames->IsLoop = false;
  frames->IsDestroySet = true;
  frames->Intial(FourSprites());
  frames->EffectStart();
  auto* image = n->GetComponent<eng::Image>();
  std::vector<std::string> shown;
  eng::NodeRef ref = n;
  // The reference is tested before each pass because the image goes away with its node. The limit
  // of 200 ends the loop if the widget is not removed.
  for (int i = 0; i < 200 && ref; ++i) {
    std::string name = image->GetSprite() ? image->GetSprite()->Name : "";
    // Notes a name when it changes, so the list shows the order of the sprites and not how long
    // each one stayed.
    if (shown.empty() || shown.back() != name) shown.push_back(name);
    Frames(1);
  }
  EXPECT_FALSE(ref.Alive());
  EXPECT_EQ(shown, (std::vector<std::string>{"f0", "f1", "f2", "f3"}));
}

TEST_F(PresentationWorld, FrameImageLoopCyclesForever) {
  eng::Node* n = Widget();
  auto* frames = n->AddComponent<FrameImage>();
  frames->Intial(FourSprites());
  frames->EffectStart();
  int wraps = 0;
  int last = 0;
  for (int i = 0; i < 600; ++i) {
    Frames(1);
    // An index lower than in the frame before means the sequence started over.
    if (frames->Index() < last) ++wraps;
    last = frames->Index();
  }
  EXPECT_TRUE(frames->EffectOn());
  EXPECT_GE(wraps, 3);
}

TEST_F(PresentationWorld, FrameImageEndFrameStopsWithoutShowingIt) {
  eng::Node* n = Widget();
  auto* frames = n->AddComponent<FrameImage>();
  frames->IsLoop = false;
  frames->EndFrame = 2;
  frames->Intial(FourSprites());
  frames->EffectStart();
  Seconds(3);
  EXPECT_FALSE(frames->EffectOn());
  // The index gets to the end frame but the sprite doesn't: the picture stays on f1, the one
  // before it.
  EXPECT_EQ(frames->Index(), 2);
  EXPECT_EQ(n->GetComponent<eng::Image>()->GetSprite()->Name, "f1");
}

TEST_F(PresentationWorld, ScaleEffBreathesBetweenItsBounds) {
  eng::Node* n = Widget();
  auto* pulse = n->AddComponent<ScaleEff>();
  pulse->Init(1.05f, 0.9f, 0.5f, true);
  // Starting values outside the range, so the first sample replaces both.
  float lo = 10, hi = 0;
  for (int i = 0; i < 600; ++i) {
    Frames(1);
    lo = std::min(lo, n->LocalScale().x);
    hi = std::max(hi, n->LocalScale().x);
  }
  EXPECT_NEAR(hi, 1.05f, 0.01f);
  EXPECT_NEAR(lo, 0.9f, 0.01f);
}

TEST_F(PresentationWorld, UpDownBobsAroundItsStart) {
  eng::Node* n = Widget();
  auto* bob = n->AddComponent<UpDownEff>();
  // With 20 around a start of 50 the bob turns near 70 and 30. The tolerance of 2 allows for turns
  // that fall between frames.
  bob->Intial({0, 50}, 100, 20, 0, 7);
  EXPECT_EQ(bob->direction, 1);
  float lo = 1e9f, hi = -1e9f;
  for (int i = 0; i < 300; ++i) {
    Frames(1);
    lo = std::min(lo, n->LocalPosition().y);
    hi = std::max(hi, n->LocalPosition().y);
  }
  EXPECT_NEAR(hi, 70, 2);
  EXPECT_NEAR(lo, 30, 2);
}

TEST_F(PresentationWorld, RotateFollowsRealTime) {
  eng::Node* n = Widget();
  auto* spin = n->AddComponent<RotateEffect>();
  spin->IsEnable = true;
  spin->Speed = 90;
  // Stopped game time must not hold the spin: 90 degrees a second for one real second is 90.
  eng::Time::SetTimeScale(0);
  Seconds(1);
  EXPECT_NEAR(n->LocalEuler().z, 90, 0.5);
  eng::Time::SetTimeScale(1);
}

TEST_F(PresentationWorld, GameOverEffectShowsOneBannerAtATime) {
  eng::Node* root = eng::Node::Create("GameOver", engine_->ScreenRoot());
  // Kept inactive while the banners and the component are added, so the effect first becomes
  // active with its children in place.
  root->SetActive(false);
  eng::Node* win = eng::Node::Create("YouWinImage", root);
  eng::Node* bj = eng::Node::Create("BlackJackImage", root);
  auto* effect = root->AddComponent<GameOverEffect>();
  root->SetActive(true);
  EXPECT_EQ(GameOverEffect::Instance(), effect);
  effect->Init();
  EXPECT_FALSE(win->ActiveSelf());
  EXPECT_FALSE(bj->ActiveSelf());
  effect->ShowBj();
  EXPECT_TRUE(bj->ActiveSelf());
  EXPECT_FALSE(win->ActiveSelf());
  // Hides the banner from before; the test calls it ahead of the next Show.
  effect->Init();
  effect->ShowYouWin();
  EXPECT_TRUE(win->ActiveSelf());
  EXPECT_FALSE(bj->ActiveSelf());
  root->Destroy();
  // The removal needs a frame to take effect, after which Instance() must no longer point at the
  // destroyed component.
  Frames(1);
  EXPECT_EQ(GameOverEffect::Instance(), nullptr);
}

TEST_F(PresentationWorld, LayoutsSetComponentParameters) {
  // The types must be known before the layout is built, since the JSON refers to them by name.
  RegisterPresentationComponents();
  RegisterChipsComponents();
  auto layout = eng::Layout::Parse("EffectsTest", R"({"name": "Root", "children": [
      {"name": "Pop", "components": [{"type": "AutoScaleEffect", "StayTime": 0.25, "UseEase": "Linear"}]},
      {"name": "Shake", "components": [{"type": "ShakeEff", "DelayMin": 1, "DelayMax": 2, "IsRotate": false}]}]})");
  ASSERT_NE(layout, nullptr);
  eng::Node* root = layout->Instantiate(engine_->ScreenRoot());
  auto* pop = root->Find("Pop")->GetComponent<AutoScaleEffect>();
  ASSERT_NE(pop, nullptr);
  EXPECT_FLOAT_EQ(pop->StayTime, 0.25f);
  EXPECT_EQ(pop->UseEase, eng::Ease::Linear);
  // The layout doesn't set this one, so it must keep its default.
  EXPECT_FLOAT_EQ(pop->InitScale, 0);
  auto* shake = root->Find("Shake")->GetComponent<ShakeEff>();
  ASSERT_NE(shake, nullptr);
  EXPECT_FLOAT_EQ(shake->DelayMax, 2);
  EXPECT_FALSE(shake->IsRotate);
  EXPECT_FALSE(log_.Contains("unknown component"));
}

}  // namespace
