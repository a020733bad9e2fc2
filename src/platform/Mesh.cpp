/*
 * Builds vertex lists for quads and text lines and passes them through a node's mesh effects. The
 * effects are gathered as raw pointers that the node still owns, and each one edits the mesh left
 * by the one before.
 */
#include "platform/Mesh.h"

#include <algorithm>
#include <cmath>

namespace eng {

void AppendQuad(Mesh& mesh, float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
                Color color) {
  // Positions are y up while v runs downward, so the top edge y1 pairs with v0.
  MeshVertex tl{{x0, y1}, {u0, v0}, color};
  MeshVertex tr{{x1, y1}, {u1, v0}, color};
  MeshVertex br{{x1, y0}, {u1, v1}, color};
  MeshVertex bl{{x0, y0}, {u0, v1}, color};
  mesh.insert(mesh.end(), {tl, tr, br, br, bl, tl});
}

std::vector<const MeshEffect*> MeshEffectsOf(const Node& node) {
  std::vector<const MeshEffect*> out;
  // The role tag stands in for a dynamic_cast, so only classes derived from MeshEffect may carry
  // it.
  for (const auto& c : node.Components())
    if (c->Enabled() && c->GetRole() == Component::Role::MeshEffect)
      out.push_back(static_cast<const MeshEffect*>(c.get()));
  return out;
}

void ApplyMeshEffects(const std::vector<const MeshEffect*>& effects, Mesh& mesh, const Rect& rect) {
  for (const MeshEffect* e : effects) e->ModifyMesh(mesh, rect);
}

Mesh BuildTextMesh(const std::vector<const MeshEffect*>& effects, const Rect& rect, const Rect& placed, Color color) {
  int columns = 1;
  for (const MeshEffect* e : effects) columns = std::max(columns, e->TextColumns());
  columns = std::min(columns, 256);
  Mesh mesh;
  mesh.reserve(static_cast<size_t>(columns) * 6);
  for (int i = 0; i < columns; ++i) {
    // With 4 columns, i = 1 covers fractions 0.25 to 0.5 of both the width and u; neighbours
    // derive their shared edge from the same fraction, so no gap opens.
    float f0 = static_cast<float>(i) / columns, f1 = static_cast<float>(i + 1) / columns;
    AppendQuad(mesh, placed.x + placed.w * f0, placed.y, placed.x + placed.w * f1, placed.y + placed.h, f0, 0, f1, 1,
               color);
  }
  ApplyMeshEffects(effects, mesh, rect);
  return mesh;
}

Rect MeshBounds(const Mesh& mesh) {
  if (mesh.empty()) return {};
  float x0 = mesh[0].Pos.x, x1 = x0, y0 = mesh[0].Pos.y, y1 = y0;
  for (const MeshVertex& v : mesh) {
    x0 = std::min(x0, v.Pos.x);
    x1 = std::max(x1, v.Pos.x);
    y0 = std::min(y0, v.Pos.y);
    y1 = std::max(y1, v.Pos.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

Color QuantizeColor(Color c) {
  auto q = [](float v) { return std::round(std::clamp(v, 0.0f, 1.0f) * 255.0f) / 255.0f; };
  return {q(c.r), q(c.g), q(c.b), q(c.a)};
}

}  // namespace eng
