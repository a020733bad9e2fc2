#pragma once
// A scale pop each time the widget becomes visible, on real time.
#include "platform/Ease.h"
#include "platform/Node.h"

class AutoScaleEffect : public eng::Component {
 public:
  float InitScale = 0;
  float TargetScale = 1;
  float StayTime = 0.5f;  // seconds
  eng::Ease UseEase = eng::Ease::OutBack;

  void OnEnable() override;
};
