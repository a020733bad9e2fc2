#pragma once
// What the window draws for one frame, built from the scene in drawing order.
// Quads carry canvas-space corners (rotation and scale applied), texture
// coordinates within their sprite and a colour; texts carry their box.
// Graphics with mesh effects come as meshes with a colour per vertex.
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/Mesh.h"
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
  // Mesh effects of the label's node; the renderer builds the line's mesh
  // from where it places the text (node-local, mapped by ToCanvas).
  std::vector<const MeshEffect*> Effects;
  Rect LocalBox;     // the node's local rect
  Affine ToCanvas;   // node-local to canvas
  float Alpha = 1;   // hierarchy alpha, applied after the effects
  float SizeScale = 1;  // type size factor (large text); the label still fits its box
  Color Ring{0, 0, 0, 0};  // high contrast: a ring of this colour round the glyphs, in place of the shadow
};

// High contrast: the ink of a label, opaque, and the colour of its ring. Grey
// and pale colours become white or black by their lightness; a colour that
// carries meaning (a saturated red, green or gold) keeps its hue.
void ContrastInk(Color colour, Color* ink, Color* ring);

// Where a label's text goes in its box: the size of the text (canvas units,
// rendered at `size_scale` times the label's type size) after fitting. Single
// lines that may shrink do; large text that would outgrow its box shrinks back
// into it, never below the label's own type size.
Vec2 FitLabel(const Text& text, float size_scale, Vec2 box, Vec2 rendered);

// A triangle list in canvas space; each vertex carries its own colour.
struct DrawMesh {
  const Sprite* Tex = nullptr;  // null: solid colour
  Mesh Vertices;                // hierarchy alpha already applied
};

struct DrawItem {
  enum class Kind { Quad, Text, PushClip, PopClip, Mesh } Type = Kind::Quad;
  DrawQuad Quad;
  DrawText Label;
  DrawMesh Geometry;
  Rect Clip;  // canvas space, for PushClip
};

using DrawList = std::vector<DrawItem>;

class IRenderer {
 public:
  virtual ~IRenderer() = default;
  virtual void Render(const DrawList& list) = 0;
};

}  // namespace eng
