#pragma once
// A scale pop when created and on StartEffect(), on real time.
#include "platform/Ease.h"
#include "platform/Node.h"

class ScaleEffect : public eng::Component {
 public:
  float InitScale = 0;
  float TargetScale = 1;
  float StayTime = 0.5f;  // seconds
  eng::Ease UseEase = eng::Ease::OutBack;

  void StartEffect();
  void Awake() override;
};
