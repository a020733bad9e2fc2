/*
 * The press point is kept, movement past the threshold marks a drag for good, and the release
 * resets the scale, raises the event and then reports the direction.
 */
#include "presentation/Button_Release.h"

#include <cmath>

#include "platform/Engine.h"

void Button_Release::OnPointerDown(eng::Vec2 canvas, eng::Vec2) {
  down_ = canvas;
  dragged_ = false;
}

void Button_Release::OnPointerDrag(eng::Vec2 canvas, eng::Vec2) {
  eng::Vec2 d = canvas - down_;
  if (std::sqrt(d.x * d.x + d.y * d.y) > eng::Engine::DragThreshold) dragged_ = true;
}

void Button_Release::OnPointerUp(eng::Vec2 canvas, eng::Vec2 screen, bool) {
  if (!IsEnable) return;
  // The release point counts as a last drag step, so a swipe without drag events is still
  // recognised.
  OnPointerDrag(canvas, screen);
  if (IsAutoScale) GetNode()->SetLocalScale({ReleaseScale, ReleaseScale, ReleaseScale});
  if (OnPointerUpEvent) OnPointerUpEvent();
  if (!DragAction) return;
  if (!dragged_)
    DragAction(0);
  else if (canvas.x > down_.x)
    DragAction(-1);
  else
    DragAction(1);
}
