#pragma once
// The rectangle of a node by the canvas shape: as laid out in portrait, the
// layout's "landscape" rect on a landscape canvas, and the long-screen
// adjustments of the screens and panels on a long portrait one (long side over
// short side > 1.9). Applied when it is set up and, on active and inactive
// nodes alike, whenever the canvas changes, before the behaviours hear of
// it. A node with a landscape rect takes all of it, so only nodes whose rect
// no code moves carry one.
#include <memory>
#include <optional>

#include "platform/Node.h"

namespace eng {

class ShapeRect : public Component, public Cloneable {
 public:
  static constexpr float LongScreenRatio = 1.9f;

  RectData Portrait;                  // as laid out
  Vec3 PortraitScale{1, 1, 1};
  std::optional<RectData> Landscape;  // none: the portrait rect in landscape too
  std::optional<Vec3> LandscapeScale;
  std::optional<bool> LandscapeActive;  // none: as laid out
  bool PortraitActive = true;
  // On long portrait canvases: the anchored y and the y of the upper-right
  // offset (top bars move down, scroll areas start lower). Only y is touched,
  // so a page slid sideways keeps its x.
  std::optional<float> LongAnchoredY;
  std::optional<float> LongOffsetMaxY;
  // On long portrait canvases: the anchored x (the table's playing buttons
  // spread out there).
  std::optional<float> LongAnchoredX;

  // Takes the node's rect, scale and activity as the portrait one.
  void CapturePortrait();
  void Apply();
  // The shape the rects are chosen by (the current engine's canvas).
  static bool CanvasIsLandscape();
  static bool CanvasIsLong();

  std::unique_ptr<Component> CloneComponent() const override;

  // The node's ShapeRect, added (capturing its rect as the portrait one) when missing.
  static ShapeRect* Of(Node* n);

 private:
  bool captured_ = false;  // nothing is applied before the portrait rect is known
};

}  // namespace eng
