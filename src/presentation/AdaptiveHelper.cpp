/*
 * Init takes the screen class and stretch factor from Config and adapts the node along one axis:
 * wide screens multiply x values, tall ones divide y values. On the reference aspect the factors
 * are not applied.
 */
#include "presentation/AdaptiveHelper.h"

#include "presentation/Config.h"

void AdaptiveHelper::Init() {
  // The rules multiply the node's current values, so a second run would stretch it twice.
  if (done_) return;
  done_ = true;
  Config::CalcSize();
  eng::Node* n = GetNode();
  const ::SizeType type = Config::SizeType;
  const float f = Config::SizeFactor();
  const bool wide = type == ::SizeType::CalcWidth;
  const bool tall = type == ::SizeType::CalcHeight;

  if (IsSetSize) {
    eng::Vec2 size = n->Size();
    if (wide) n->SetSize({size.x * f, size.y});
    // A 720x1600 screen has f = 0.9325, so a height of 100 becomes about 107.
    if (tall) n->SetSize({size.x, size.y / f});
  }
  if (IsSetLocalPostion) {
    if (wide)
      Config::PositionAspect = {1, 1 / f};
    else if (tall)
      Config::PositionAspect = {1 / f, 1};
    else
      Config::PositionAspect = {1, 1};
  }
  if (IsSetAnchoredPosition) {
    eng::Vec2 p = n->AnchoredPosition();
    if (wide) n->SetAnchoredPosition({p.x * f, p.y});
    if (tall) n->SetAnchoredPosition({p.x, p.y / f});
  }
  const float s = Config::ScaleFactor();
  if (SetScaleType != ScaleType::None) {
    eng::Vec3 scale = n->LocalScale();
    bool width_part = SetScaleType == ScaleType::OnlyWidth || SetScaleType == ScaleType::All;
    bool height_part = SetScaleType == ScaleType::OnlyHeight || SetScaleType == ScaleType::All;
    if (width_part && wide) scale.x *= s;
    if (height_part && tall) scale.y /= s;
    n->SetLocalScale(scale);
    LocalScale = scale;
  }
  // Starts from the scale the step above may have set, so the two rules combine.
  if (IsSetWith3DObject) {
    eng::Vec3 scale = n->LocalScale();
    if (tall) {
      scale.x /= s;
      scale.y /= s;
    }
    n->SetLocalScale(scale);
    LocalScale = scale;
  }
}
