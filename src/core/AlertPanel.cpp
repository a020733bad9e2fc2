#include "core/AlertPanel.h"

#include "core/BackKeyManager.h"
#include "core/LanguageService.h"
#include "core/Res.h"
#include "core/UiHelpers.h"
#include "platform/Text.h"
#include "platform/Tween.h"

namespace {
using ui::PlayClick;

AlertPanel* g_instance = nullptr;

}  // namespace

AlertPanel* AlertPanel::Instance() { return g_instance; }

AlertPanel* AlertPanel::Create(eng::Node* screen_root) {
  eng::Node* n = Res::LayoutCreate(LayoutName, screen_root);
  if (!n) return nullptr;
  auto* panel = n->AddComponent<AlertPanel>();
  n->SetActive(false);
  return panel;
}

AlertPanel* AlertPanel::Open(eng::Node* screen_root) { return g_instance ? g_instance : Create(screen_root); }

void AlertPanel::Awake() {
  g_instance = this;
  eng::Node* root = GetNode();
  panel_ = ui::Find(root, "Panel", LayoutName);
  TitleText = ui::FindText(root, "TitleText", LayoutName);
  ui::BindClicks(root, [this](int index) { OnClick(index); });
}

void AlertPanel::OnDestroy() {
  // Leaving the screen destroys the alert without Hide.
  RescindBackKey();
  if (g_instance == this) g_instance = nullptr;
}

void AlertPanel::Show(AlertStatus status) {
  std::string_view key = AlertStatusKey(status);
  if (!key.empty() && TitleText)
    TitleText->SetText(LanguageService::Instance()->GetFromFile("UI", std::string(key), TitleText->GetText()));
  Present();
}

void AlertPanel::Show(const std::string& text) {
  if (TitleText) TitleText->SetText(text);
  Present();
}

void AlertPanel::Present() {
  eng::Node* n = GetNode();
  n->SetActive(true);
  n->SetAsLastSibling();
  if (eng::Node* box = panel_.Get()) {
    eng::Tweens::KillAll(box, true);
    box->SetLocalScale({0.8f, 0.8f, 1});
    eng::Tweens::Scale(box, {1, 1, 1}, PopInTime).SetEase(eng::Ease::OutBack).SetRealtime();
  }
  if (registered_) return;
  BackKeyManager::Init()->ReceiveDelegateArgsFunc(
      BackKey,
      [this](const std::string&) {
        OnClick(0);
        return false;
      },
      false, 1);
  registered_ = true;
}

void AlertPanel::OnClick(int index) {
  PlayClick();
  if (index == 0) Hide();
}

void AlertPanel::Hide() {
  GetNode()->SetActive(false);
  RescindBackKey();
}

bool AlertPanel::IsShown() const { return GetNode()->ActiveSelf(); }

void AlertPanel::RescindBackKey() {
  if (!registered_) return;
  BackKeyManager::Init()->RescindDelegate(BackKey);
  registered_ = false;
}
