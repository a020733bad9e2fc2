#pragma once
// Bobs the widget up and down by yShiftSet around its start position on game time.
#include <cstdint>

#include "platform/Math.h"
#include "platform/Node.h"

class UpDownEff : public eng::Component {
 public:
  eng::Vec2 startPosition{0, 0};
  float ySpeed = 100;     // units per second
  float yShiftSet = 100;  // units
  int32_t direction = 1;

  // A direction other than -1 or 1 becomes 1; the widget is put at start + (0, y_shift).
  void Intial(eng::Vec2 start_position, float y_speed, float y_shift_set, float y_shift, int32_t dir);

  bool WantsUpdate() const override { return true; }
  void Update() override;
};
