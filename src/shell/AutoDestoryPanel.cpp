/*
 * Runs a one-shot timer while the widget is enabled, and cancels it on disable.
 */
#include "shell/AutoDestoryPanel.h"

#include "platform/Timers.h"

void AutoDestoryPanel::OnEnable() {
  if (timer_) eng::Timers::Cancel(timer_);
  timer_ = eng::Timers::After(
      DeltaTime,
      [this] {
        // Cleared first, so the OnDisable that follows hiding finds no timer to cancel.
        timer_ = 0;
        if (isDestory) {
          GetNode()->Destroy();
        } else {
          GetNode()->SetActive(false);
        }
      },
      false, GetNode());
}

void AutoDestoryPanel::OnDisable() {
  if (timer_) eng::Timers::Cancel(timer_);
  timer_ = 0;
}
