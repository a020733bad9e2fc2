#pragma once
// The widget breathes between MinScale and MaxScale on game time.
#include <cstdint>

#include "platform/Node.h"

class ScaleEff : public eng::Component {
 public:
  bool IsEnable = false;
  float MaxScale = 1.05f;
  float MinScale = 0.9f;
  float ScaleSpeed = 0.2f;  // scale per second
  float delay = 0;          // seconds before it starts
  int32_t state = 1;        // 1 growing, -1 shrinking

  void Init(float max_scale, float min_scale, float speed_scale, bool enable);

  bool WantsUpdate() const override { return true; }
  void Update() override;
};
