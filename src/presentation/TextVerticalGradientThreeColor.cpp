#include "presentation/TextVerticalGradientThreeColor.h"

#include <algorithm>
#include <cmath>

namespace {
int Byte(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Channel by channel on 8-bit values, the product divided by 256 and rounded down.
eng::Color Multiply8(eng::Color a, eng::Color b) {
  auto ch = [](float x, float y) { return static_cast<float>(Byte(x) * Byte(y) / 256) / 255.0f; };
  return {ch(a.r, b.r), ch(a.g, b.g), ch(a.b, b.b), ch(a.a, b.a)};
}

eng::Color Average(eng::Color a, eng::Color b) {
  return {(a.r + b.r) / 2, (a.g + b.g) / 2, (a.b + b.b) / 2, (a.a + b.a) / 2};
}

eng::MeshVertex Halfway(const eng::MeshVertex& a, const eng::MeshVertex& b) {
  return {(a.Pos + b.Pos) * 0.5f, (a.Uv + b.Uv) * 0.5f, Average(a.Col, b.Col)};
}
}  // namespace

void TextVerticalGradientThreeColor::ModifyMesh(eng::Mesh& mesh, const eng::Rect&) const {
  auto paint = [&](eng::MeshVertex& v, eng::Color c) {
    v.Col = eng::QuantizeColor(MultiplyTextColor ? Multiply8(c, v.Col) : c);
  };
  eng::Mesh out;
  out.reserve(mesh.size() * 2);
  size_t glyphs = mesh.size() / 6;
  for (size_t g = 0; g < glyphs; ++g) {
    // Six vertices per glyph: top left, top right, bottom right, bottom right, bottom left, top left.
    eng::MeshVertex tl = mesh[g * 6], tr = mesh[g * 6 + 1], br = mesh[g * 6 + 2], bl = mesh[g * 6 + 4];
    eng::MeshVertex ml = Halfway(tl, bl), mr = Halfway(tr, br);
    paint(tl, colorTop);
    paint(tr, colorTop);
    paint(ml, colorCenter);
    paint(mr, colorCenter);
    paint(br, colorBottom);
    paint(bl, colorBottom);
    out.insert(out.end(), {tl, tr, mr, mr, ml, tl, ml, mr, br, br, bl, ml});
  }
  // A stream that is not whole glyphs keeps its remainder as it was.
  out.insert(out.end(), mesh.begin() + static_cast<std::ptrdiff_t>(glyphs * 6), mesh.end());
  mesh = std::move(out);
}
