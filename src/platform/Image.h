#pragma once
// A sprite drawn over the node's rect, tinted. Sliced images stretch their
// centre and keep their corners (border in canvas units).
#include "platform/Node.h"
#include "platform/Sprite.h"

namespace eng {

class Image : public Component, public Cloneable {
 public:
  Image() : Component(Role::Image) {}
  enum class Type { Simple, Sliced, Filled };

  SpritePtr GetSprite() const { return sprite_; }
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
  bool RaycastTarget = true;

  bool IsRaycastTarget() const override { return RaycastTarget; }
  std::unique_ptr<Component> CloneComponent() const override;

 private:
  SpritePtr sprite_;
  Color color_{1, 1, 1, 1};
};

}  // namespace eng
