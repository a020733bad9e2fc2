/*
 * Nudges the scale on one update, restores it on the next, then switches its own updates off.
 */
#include "presentation/ScaleSpecial.h"

namespace {
constexpr float kNudge = 1.01f;
}

void ScaleSpecial::Awake() { localScale = GetNode()->LocalScale(); }

void ScaleSpecial::Update() {
  if (updateCount == 0) {
    GetNode()->SetLocalScale(localScale * kNudge);
    updateCount = 1;
  } else if (updateCount == 1) {
    GetNode()->SetLocalScale(localScale);
    updateCount = 2;
    SetUpdating(false);
  }
}
