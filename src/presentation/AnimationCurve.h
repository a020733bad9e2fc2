#pragma once
// A curve of keys (time, value) with tangents, evaluated as cubic Hermite
// segments and held flat outside its keys. Layouts give keys as [time, value]
// or [time, value, in tangent, out tangent]. Linear and smooth curves work out
// their tangents from the keys again whenever a key moves.
#include <cstddef>
#include <utility>
#include <vector>

class AnimationCurve {
 public:
  struct Key {
    float Time = 0;
    float Value = 0;
    float InTangent = 0;   // value units per time unit
    float OutTangent = 0;
  };

  enum class Tangents { Given, Linear, Smooth };

  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Key> keys, Tangents mode = Tangents::Given);
  // A straight line between two keys.
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  // Keys through the points with tangents from their neighbours (smooth).
  static AnimationCurve Smooth(const std::vector<std::pair<float, float>>& points);

  float Evaluate(float time) const;
  const std::vector<Key>& Keys() const { return keys_; }
  // Moves the key at `index` to `time`, keeping its value; keys stay sorted.
  void MoveKeyTime(std::size_t index, float time);

 private:
  void Prepare();  // sorts and, unless given, works out the tangents
  std::vector<Key> keys_;  // sorted by time
  Tangents mode_ = Tangents::Given;
};
