/*
 * Vertices are lifted by a copy of the curve whose last key sits at the rect's width; it is
 * refitted when that width changes.
 */
#include "presentation/CircleText.h"

void CircleText::OnEnable() {
  if (eng::Node* n = GetNode()) FitCurveToWidth(n->Size().x);
}

void CircleText::FitCurveToWidth(float width) const {
  // Begins from the authored curve each time, so earlier fits leave no trace.
  fitted_ = curveForText;
  if (!fitted_.Keys().empty()) fitted_.MoveKeyTime(fitted_.Keys().size() - 1, width);
  fitted_width_ = width;
}

void CircleText::ModifyMesh(eng::Mesh& mesh, const eng::Rect& rect) const {
  if (rect.w != fitted_width_) FitCurveToWidth(rect.w);
  // Vertex x is relative to the pivot: at width 200 and pivot 0.5, x -100 becomes distance 0.
  float pivot_x = GetNode() ? GetNode()->RectInfo().Pivot.x : 0.5f;
  for (eng::MeshVertex& v : mesh) v.Pos.y += fitted_.Evaluate(v.Pos.x + rect.w * pivot_x) * curveMultiplier;
}
