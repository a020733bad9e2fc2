/*
 * Combines each vertex colour with the one widget colour by the chosen mode and writes it back
 * quantized.
 */
#include "presentation/BlendColor.h"

void BlendColor::ModifyMesh(eng::Mesh& mesh, const eng::Rect&) const {
  for (eng::MeshVertex& v : mesh) {
    eng::Color c = v.Col;
    switch (blendMode) {
      case Mode::Multiply: c = c * color; break;
      // Alpha is added too, and sums may pass 1 here, as 0.8 + 0.5 = 1.3.
      case Mode::Additive: c = {c.r + color.r, c.g + color.g, c.b + color.b, c.a + color.a}; break;
      case Mode::Subtractive: c = {c.r - color.r, c.g - color.g, c.b - color.b, c.a - color.a}; break;
      case Mode::Override: c = color; break;
    }
    v.Col = eng::QuantizeColor(c);
  }
}
