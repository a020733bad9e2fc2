#include "core/SelectAlertPanel.h"

#include "core/UiHelpers.h"
#include "platform/Text.h"

SelectAlertPanel* SelectAlertPanel::Create(eng::Node* screen_root) {
  return Build<SelectAlertPanel>(LayoutName, screen_root);
}

SelectAlertPanel* SelectAlertPanel::Open(eng::Node* screen_root) { return Existing(screen_root); }

void SelectAlertPanel::Awake() {
  Claim(this);
  PanelTransform = LookUp();
}

void SelectAlertPanel::OnDestroy() {
  // Leaving the screen destroys the dialog without Hide; an open question is
  // dropped unanswered.
  RescindBackKey();
  CallBack = nullptr;
  Release(this);
}

void SelectAlertPanel::Show(const std::string& text, const std::string& /*cancel_text*/,
                            const std::string& /*ok_text*/, std::function<void(bool)> callback) {
  PopIn(PanelTransform.Get(), 0, PopInTime);
  if (TitleText) TitleText->SetText(text);
  HoldBackKey();
  Raise();
  CallBack = std::move(callback);
}

void SelectAlertPanel::OnClick(int index) {
  ui::PlayClick();
  // Dropped on every click, whatever the index, so a late second click answers nothing.
  std::function<void(bool)> callback = std::move(CallBack);
  CallBack = nullptr;
  if (index == 1) {
    Hide();
    if (callback) callback(true);
  } else if (index == 0) {
    if (callback) callback(false);
    Hide();
  }
}
