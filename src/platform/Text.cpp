/*
 * Copies a label field by field into a fresh component, so a field added to Text must be copied
 * here too or clones get its default.
 */
#include "platform/Text.h"

namespace eng {

std::unique_ptr<Component> Text::CloneComponent() const {
  auto c = std::make_unique<Text>();
  c->text_ = text_;
  c->color_ = color_;
  c->FontSize = FontSize;
  c->Bold = Bold;
  c->Wrap = Wrap;
  c->ShrinkToFit = ShrinkToFit;
  c->BestFit = BestFit;
  c->MinSize = MinSize;
  c->Align = Align;
  c->Font = Font;
  c->File = File;
  c->Key = Key;
  c->RaycastTarget = RaycastTarget;
  c->Outline = Outline;
  c->SetEnabled(Enabled());
  return c;
}

}  // namespace eng
