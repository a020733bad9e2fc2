/*
 * Tints each vertex with a gradient sampled at its relative position within the mesh's own bounds.
 */
#include "presentation/EffectColor.h"

#include <algorithm>

void EffectColor::ModifyMesh(eng::Mesh& mesh, const eng::Rect&) const {
  if (mesh.empty()) return;
  eng::Rect b = eng::MeshBounds(mesh);
  bool horizontal = GradientType == Type::Horizontal;
  float lo = horizontal ? b.x : b.y;
  float span = horizontal ? b.w : b.h;
  for (eng::MeshVertex& v : mesh) {
    // A widget with no extent along the axis takes the gradient's start.
    float t = (span > 0 ? ((horizontal ? v.Pos.x : v.Pos.y) - lo) / span : 0.0f) - Offset;
    // With Offset 0.25, t runs from -0.25 to 0.75 across the mesh, so Evaluate also receives
    // values outside 0..1.
    eng::Color g = EffectGradient.Evaluate(t);
    eng::Color c = v.Col;
    switch (BlendMode) {
      case Blend::Override: c = g; break;
      case Blend::Add: c = {c.r + g.r, c.g + g.g, c.b + g.b, c.a + g.a}; break;
      case Blend::Multiply: c = c * g; break;
    }
    v.Col = eng::QuantizeColor(c);
  }
}
