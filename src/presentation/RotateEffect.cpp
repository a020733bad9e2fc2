/*
 * Each frame adds Speed times the unscaled frame time to the node's z angle; x and y stay.
 */
#include "presentation/RotateEffect.h"

#include "platform/Access.h"
#include "platform/Time.h"

void RotateEffect::Update() {
  if (!IsEnable || eng::Access::ReducedMotion()) return;  // no spin
  eng::Node* n = GetNode();
  eng::Vec3 e = n->LocalEuler();
  e.z += Speed * eng::Time::UnscaledDeltaTime();
  n->SetLocalEuler(e);
}
