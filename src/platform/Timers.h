#pragma once
// One-shot timers on scaled (default) or real time, or after a number of
// frames. A timer bound to a node is dropped, uncalled, when the node dies.
#include <cstdint>
#include <functional>

#include "platform/Node.h"

namespace eng {

class Timers {
 public:
  static uint64_t After(float seconds, std::function<void()> fn, bool realtime = false, Node* bind = nullptr);
  static uint64_t AfterFrames(int frames, std::function<void()> fn, Node* bind = nullptr);
  static bool Cancel(uint64_t id);
  static bool Pending(uint64_t id);
  static size_t Count();
  // Any timer still to fire that is bound to a node in `root`'s subtree.
  static bool AnyUnder(const Node* root);
  // Seconds until the next scaled / real timer fires, or a negative value when none.
  static double NextDue();

  static void Step(float scaled_dt, float real_dt);
  static void Reset();
};

}  // namespace eng
