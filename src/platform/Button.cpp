#include "platform/Button.h"

#include "platform/Image.h"

namespace eng {

void Button::Awake() { ApplyState(); }

void Button::SetInteractable(bool on) {
  if (interactable_ == on) return;
  interactable_ = on;
  if (!on) pressed_ = false;
  ApplyState();
}

void Button::ApplyState() {
  Node* n = GetNode();
  if (!n) return;
  if (Mode == Transition::Tint) {
    if (auto* img = n->GetComponent<Image>()) {
      img->StateTint = !interactable_ ? DisabledColor : pressed_ ? PressedColor : NormalColor;
      Node::MarkDirty();
    }
  } else if (Mode == Transition::Scale) {
    if (pressed_ && !scaled_) {
      base_scale_ = n->LocalScale();
      n->SetLocalScale(base_scale_ * PressedScale);
      scaled_ = true;
    } else if (!pressed_ && scaled_) {
      n->SetLocalScale(base_scale_);
      scaled_ = false;
    }
    if (auto* img = n->GetComponent<Image>()) img->StateTint = interactable_ ? NormalColor : DisabledColor;
  }
}

bool Button::Click() {
  if (!interactable_ || !Enabled()) return false;
  ++Clicks;
  if (OnClick) {
    auto handler = OnClick;  // the handler may replace or destroy this button
    handler();
  }
  return true;
}

void Button::OnPointerDown(Vec2, Vec2) {
  if (!interactable_) return;
  pressed_ = true;
  ApplyState();
}

void Button::OnPointerUp(Vec2, Vec2, bool inside) {
  bool was = pressed_;
  pressed_ = false;
  ApplyState();
  if (was && inside) Click();
}

void Button::OnDisable() {
  pressed_ = false;
  ApplyState();
}

std::unique_ptr<Component> Button::CloneComponent() const {
  auto c = std::make_unique<Button>();
  c->interactable_ = interactable_;
  c->ClickIndex = ClickIndex;
  c->OnClick = OnClick;
  c->NormalColor = NormalColor;
  c->PressedColor = PressedColor;
  c->DisabledColor = DisabledColor;
  c->Mode = Mode;
  c->PressedScale = PressedScale;
  c->SetEnabled(Enabled());
  return c;
}

}  // namespace eng
