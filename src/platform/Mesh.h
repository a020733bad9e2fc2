#pragma once
// Per-vertex geometry of an image or a text line, for effects that bend it or
// colour it vertex by vertex. A mesh is a triangle list in the node's local
// coordinates (origin at the pivot, y up); quads are written as six vertices:
// top left, top right, bottom right, bottom right, bottom left, top left.
#include <vector>

#include "platform/Math.h"
#include "platform/Node.h"

namespace eng {

struct MeshVertex {
  Vec2 Pos;    // node-local units
  Vec2 Uv;     // 0..1 within the sprite or the rendered text; v = 0 at the top
  Color Col;   // the graphic's own colour; hierarchy alpha is applied after the effects
};

using Mesh = std::vector<MeshVertex>;

// A component that changes the geometry of the node's image or text each time
// it is built. Effects on one node run in the order they were added.
class MeshEffect : public Component {
 public:
  MeshEffect() : Component(Role::MeshEffect) {}
  // `rect` is the node's local rect, the frame the geometry is built in.
  virtual void ModifyMesh(Mesh& mesh, const Rect& rect) const = 0;
  // A text line is cut into this many columns before the effects run, so an
  // effect that moves vertices can bend it; 1 keeps one quad per line.
  virtual int TextColumns() const { return 1; }
  // The effect colours the graphic (a gradient) rather than shaping it; high
  // contrast leaves such effects off labels.
  virtual bool Colours() const { return false; }
};

// Appends the quad [x0, x1] x [y0, y1] with texture rect [u0, u1] x [v0, v1].
void AppendQuad(Mesh& mesh, float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
                Color color);

// Live mesh effects on `node`, in order; empty when it has none.
std::vector<const MeshEffect*> MeshEffectsOf(const Node& node);

// Runs the effects over `mesh`.
void ApplyMeshEffects(const std::vector<const MeshEffect*>& effects, Mesh& mesh, const Rect& rect);

// The mesh of a rendered text line placed at `placed` (node-local), cut into
// the largest column count any of the effects asks for, then modified by them.
Mesh BuildTextMesh(const std::vector<const MeshEffect*>& effects, const Rect& rect, const Rect& placed, Color color);

// The smallest rect holding every vertex; empty at the origin for no vertices.
Rect MeshBounds(const Mesh& mesh);

// A colour as the 8-bit channels a vertex stores: clamped to 0..1 and rounded
// to the nearest 1/255.
Color QuantizeColor(Color c);

}  // namespace eng
