#pragma once
// A message widget that hides itself (or is destroyed, with isDestory) DeltaTime
// seconds of game time after each time it becomes visible; hiding it earlier
// cancels the pending call. The spelling of the names is the game's own.
#include <cstdint>

#include "platform/Node.h"

class AutoDestoryPanel : public eng::Component {
 public:
  float DeltaTime = 3;     // seconds of game time
  bool isDestory = false;  // destroy instead of hiding

  void OnEnable() override;
  void OnDisable() override;
  bool Pending() const { return timer_ != 0; }

 private:
  uint64_t timer_ = 0;
};
