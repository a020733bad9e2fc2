/*
 * Feeds injected taps and drags to the button and drag components on a live widget and checks what
 * they report and do to its scale and position. Each input case attaches one component, hooks its
 * callbacks, queues the gesture on the engine and steps frames, since the expectations hold only
 * once those frames have run. The unit conversion and density cases install a fake device before
 * asking for a result.
 */
#include <vector>

#include "PresentationWorld.h"
#include "presentation/Button_Drag.h"
#include "presentation/Button_Press.h"
#include "presentation/Button_Release.h"
#include "presentation/DragCorrector.h"

namespace {

TEST_F(PresentationWorld, ButtonReleaseReportsTapAndSwipeDirection) {
  struct Row {
    const char* what;
    eng::Vec2 to;
    int expected;
  };
  // Rightward travel reports -1 and leftward 1; a purely vertical drag reports 1 too, so it is not
  // taken for a tap.
  const Row rows[] = {{"tap", {0, 0}, 0}, {"swipe right", {40, 0}, -1}, {"swipe left", {-40, 0}, 1},
                      {"swipe up", {0, 40}, 1}};
  for (const Row& r : rows) {
    eng::Node* n = Widget();
    auto* release = n->AddComponent<Button_Release>();
    std::vector<int> reported;
    int ups = 0;
    release->DragAction = [&](int v) { reported.push_back(v); };
    release->OnPointerUpEvent = [&] { ++ups; };
    // Starts enlarged so that the return to 1 on release can be seen.
    n->SetLocalScale({1.1f, 1.1f, 1.1f});
    if (r.to == eng::Vec2{0, 0})
      engine_->InjectTap({0, 0});
    else
      engine_->InjectDrag({0, 0}, r.to);
    Frames(8);
    EXPECT_EQ(reported, (std::vector<int>{r.expected})) << r.what;
    EXPECT_EQ(ups, 1) << r.what;
    EXPECT_FLOAT_EQ(n->LocalScale().x, 1) << r.what;
    n->Destroy();
    Frames(1);
  }
}

TEST_F(PresentationWorld, ButtonPressScalesAndRaisesItsEvent) {
  eng::Node* n = Widget();
  auto* press = n->AddComponent<Button_Press>();
  int downs = 0;
  press->OnPointerDownEvent = [&] { ++downs; };
  engine_->InjectTap({0, 0});
  Frames(2);
  EXPECT_EQ(downs, 1);
  EXPECT_FLOAT_EQ(n->LocalScale().x, 1.1f);
  press->IsEnable = false;
  engine_->InjectTap({0, 0});
  Frames(2);
  EXPECT_EQ(downs, 1);
}

TEST_F(PresentationWorld, ScreenPixelsConvertToLayoutUnits) {
  UseDevice(1080, 1920);
  Config::ScreenCenterInit();
  // 1080 pixels span 720 units, 1.5 pixels each, measured from the centre: (1080 - 540) / 1.5 =
  // 360.
  eng::Vec3 p = Button_Drag::ScreenToLayout({1080, 960, 0});
  EXPECT_FLOAT_EQ(p.x, 360);
  EXPECT_FLOAT_EQ(p.y, 0);
  p = Button_Drag::ScreenToLayout({540, 1920, 0});
  EXPECT_FLOAT_EQ(p.y, 640);

  // Held in landscape at start: the reference width is 1280.
  UseDevice(1920, 1080, 160, 3);
  Config::ScreenCenterInit();
  p = Button_Drag::ScreenToLayout({1920, 1080, 0});
  EXPECT_FLOAT_EQ(p.x, 640);
  EXPECT_FLOAT_EQ(p.y, 360);
}

TEST_F(PresentationWorld, ButtonDragMovesTheWidgetByTheDrag) {
  eng::Node* n = Widget();
  auto* drag = n->AddComponent<Button_Drag>();
  drag->IsAutoScale = true;
  drag->DragScale = 1.2f;
  int drags = 0;
  drag->OnDragEvent = [&] { ++drags; };
  engine_->InjectDrag({0, 0}, {60, -30}, 6);
  Frames(10);
  EXPECT_GT(drags, 0);
  EXPECT_FALSE(drag->draging);
  EXPECT_NEAR(n->LocalPosition().x, 60, 0.5);
  EXPECT_NEAR(n->LocalPosition().y, -30, 0.5);
  EXPECT_FLOAT_EQ(n->LocalScale().x, 1.2f);
}

TEST_F(PresentationWorld, DragThresholdFollowsDensity) {
  // 6 * 420 / 210 = 12; at 160 the quotient 4.57 is cut to 4.
  EXPECT_EQ(DragCorrector::Threshold(420, 6, 210), 12);
  EXPECT_EQ(DragCorrector::Threshold(160, 6, 210), 4);
  UseDevice(1080, 1920, 420);
  eng::Node* n = Widget();
  EXPECT_EQ(n->AddComponent<DragCorrector>()->dragTH, 12);
}

}  // namespace
