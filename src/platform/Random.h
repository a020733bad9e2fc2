#pragma once
// The process-wide uniform integer source. `--seed N` makes shuffles repeat.
#include <cstdint>
#include <string>

namespace eng {

class Random {
 public:
  // Uniform in [min_inclusive, max_exclusive); returns min when the range is empty.
  static int Range(int min_inclusive, int max_exclusive);
  static double Value01();  // uniform in [0, 1)
  static void Seed(uint64_t seed);
  static void SeedFromEntropy();
  // 36-character hyphenated lower-case random (version 4) GUID.
  static std::string NewGuid();
};

}  // namespace eng
