#include "platform/CanvasShape.h"

#include <algorithm>

namespace eng {

Vec2 CanvasShape::For(int width, int height) {
  if (width <= 0 || height <= 0) return {PortraitWidth, PortraitHeight};
  float aspect = std::clamp(static_cast<float>(width) / static_cast<float>(height), MinAspect, MaxAspect);
  bool landscape = aspect >= LandscapeFrom;
  float ref_w = landscape ? LandscapeWidth : PortraitWidth;
  float ref_h = landscape ? LandscapeHeight : PortraitHeight;
  // Narrower than the reference: keep its width and grow in height; wider: the other way round.
  if (aspect < ref_w / ref_h) return {ref_w, ref_w / aspect};
  return {ref_h * aspect, ref_h};
}

}  // namespace eng
