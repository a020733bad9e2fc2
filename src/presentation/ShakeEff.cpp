/*
 * Two states alternate: -1 draws the next wait into delay, and once that has run down, 0 starts
 * the turn and hands back to -1.
 */
#include "presentation/ShakeEff.h"

#include "platform/Random.h"
#include "platform/Access.h"
#include "platform/Time.h"
#include "platform/Tween.h"

void ShakeEff::Update() {
  if (eng::Access::ReducedMotion()) return;  // still
  if (delay > 0) {
    delay -= eng::Time::DeltaTime();
    return;
  }
  eng::Node* n = GetNode();
  if (state == -1) {
    state = 0;
    if (DelayMin == DelayMax)
      delay = EqualDelay;
    else
      delay = DelayMin + static_cast<float>(eng::Random::Value01()) * (DelayMax - DelayMin);
  } else if (state == 0) {
    n->SetLocalScale({ScaleIntial, ScaleIntial, ScaleIntial});
    if (IsRotate) {
      eng::Tweens::Rotate(n, {0, 0, TurnAngle}, TurnTime);
      // Delayed by the length of the first turn, so the way back starts at 0.2 s and ends at 0.4
      // s.
      eng::Tweens::Rotate(n, {0, 0, 0}, TurnTime).SetDelay(TurnTime);
    }
    state = -1;
    delay = 0;
  } else {
    state = -1;
    delay = 0;
  }
}
