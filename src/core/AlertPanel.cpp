/*
 * Drives one reusable alert: both Show overloads set the title and end in Present, which raises
 * the box, animates it and takes the back key. A click or the back key arrives at OnClick, where
 * index 0 hides it.
 */
#include "core/AlertPanel.h"

#include "core/LanguageService.h"
#include "core/UiHelpers.h"
#include "platform/Text.h"

AlertPanel* AlertPanel::Create(eng::Node* screen_root) { return Build<AlertPanel>(LayoutName, screen_root); }

AlertPanel* AlertPanel::Open(eng::Node* screen_root) { return Existing(screen_root); }

void AlertPanel::Awake() {
  Claim(this);
  panel_ = LookUp();
}

void AlertPanel::OnDestroy() {
  // Leaving the screen destroys the alert without Hide.
  RescindBackKey();
  Release(this);
}

void AlertPanel::Show(AlertStatus status) {
  std::string_view key = AlertStatusKey(status);
  // The current title is passed as the fallback, so a missing translation leaves the old text
  // standing.
  if (!key.empty() && TitleText)
    TitleText->SetText(LanguageService::Instance()->GetFromFile("UI", std::string(key), TitleText->GetText()));
  Present();
}

void AlertPanel::Show(const std::string& text) {
  if (TitleText) TitleText->SetText(text);
  Present();
}

void AlertPanel::Present() {
  Raise();
  PopIn(panel_.Get(), 0.8f, PopInTime);
  HoldBackKey();
}

void AlertPanel::OnClick(int index) {
  ui::PlayClick();
  if (index == 0) Hide();
}
