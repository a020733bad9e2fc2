#pragma once
// Turns the widget about z at a steady speed, on real time.
#include "platform/Node.h"

class RotateEffect : public eng::Component {
 public:
  bool IsEnable = false;
  float Speed = 0;  // degrees per second

  bool WantsUpdate() const override { return true; }
  void Update() override;
};
