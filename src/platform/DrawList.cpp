#include "platform/DrawList.h"

#include <algorithm>

namespace eng {

void ContrastInk(Color colour, Color* ink, Color* ring) {
  const float hi = std::max({colour.r, colour.g, colour.b});
  const float lo = std::min({colour.r, colour.g, colour.b});
  const float light = 0.2126f * colour.r + 0.7152f * colour.g + 0.0722f * colour.b;
  const bool meaning = hi - lo > 0.35f;
  const bool dark = light < 0.5f;
  *ink = meaning ? Color{colour.r, colour.g, colour.b, 1} : dark ? Color{0, 0, 0, 1} : Color{1, 1, 1, 1};
  *ring = dark ? Color{1, 1, 1, 1} : Color{0, 0, 0, 1};
}

Vec2 FitLabel(const Text& text, float size_scale, Vec2 box, Vec2 rendered) {
  if (rendered.x <= 0 || rendered.y <= 0) return rendered;
  float k = 1;
  if (text.ShrinkToFit && !text.Wrap && rendered.x > box.x) k = box.x / rendered.x;
  if (size_scale > 1) {
    // What the larger type would add beyond the box is taken back, down to the
    // label's own size: a line's width, a wrapped text's height.
    float fit = text.Wrap ? box.y / rendered.y : box.x / rendered.x;
    k = std::min(k, std::max(fit, 1 / size_scale));
  }
  return {rendered.x * k, rendered.y * k};
}

}  // namespace eng
