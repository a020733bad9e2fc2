/*
 * Shows a prompt that is built transparent and revealed by a delayed timer, and remembers its
 * closing in a flag outside the object. Awake hides it and starts the timer, OnClick sets the flag
 * and dismisses it, and Show then builds no new one until ForgetClosed clears the flag.
 */
#include "table/HandDragGuidePanel.h"

#include "chips/TableTimings.h"
#include "core/Sound.h"
#include "data/CommonSetting.h"
#include "platform/Layout.h"
#include "platform/Singletons.h"
#include "platform/Timers.h"
#include "platform/Tween.h"

namespace {
bool g_closed_this_run = false;
}  // namespace

void HandDragGuidePanel::ForgetClosed() { g_closed_this_run = false; }

HandDragGuidePanel* HandDragGuidePanel::Show(eng::Node* parent) {
  // A live panel is still returned when the flag is set; only building another is refused.
  if (!Instance() && g_closed_this_run) return nullptr;
  return LiveOrBuild(parent);
}

void HandDragGuidePanel::Awake() {
  TablePrompt::Awake();
  eng::Node* root = GetNode();
  Panel = eng::Layout::Require(root, "Panel", Key);
  // Hidden (and untouchable) until it appears.
  root->SetAlpha(0);
  if (Panel) Panel->SetLocalScale({0, 0, 1});
  eng::Timers::After(
      TableTimings::HandDragGuideDelay,
      [this] {
        Visible = true;
        GetNode()->SetAlpha(1);
        GetNode()->SetAsLastSibling();
        if (eng::Node* panel = Panel.Get())
          eng::Tweens::Scale(panel, {1, 1, 1}, TableTimings::HandDragGuideGrow).SetEase(eng::Ease::OutBack);
        RegisterBackKey();
      },
      false, root);
}

void HandDragGuidePanel::OnClick(int32_t index) {
  Sound::PlayOneShot("button_click");
  if (index != 0 && index != 1) return;
  // The function-local static registers the reset hook once, on the first closing click.
  [[maybe_unused]] static const bool registered =
      eng::Singletons::Add("HandDragGuidePanel.Closed", &ForgetClosed, [] { return g_closed_this_run; });
  g_closed_this_run = true;
  if (index == 1) CommonSetting::Instance()->HandDragGuide = true;
  Dismiss();
}
