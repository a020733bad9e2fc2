/*
 * Gives alerts their shared steps: finding the box, title and buttons, raising, popping in, and
 * tying the back key to visibility. LookUp has to run first, since it yields the box that PopIn
 * scales.
 */
#include "core/AlertBox.h"

#include <string>

#include "core/Res.h"
#include "core/UiHelpers.h"
#include "platform/Tween.h"

eng::Node* AlertBox::BuildNode(const char* layout, eng::Node* screen_root) {
  return Res::LayoutCreate(layout, screen_root);
}

eng::NodeRef AlertBox::LookUp() {
  eng::Node* root = GetNode();
  eng::NodeRef box = ui::Find(root, "Panel", layout_);
  TitleText = ui::FindText(root, "TitleText", layout_);
  ui::BindClicks(root, [this](int index) { OnClick(index); });
  return box;
}

void AlertBox::PopIn(eng::Node* box, float from, float seconds) {
  if (!box) return;
  // A pop-in still running from an earlier show would fight over the scale set next.
  eng::Tweens::KillAll(box, true);
  box->SetLocalScale({from, from, 1});
  eng::Tweens::Scale(box, {1, 1, 1}, seconds).SetEase(eng::Ease::OutBack).SetRealtime();
}

void AlertBox::Raise() {
  GetNode()->SetActive(true);
  GetNode()->SetAsLastSibling();
}

void AlertBox::HoldBackKey() {
  // Does nothing while the key is held, so showing a visible alert again is harmless.
  held_.Hold(back_key_, [this] { OnClick(0); });
}

void AlertBox::Hide() {
  GetNode()->SetActive(false);
  RescindBackKey();
}

bool AlertBox::IsShown() const { return GetNode()->ActiveSelf(); }
