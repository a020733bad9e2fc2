/*
 * Measures the screen independently of its orientation and runs callbacks after a real-time wait.
 */
#include "core/GameHelper.h"

#include <algorithm>

#include "platform/Device.h"
#include "platform/Services.h"
#include "platform/Timers.h"

float GameHelper::GetScreenRatio() {
  float w = 720, h = 1280;
  if (eng::Device* d = eng::Services::GetDevice()) {
    w = static_cast<float>(d->ScreenWidth());
    h = static_cast<float>(d->ScreenHeight());
  }
  float lo = std::min(w, h), hi = std::max(w, h);
  // The 720 by 1280 default gives 1.78, not a long screen; 1080 by 2340 gives 2.17, a long one.
  return lo > 0 ? hi / lo : 1.0f;
}

bool GameHelper::CheckLongScreen() { return GetScreenRatio() > 1.9f; }

void GameHelper::WaitForRealSeconds(float seconds, std::function<void()> done, eng::Node* bind) {
  if (seconds <= 0) {
    if (done) done();
    return;
  }
  eng::Timers::After(seconds, std::move(done), true, bind);
}
