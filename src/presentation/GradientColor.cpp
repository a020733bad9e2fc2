/*
 * Places each vertex within the mesh bounds, mixes one colour per axis and multiplies the vertex
 * colour by those that direction selects.
 */
#include "presentation/GradientColor.h"

#include <algorithm>

namespace {
eng::Color Mix(eng::Color a, eng::Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// 0 at the low end; a flat extent counts as the low end.
float Along(float v, float lo, float span) { return span > 0 ? std::clamp((v - lo) / span, 0.0f, 1.0f) : 0.0f; }
}  // namespace

void GradientColor::ModifyMesh(eng::Mesh& mesh, const eng::Rect&) const {
  if (mesh.empty()) return;
  eng::Rect b = eng::MeshBounds(mesh);
  for (eng::MeshVertex& v : mesh) {
    eng::Color vertical = Mix(colorBottom, colorTop, Along(v.Pos.y, b.y, b.h));
    eng::Color horizontal = Mix(colorLeft, colorRight, Along(v.Pos.x, b.x, b.w));
    eng::Color c = v.Col;
    // Each test rules out only the opposite direction, so Both passes the two of them and gets the
    // product of both ramps.
    if (direction != Direction::Horizontal) c = c * vertical;
    if (direction != Direction::Vertical) c = c * horizontal;
    v.Col = eng::QuantizeColor(c);
  }
}
