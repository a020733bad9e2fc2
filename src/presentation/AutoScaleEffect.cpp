/*
 * Each enable ends the node's running tweens first, so an earlier pop cannot fight the new one,
 * then restarts from InitScale.
 */
#include "presentation/AutoScaleEffect.h"

#include "platform/Tween.h"

void AutoScaleEffect::OnEnable() {
  eng::Node* n = GetNode();
  eng::Tweens::KillAll(n, false);
  n->SetLocalScale({InitScale, InitScale, InitScale});
  eng::Tweens::Scale(n, {TargetScale, TargetScale, TargetScale}, StayTime).SetEase(UseEase).SetRealtime();
}
