#pragma once
// The table's drag area: turns a touch into a playing action. A move of more
// than 120 layout units to the right is Stand (1), else up is Surrender (2),
// else a touch shorter than 0.2 s of real time is Hit (0); anything else is
// nothing. The area itself never moves.
#include <cstdint>
#include <functional>

#include "presentation/Button_Drag.h"

class BJDragController : public Button_Drag {
 public:
  std::function<void(int32_t)> OnSwipe;  // receives the gesture index
  eng::Vec3 touchStartPos;               // layout units
  double touchStartTime = 0;             // real time, seconds

  // -1 for no gesture.
  static int32_t Classify(eng::Vec3 delta, double seconds);

  void OnDragDelta(eng::Vec3 delta) override;
  void OnPointerDown(eng::Vec2 canvas, eng::Vec2 screen) override;
  void OnPointerUp(eng::Vec2 canvas, eng::Vec2 screen, bool inside) override;
};
