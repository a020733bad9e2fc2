#pragma once
// The per-frame counting rule of the balance displays: the shown value moves a
// fifth of the way (rounded toward zero) while more than 9 away, then by one.
#include <cstdint>

class ChipCounter {
 public:
  // The value to show this frame, going from `shown` toward `target`.
  static int64_t Next(int64_t shown, int64_t target);
};
