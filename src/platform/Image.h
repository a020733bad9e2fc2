#pragma once
// A sprite drawn over the node's rect, tinted. Sliced images stretch their
// centre and keep their corners (border in canvas units). A covering image
// fills its rect at the sprite's own shape, cutting what reaches past it, so a
// background is never stretched; it may carry a second sprite for landscape
// canvases (a felt made in both shapes), chosen as the frame is drawn.
#include "platform/Node.h"
#include "platform/Sprite.h"

namespace eng {

class Image : public Component, public Cloneable {
 public:
  Image() : Component(Role::Image) {}
  enum class Type { Simple, Sliced, Filled };

  SpritePtr GetSprite() const { return sprite_; }
  // The sprite drawn on a canvas of the given shape.
  const Sprite* SpriteFor(bool landscape) const {
    return landscape && landscape_sprite_ ? landscape_sprite_.get() : sprite_.get();
  }
  void SetLandscapeSprite(SpritePtr sprite) { landscape_sprite_ = std::move(sprite); Node::MarkDirty(); }
  void SetSprite(SpritePtr sprite) { sprite_ = std::move(sprite); Node::MarkDirty(); }
  Color GetColor() const { return color_; }
  void SetColor(Color c) { color_ = c; Node::MarkDirty(); }
  void SetAlpha(float a) { color_.a = a; Node::MarkDirty(); }
  // Extra tint applied by a button's state (pressed, disabled); multiplies color.
  Color StateTint{1, 1, 1, 1};
  // Resizes the node's rect to the sprite's native size.
  void SetNativeSize();

  Type ImageType = Type::Simple;
  float Border[4] = {0, 0, 0, 0};  // left, bottom, right, top (canvas units)
  float FillAmount = 1;            // Filled: fraction shown, from the left
  bool PreserveAspect = false;
  bool Cover = false;
  bool RaycastTarget = true;

  bool IsRaycastTarget() const override { return RaycastTarget; }
  std::unique_ptr<Component> CloneComponent() const override;

 private:
  SpritePtr sprite_;
  SpritePtr landscape_sprite_;
  Color color_{1, 1, 1, 1};
};

}  // namespace eng
