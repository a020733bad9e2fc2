#pragma once
// What the window draws for one frame, built from the scene in drawing order.
// Quads carry canvas-space corners (rotation and scale applied), texture
// coordinates within their sprite and a colour; texts carry their box.
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/Sprite.h"
#include "platform/Text.h"

namespace eng {

struct DrawQuad {
  const Sprite* Tex = nullptr;  // null: a solid colour quad
  Vec2 Corners[4];              // bottom-left, bottom-right, top-right, top-left
  Vec2 Uv[4];                   // 0..1 within the sprite; v = 0 at the top
  Color Tint;
};

struct DrawText {
  const Text* Source = nullptr;
  Vec2 Corners[4];   // the label's box in canvas space
  float Scale = 1;   // canvas units per label unit (node scale)
  Color Tint;        // colour with the hierarchy alpha applied
};

struct DrawItem {
  enum class Kind { Quad, Text, PushClip, PopClip } Type = Kind::Quad;
  DrawQuad Quad;
  DrawText Label;
  Rect Clip;  // canvas space, for PushClip
};

using DrawList = std::vector<DrawItem>;

class IRenderer {
 public:
  virtual ~IRenderer() = default;
  virtual void Render(const DrawList& list) = 0;
};

}  // namespace eng
