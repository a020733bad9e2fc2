#pragma once
// Re-applies a widget's scale after a movement: 1.01 x the recorded scale for
// one frame, then the recorded scale exactly.
#include <cstdint>

#include "platform/Math.h"
#include "platform/Node.h"

class ScaleSpecial : public eng::Component {
 public:
  eng::Vec3 localScale{1, 1, 1};  // the widget's configured scale; taken in Awake
  int32_t updateCount = 2;        // 0 = nudge next frame, 1 = restore next frame, 2 = idle

  void SetScaleToScale() {
    updateCount = 0;
    SetUpdating(true);  // two frames of work, then idle again
  }

  void Awake() override;
  void Update() override;
};
