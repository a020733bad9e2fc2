#pragma once
// The alpha of an image pulses between MinScale and MaxScale on game time.
// ScaleSpeed is in 1/255 alpha steps per second.
#include <cstdint>

#include "platform/Node.h"

namespace eng {
class Image;
}

class ColorAEff : public eng::Component {
 public:
  eng::Image* TargetImage = nullptr;  // the widget's image when not set
  float MaxScale = 1.05f;
  float MinScale = 0.9f;
  float ScaleSpeed = 0.2f;
  float delay = 0;
  int32_t state = 1;

  void Init(float max_scale, float min_scale, float speed_scale, bool enable);

  void Awake() override;
  bool WantsUpdate() const override { return true; }
  void Update() override;
};
