/*
 * The keyed constructor and MoveKeyTime both go through Prepare, which sorts the keys and, for
 * linear and smooth curves, derives the tangents. Evaluate relies on that order to find the two
 * keys around a time by binary search.
 */
#include "presentation/AnimationCurve.h"

#include <algorithm>

AnimationCurve::AnimationCurve(std::vector<Key> keys, Tangents mode) : keys_(std::move(keys)), mode_(mode) {
  Prepare();
}

void AnimationCurve::Prepare() {
  std::stable_sort(keys_.begin(), keys_.end(), [](const Key& a, const Key& b) { return a.Time < b.Time; });
  if (mode_ == Tangents::Given) return;
  auto slope = [&](size_t a, size_t b) {
    float dt = keys_[b].Time - keys_[a].Time;
    // Keys at the same time would divide by zero; they get a flat tangent.
    return dt != 0 ? (keys_[b].Value - keys_[a].Value) / dt : 0.0f;
  };
  size_t n = keys_.size();
  for (size_t i = 0; i < n; ++i) {
    size_t prev = i > 0 ? i - 1 : i, next = i + 1 < n ? i + 1 : i;
    if (mode_ == Tangents::Linear) {
      keys_[i].InTangent = i > 0 ? slope(prev, i) : (n > 1 ? slope(i, next) : 0.0f);
      keys_[i].OutTangent = i + 1 < n ? slope(i, next) : keys_[i].InTangent;
    } else {
      // The slope runs between the neighbours, or to the only one at an end. Points (0,0), (1,10),
      // (2,10) get tangents 10, 5 and 0.
      keys_[i].InTangent = keys_[i].OutTangent = slope(prev, next);
    }
  }
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}}, Tangents::Linear);
}

AnimationCurve AnimationCurve::Smooth(const std::vector<std::pair<float, float>>& points) {
  std::vector<Key> keys;
  for (const auto& [t, v] : points) keys.push_back({t, v, 0, 0});
  return AnimationCurve(std::move(keys), Tangents::Smooth);
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0;
  if (time <= keys_.front().Time) return keys_.front().Value;
  if (time >= keys_.back().Time) return keys_.back().Value;
  // The returns above leave only times strictly between the first and last key, so hi is never the
  // first key or the end.
  auto hi = std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Key& k) { return t < k.Time; });
  const Key& b = *hi;
  const Key& a = *(hi - 1);
  float dt = b.Time - a.Time;
  if (dt <= 0) return b.Value;
  float s = (time - a.Time) / dt;
  float s2 = s * s, s3 = s2 * s;
  float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
  // Tangents are per time unit, hence the factor dt.
  return h00 * a.Value + h10 * dt * a.OutTangent + h01 * b.Value + h11 * dt * b.InTangent;
}

void AnimationCurve::MoveKeyTime(std::size_t index, float time) {
  if (index >= keys_.size()) return;
  keys_[index].Time = time;
  // Sorting may give the moved key another index.
  Prepare();
}
