/*
 * Keys are sorted once at construction; Evaluate then scans for the pair around t and blends the
 * four channels separately.
 */
#include "presentation/ColorGradient.h"

#include <algorithm>

ColorGradient::ColorGradient(std::vector<Key> keys) : keys_(std::move(keys)) {
  std::stable_sort(keys_.begin(), keys_.end(), [](const Key& a, const Key& b) { return a.Time < b.Time; });
}

eng::Color ColorGradient::Evaluate(float t) const {
  if (keys_.empty()) return eng::Color::White();
  if (!(t > keys_.front().Time)) return keys_.front().Value;  // also NaN
  if (t >= keys_.back().Time) return keys_.back().Value;
  for (size_t i = 1; i < keys_.size(); ++i) {
    const Key& a = keys_[i - 1];
    const Key& b = keys_[i];
    // The first key at or after t ends the search, so t lies between a and b. With the default
    // keys, 0.25 gives f = 0.25, a dark opaque grey.
    if (t > b.Time) continue;
    float span = b.Time - a.Time;
    float f = span > 0 ? (t - a.Time) / span : 1.0f;
    return {eng::Lerp(a.Value.r, b.Value.r, f), eng::Lerp(a.Value.g, b.Value.g, f), eng::Lerp(a.Value.b, b.Value.b, f),
            eng::Lerp(a.Value.a, b.Value.a, f)};
  }
  return keys_.back().Value;
}
