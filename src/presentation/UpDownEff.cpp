/*
 * Intial sets the centre, speed and range; Update then moves y in the current direction until it
 * finds the limit reached, and spends that frame turning round.
 */
#include "presentation/UpDownEff.h"

#include "platform/Access.h"
#include "platform/Time.h"

void UpDownEff::Intial(eng::Vec2 start_position, float y_speed, float y_shift_set, float y_shift, int32_t dir) {
  startPosition = start_position;
  ySpeed = y_speed;
  yShiftSet = y_shift_set;
  direction = (dir == -1 || dir == 1) ? dir : 1;
  eng::Vec3 p = GetNode()->LocalPosition();
  GetNode()->SetLocalPosition({p.x, start_position.y + y_shift, p.z});
}

void UpDownEff::Update() {
  if (eng::Access::ReducedMotion()) return;  // no bob
  eng::Node* n = GetNode();
  eng::Vec3 p = n->LocalPosition();
  float move = ySpeed * eng::Time::DeltaTime();
  if (direction == 1) {
    // The limit is tested before the move, so y can pass it by less than one step.
    if (p.y < startPosition.y + yShiftSet)
      p.y += move;
    else
      direction = -1;
  } else {
    if (p.y > startPosition.y - yShiftSet)
      p.y -= move;
    else
      direction = 1;
  }
  n->SetLocalPosition(p);
}
