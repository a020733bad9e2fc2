#pragma once
// Where a shuffle gets its picks. The table, the simulator and the tests each
// supply their own, so the rules never own a global generator.
#include <cstdint>

namespace rules {

class RandomSource {
 public:
  virtual ~RandomSource() = default;
  // Uniform in [0, n); n >= 1.
  virtual uint32_t Below(uint32_t n) = 0;
  // Called once before the picks of every new shoe (a build or a wash), so a
  // source that seeds each shoe afresh can start the next one. Others ignore it.
  virtual void BeginShuffle() {}
};

}  // namespace rules
