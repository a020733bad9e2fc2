#pragma once
// One colour blended into every vertex colour of the widget.
#include <cstdint>

#include "platform/Mesh.h"

class BlendColor : public eng::MeshEffect {
 public:
  enum class Mode : int32_t { Multiply = 0, Additive = 1, Subtractive = 2, Override = 3 };

  Mode blendMode = Mode::Multiply;
  eng::Color color = eng::Color::White();

  void ModifyMesh(eng::Mesh& mesh, const eng::Rect& rect) const override;
  bool Colours() const override { return true; }
};
