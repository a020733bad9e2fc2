/*
 * Once the delay has run out, each update raises the image's alpha while state is 1 and lowers it
 * while state is -1, turning at MaxScale and MinScale.
 */
#include "presentation/ColorAEff.h"

#include "platform/Image.h"
#include "platform/Time.h"

void ColorAEff::Awake() {
  if (!TargetImage) TargetImage = GetNode()->GetComponent<eng::Image>();
}

void ColorAEff::Init(float max_scale, float min_scale, float speed_scale, bool enable) {
  MaxScale = max_scale;
  MinScale = min_scale;
  ScaleSpeed = speed_scale;
  SetEnabled(enable);
}

void ColorAEff::Update() {
  if (!TargetImage) return;
  float dt = eng::Time::DeltaTime();
  if (delay > 0) {
    delay -= dt;
    return;
  }
  float a = TargetImage->GetColor().a;
  float amount = ScaleSpeed * dt / 255.0f;  // the speed is in 1/255 alpha steps per second
  // Limits are tested before the step, so the requested alpha can pass one by up to a step, and
  // the turning frame leaves it unchanged.
  if (state == 1) {
    if (a < MaxScale)
      TargetImage->SetAlpha(a + amount);
    else
      state = -1;
  } else if (state == -1) {
    if (a > MinScale)
      TargetImage->SetAlpha(a - amount);
    else
      state = 1;
  }
}
