/*
 * Fits a node's size to its sprite and copies an image for cloning. The copy goes field by field,
 * so a field added to the class reaches clones only if it is added here.
 */
#include "platform/Image.h"

namespace eng {

void Image::SetNativeSize() {
  if (!sprite_ || !GetNode()) return;
  GetNode()->SetSize({sprite_->Width(), sprite_->Height()});
}

std::unique_ptr<Component> Image::CloneComponent() const {
  auto c = std::make_unique<Image>();
  c->sprite_ = sprite_;
  c->landscape_sprite_ = landscape_sprite_;
  c->color_ = color_;
  c->StateTint = StateTint;
  c->ImageType = ImageType;
  for (int i = 0; i < 4; ++i) c->Border[i] = Border[i];
  c->FillAmount = FillAmount;
  c->PreserveAspect = PreserveAspect;
  c->Cover = Cover;
  c->RaycastTarget = RaycastTarget;
  c->SetEnabled(Enabled());
  return c;
}

}  // namespace eng
