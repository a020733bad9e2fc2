#pragma once
// Bends a text line: every vertex is raised by the curve at its distance from
// the rect's left edge, times the multiplier. The curve's last key follows the
// rect's width, so a curve authored over the width keeps fitting it.
#include "platform/Mesh.h"
#include "presentation/AnimationCurve.h"

class CircleText : public eng::MeshEffect {
 public:
  AnimationCurve curveForText = AnimationCurve::Linear(0, 0, 1, 10);  // units up at a distance in units
  float curveMultiplier = 1;
  int Columns = 48;  // the line is cut into this many strips to bend smoothly

  void OnEnable() override;
  void ModifyMesh(eng::Mesh& mesh, const eng::Rect& rect) const override;
  int TextColumns() const override { return Columns; }

 private:
  void FitCurveToWidth(float width) const;
  // The curve's fit to the width is kept as the rect changes size while drawing.
  mutable AnimationCurve fitted_;
  mutable float fitted_width_ = -1;
};
