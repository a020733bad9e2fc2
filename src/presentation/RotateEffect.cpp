/*
 * Adds Speed times the unscaled frame time to the z angle while enabled.
 */
#include "presentation/RotateEffect.h"

#include "platform/Time.h"

void RotateEffect::Update() {
  if (!IsEnable) return;
  eng::Node* n = GetNode();
  eng::Vec3 e = n->LocalEuler();
  e.z += Speed * eng::Time::UnscaledDeltaTime();
  n->SetLocalEuler(e);
}
