/*
 * A press on an enabled widget applies PressScale before the callback runs.
 */
#include "presentation/Button_Press.h"

void Button_Press::OnPointerDown(eng::Vec2, eng::Vec2) {
  if (!IsEnable) return;
  if (IsAutoScale) GetNode()->SetLocalScale({PressScale, PressScale, PressScale});
  if (OnPointerDownEvent) OnPointerDownEvent();
}
