#pragma once
// Multiplies the widget's vertex colours by a bottom-to-top colour ramp, a
// left-to-right one, or both.
#include <cstdint>

#include "platform/Mesh.h"

class GradientColor : public eng::MeshEffect {
 public:
  enum class Direction : int32_t { Vertical = 0, Horizontal = 1, Both = 2 };

  Direction direction = Direction::Vertical;
  eng::Color colorTop = eng::Color::White();
  eng::Color colorBottom = eng::Color::White();
  eng::Color colorLeft = eng::Color::White();
  eng::Color colorRight = eng::Color::White();

  void ModifyMesh(eng::Mesh& mesh, const eng::Rect& rect) const override;
  bool Colours() const override { return true; }
};
