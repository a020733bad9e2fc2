#pragma once
// How the player wants the game shown: still motion, strong contrast, larger
// type. The settings set these; tweens, effects and the drawing of text and
// cards read them. A change bumps Revision() so laid-out text is laid out again.
#include <cstdint>

namespace eng {

class Access {
 public:
  static bool ReducedMotion() { return reduced_; }  // asked by every tween step: inline
  static void SetReducedMotion(bool on);
  static bool HighContrast();
  static void SetHighContrast(bool on);
  // Type size of labels: 1, or LargeTextScale for large text.
  static float TextScale();
  static void SetTextScale(float scale);
  static constexpr float LargeTextScale = 1.2f;
  static uint64_t Revision() { return revision_; }
  static void Reset();

 private:
  static void Changed();
  static inline bool reduced_ = false;
  static inline uint64_t revision_ = 1;
};

}  // namespace eng
