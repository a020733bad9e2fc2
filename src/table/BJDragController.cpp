/*
 * Notes where and when a touch starts, and on release turns the distance and time between into a
 * gesture index for OnSwipe. A release that matches no gesture calls nothing.
 */
#include "table/BJDragController.h"

#include "platform/Time.h"
#include "chips/TableTimings.h"

int32_t BJDragController::Classify(eng::Vec3 delta, double seconds) {
  // The order settles diagonals: a move past the threshold both right and up returns 1, not 2.
  if (delta.x > TableDistances::DragSwipe) return 1;
  if (delta.y > TableDistances::DragSwipe) return 2;
  if (seconds < TableTimings::DragTapMax) return 0;
  return -1;
}

void BJDragController::OnDragDelta(eng::Vec3 /*delta*/) {}

void BJDragController::OnPointerDown(eng::Vec2 canvas, eng::Vec2 screen) {
  Button_Drag::OnPointerDown(canvas, screen);
  touchStartPos = ScreenToLayout({screen.x, screen.y, 0});
  touchStartTime = eng::Time::RealtimeSinceStartup();
}

void BJDragController::OnPointerUp(eng::Vec2 canvas, eng::Vec2 screen, bool inside) {
  Button_Drag::OnPointerUp(canvas, screen, inside);
  eng::Vec3 end = ScreenToLayout({screen.x, screen.y, 0});
  int32_t index = Classify(end - touchStartPos, eng::Time::RealtimeSinceStartup() - touchStartTime);
  if (index >= 0 && OnSwipe) OnSwipe(index);
}
