/*
 * Moves one node along a curve, a step per Update. Fly stores the curve and what happens on
 * arrival, and EffectStart rewinds the times and sets IsEffect, without which Update does nothing.
 * Update first uses up the waits, then adds to the flown time and calls Arrive once the duration
 * is reached.
 */
#include "chips/ParticleChip.h"

#include "platform/Access.h"
#include "platform/Time.h"

eng::Vec3 ParticleChip::Bezier(eng::Vec3 start, eng::Vec3 middle, eng::Vec3 end, float t) {
  // At t = 0.5 the weights are 0.25, 0.5 and 0.25, so the middle point pulls the curve without
  // lying on it.
  float u = 1 - t;
  return {u * u * start.x + 2 * t * u * middle.x + t * t * end.x,
          u * u * start.y + 2 * t * u * middle.y + t * t * end.y, 0};
}

void ParticleChip::EffectStart() {
  BezierDelay = 0;
  BezierTime1 = 0;
  CurPosition = StartPosition;
  lastTime = eng::Time::RealtimeSinceStartup();
  IsEffect = true;
}

void ParticleChip::Fly(eng::Vec3 start, eng::Vec3 middle, eng::Vec3 end, float delay, bool local_move,
                       bool end_destroy, bool end_active) {
  StartPosition = start;
  B1Position1 = middle;
  EndPosition = end;
  Delay = delay;
  LocalMove = local_move;
  EffectEndDestroy = end_destroy;
  EffectEndActive = end_active;
  EffectStart();
}

void ParticleChip::Update() {
  if (!IsEffect) return;
  double now = eng::Time::RealtimeSinceStartup();
  // Real time, at the pace of the table the chip flies over.
  auto dt = static_cast<float>(now - lastTime) * GetNode()->Pace();
  lastTime = now;
  if (Delay > 0) {
    // The step that ends the wait does not move the chip; any overshoot is dropped.
    Delay -= dt;
    return;
  }
  if (BezierDelay > 0) {
    BezierDelay -= dt;
    if (BezierDelay <= 0) {
      StartPosition = CurPosition;
      BezierTime1 = 0;
    }
    return;
  }
  // Reduced motion: no flight, the chip is where it lands.
  if (eng::Access::ReducedMotion()) BezierTime1 = BezierTime1Set;
  if (BezierTime1 < BezierTime1Set) {
    BezierTime1 += dt;
    float t = BezierTime1Set > 0 ? BezierTime1 / BezierTime1Set : 1.0f;
    // The last step can overshoot: 0.52 s of a 0.5 s flight would give 1.04.
    if (t > 1) t = 1;
    CurPosition = Bezier(StartPosition, B1Position1, EndPosition, t);
    Place(CurPosition);
  }
  if (BezierTime1 >= BezierTime1Set) Arrive();
}

void ParticleChip::Place(eng::Vec3 p) {
  eng::Node* n = GetNode();
  if (LocalMove)
    n->SetLocalPosition(p);
  else
    n->SetPosition(p);
}

void ParticleChip::Arrive() {
  IsEffect = false;
  eng::Node* n = GetNode();
  n->SetActive(EffectEndActive);
  CurPosition = EndPosition;
  Place(EndPosition);
  if (EffectEndDestroy) n->Destroy();
}
