#pragma once
// The canvas a screen of a given pixel size gets. Layouts are made for a
// 720 x 1280 portrait reference and a 1280 x 720 landscape one; the canvas is
// the smallest rectangle of the screen's aspect that holds the reference, so
// nothing is boxed: a tall phone gets a taller canvas, a square window a
// wider one. Only aspects beyond the supported range keep bars.
#include "platform/Math.h"

namespace eng {

class CanvasShape {
 public:
  static constexpr float PortraitWidth = 720;
  static constexpr float PortraitHeight = 1280;
  static constexpr float LandscapeWidth = 1280;
  static constexpr float LandscapeHeight = 720;
  // Width / height from which a screen counts as landscape (a little under 4:3).
  static constexpr float LandscapeFrom = 1.25f;
  // Aspects outside this range are clamped to it (bars show beyond).
  static constexpr float MinAspect = 0.4f;   // 9:22.5, taller than any phone
  static constexpr float MaxAspect = 2.4f;   // a little over 21:9

  // Canvas units for a screen of `width` x `height` pixels; the portrait
  // reference when either is not positive.
  static Vec2 For(int width, int height);
  static bool IsLandscape(Vec2 canvas) { return canvas.x > canvas.y; }
};

}  // namespace eng
