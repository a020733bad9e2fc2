/*
 * A press stores its position in layout units, and each drag step hands OnDragDelta the movement
 * since the step before. startDragPos therefore moves along with the pointer, while
 * firstStartDragPos keeps the press point.
 */
#include "presentation/Button_Drag.h"

#include <cmath>

#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/Services.h"
#include "presentation/Config.h"

eng::Vec3 Button_Drag::ScreenToLayout(eng::Vec3 screen) {
  int32_t w = 0;
  int32_t h = 0;
  Config::ScreenSize(&w, &h);
  eng::Device* device = eng::Services::GetDevice();
  // Without a device this counts as portrait, with the reference width of 720.
  int orientation = device ? device->Orientation() : 1;
  float a = orientation < 3 ? static_cast<float>(Config::ScreenWidth) : static_cast<float>(Config::ScreenHeight);
  auto fw = static_cast<float>(w);
  auto fh = static_cast<float>(h);
  eng::Vec3 c = Config::CurrentScreenCenter;
  // fh cancels out, so both axes scale by a / fw. On a 1080 px wide portrait screen centred at
  // 540, x 810 gives 270 * 720 / 1080 = 180.
  return {(screen.x - c.x) * a / fw, (screen.y - c.y) * (a * fh / fw) / fh, screen.z - c.z};
}

void Button_Drag::OnDragDelta(eng::Vec3 delta) {
  eng::Node* n = GetNode();
  n->SetLocalPosition(n->LocalPosition() + delta);
}

void Button_Drag::OnPointerDown(eng::Vec2 canvas, eng::Vec2 screen) {
  if (!IsEnable) return;
  startDragPos = ScreenToLayout({screen.x, screen.y, 0});
  firstStartDragPos = startDragPos;
  down_canvas_ = canvas;
  past_tap_ = false;
  draging = true;
}

void Button_Drag::OnPointerDrag(eng::Vec2 canvas, eng::Vec2 screen) {
  if (!IsEnable || !draging) return;
  eng::Vec2 d = canvas - down_canvas_;
  // Stays set once passed, even if the pointer returns. It only holds back the scaling; the widget
  // moves from the first step.
  if (!past_tap_ && std::sqrt(d.x * d.x + d.y * d.y) > eng::Engine::DragThreshold) past_tap_ = true;
  if (past_tap_ && IsAutoScale) GetNode()->SetLocalScale({DragScale, DragScale, DragScale});
  if (OnDragEvent) OnDragEvent();
  eng::Vec3 current = ScreenToLayout({screen.x, screen.y, 0});
  OnDragDelta(current - startDragPos);
  startDragPos = current;
}

void Button_Drag::OnPointerUp(eng::Vec2, eng::Vec2, bool) {
  if (!IsEnable) return;
  draging = false;
}
