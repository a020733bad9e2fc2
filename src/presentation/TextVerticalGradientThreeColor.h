#pragma once
// A text whose glyphs run from one colour at the top through a second at
// their middle to a third at the bottom: each glyph quad is cut at half height
// into two quads.
#include "platform/Mesh.h"

class TextVerticalGradientThreeColor : public eng::MeshEffect {
 public:
  eng::Color colorTop = eng::Color::White();
  eng::Color colorCenter = eng::Color::White();
  eng::Color colorBottom = eng::Color::White();
  bool MultiplyTextColor = false;  // multiply with the text's own colour (8-bit, product / 256)

  void ModifyMesh(eng::Mesh& mesh, const eng::Rect& rect) const override;
  bool Colours() const override { return true; }
};
