#pragma once
// Screen class against the 720 x 1280 reference.
#include <cstdint>

enum class SizeType : int32_t {
  None = 0,        // the reference aspect
  CalcWidth = 1,   // wider than the reference
  CalcHeight = 2,  // narrower, that is taller
};
