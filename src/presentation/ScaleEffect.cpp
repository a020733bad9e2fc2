/*
 * Restarts a realtime scale tween from InitScale to TargetScale.
 */
#include "presentation/ScaleEffect.h"

#include "platform/Tween.h"

void ScaleEffect::Awake() { StartEffect(); }

void ScaleEffect::StartEffect() {
  eng::Node* n = GetNode();
  // An earlier tween would otherwise keep writing over the scale set next.
  eng::Tweens::KillAll(n, false);
  n->SetLocalScale({InitScale, InitScale, InitScale});
  eng::Tweens::Scale(n, {TargetScale, TargetScale, TargetScale}, StayTime).SetEase(UseEase).SetRealtime();
}
