#pragma once
// A colour gradient laid over the widget's vertices along x or y, replacing,
// adding to or multiplying their colour.
#include <cstdint>

#include "platform/Mesh.h"
#include "presentation/ColorGradient.h"

class EffectColor : public eng::MeshEffect {
 public:
  enum class Type : int32_t { Horizontal = 0, Vertical = 1 };
  enum class Blend : int32_t { Override = 0, Add = 1, Multiply = 2 };

  Type GradientType = Type::Horizontal;
  Blend BlendMode = Blend::Multiply;
  float Offset = 0;               // shifts the gradient against the widget, in 0..1 of its extent
  ColorGradient EffectGradient;   // black at 0 to white at 1

  void ModifyMesh(eng::Mesh& mesh, const eng::Rect& rect) const override;
  bool Colours() const override { return true; }
};
