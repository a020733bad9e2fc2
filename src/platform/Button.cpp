/*
 * Turns pointer presses into clicks and shows the button's state as tint and scale on its node.
 * State changes end in ApplyState, which derives the look from the flags; a press on a greyed
 * button is remembered separately and reported through OnRefused.
 */
#include "platform/Button.h"

#include "platform/Image.h"

namespace eng {

void Button::Awake() { ApplyState(); }

void Button::SetInteractable(bool on) {
  if (interactable_ == on) return;
  interactable_ = on;
  ++interactable_changes_;
  // Dropping the press keeps a release that comes after this from clicking.
  if (!on) pressed_ = false;
  ApplyState();
}

void Button::SetHovered(bool on) {
  if (hovered_ == on) return;
  hovered_ = on;
  ApplyState();
}

void Button::ApplyState() {
  Node* n = GetNode();
  if (!n) return;
  if (Mode == Transition::None) return;
  if (Mode == Transition::Tint) {
    if (auto* img = n->GetComponent<Image>()) {
      img->StateTint = !interactable_ ? DisabledColor : pressed_ ? PressedColor : NormalColor;
      Node::MarkDirty();
    }
  } else if (auto* img = n->GetComponent<Image>()) {
    img->StateTint = interactable_ ? NormalColor : DisabledColor;
  }
  // Pressed shrinks (scale transition), hovered grows; the layout's scale is kept aside meanwhile.
  float k = pressed_ && Mode == Transition::Scale ? PressedScale
            : hovered_ && interactable_ && !pressed_ ? HoverScale
                                                     : 1.0f;
  // Taken only when leaving 1, so going from hover at 1.05 to pressed at 0.94 still multiplies the
  // layout's scale, not the enlarged one.
  if (k != 1.0f && !scaled_) {
    base_scale_ = n->LocalScale();
    scaled_ = true;
  }
  if (scaled_) {
    n->SetLocalScale(base_scale_ * k);
    if (k == 1.0f) scaled_ = false;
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
  if (!interactable_) {
    refused_ = true;
    return;
  }
  pressed_ = true;
  ApplyState();
}

void Button::OnPointerUp(Vec2, Vec2, bool inside) {
  // Copied and cleared first, so the button already looks released when the click handler runs.
  bool was = pressed_;
  const bool refused = refused_;
  pressed_ = false;
  refused_ = false;
  ApplyState();
  if (was && inside) Click();
  if (refused && inside && !interactable_ && OnRefused) OnRefused();
}

void Button::OnDisable() {
  pressed_ = false;
  hovered_ = false;
  ApplyState();
}

// Press and hover state and the click count start afresh in the copy.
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
  c->HoverScale = HoverScale;
  c->IsDefault = IsDefault;
  c->SetEnabled(Enabled());
  return c;
}

}  // namespace eng
