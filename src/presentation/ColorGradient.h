#pragma once
// Colour keys along 0..1, blended linearly between keys and held flat
// outside them.
#include <vector>

#include "platform/Math.h"

class ColorGradient {
 public:
  struct Key {
    float Time = 0;
    eng::Color Value;
  };

  ColorGradient() = default;  // opaque black at 0 to opaque white at 1
  explicit ColorGradient(std::vector<Key> keys);
  eng::Color Evaluate(float t) const;

 private:
  std::vector<Key> keys_{{0, eng::Color::Black()}, {1, eng::Color::White()}};
};
