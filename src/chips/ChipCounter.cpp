#include "chips/ChipCounter.h"

int64_t ChipCounter::Next(int64_t shown, int64_t target) {
  int64_t d = target - shown;
  if (d == 0) return shown;
  if (d > 9 || d < -9) return shown + d / 5;  // integer division rounds toward zero
  return shown + (d > 0 ? 1 : -1);
}
