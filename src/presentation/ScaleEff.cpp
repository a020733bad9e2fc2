/*
 * State 1 grows x and y and state -1 shrinks them; a frame that finds x at or past its bound only
 * flips the state.
 */
#include "presentation/ScaleEff.h"

#include "platform/Access.h"
#include "platform/Time.h"

void ScaleEff::Init(float max_scale, float min_scale, float speed_scale, bool enable) {
  MaxScale = max_scale;
  MinScale = min_scale;
  ScaleSpeed = speed_scale;
  IsEnable = enable;
}

void ScaleEff::Update() {
  if (!IsEnable || eng::Access::ReducedMotion()) return;  // no pulse
  float dt = eng::Time::DeltaTime();
  if (delay > 0) {
    delay -= dt;
    return;
  }
  eng::Node* n = GetNode();
  eng::Vec3 s = n->LocalScale();
  // At 0.2 per second, a 0.05 s frame moves the scale by 0.01, so a bound can be passed by up to
  // one step.
  float amount = ScaleSpeed * dt;
  if (state == 1) {
    if (s.x < MaxScale)
      n->SetLocalScale({s.x + amount, s.y + amount, 0});
    else
      state = -1;
  } else if (state == -1) {
    if (s.x > MinScale)
      n->SetLocalScale({s.x - amount, s.y - amount, 0});
    else
      state = 1;
  }
}
