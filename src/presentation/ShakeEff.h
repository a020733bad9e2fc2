#pragma once
// A periodic wobble: a quick turn to -20 degrees and back every DelayMin to
// DelayMax seconds of game time (3 s when the two are equal).
#include <cstdint>

#include "platform/Node.h"

class ShakeEff : public eng::Component {
 public:
  static constexpr float EqualDelay = 3.0f;   // seconds between wobbles when DelayMin == DelayMax
  static constexpr float TurnTime = 0.2f;     // seconds of each half of the wobble
  static constexpr float TurnAngle = -20.0f;  // degrees about z

  float DelayMin = 4;  // seconds
  float DelayMax = 6;
  float ScaleIntial = 1;  // spelling is the game's fixed name
  bool IsRotate = true;
  int32_t state = -1;  // -1 waiting, 0 wobble
  float delay = 0;

  bool WantsUpdate() const override { return true; }
  void Update() override;
};
