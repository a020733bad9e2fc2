#include "core/SelectAlertPanel.h"

#include "core/BackKeyManager.h"
#include "core/Res.h"
#include "core/UiHelpers.h"
#include "platform/Text.h"
#include "platform/Tween.h"

namespace {
using ui::PlayClick;

SelectAlertPanel* g_instance = nullptr;

}  // namespace

SelectAlertPanel* SelectAlertPanel::Instance() { return g_instance; }

SelectAlertPanel* SelectAlertPanel::Create(eng::Node* screen_root) {
  eng::Node* n = Res::LayoutCreate(LayoutName, screen_root);
  if (!n) return nullptr;
  auto* panel = n->AddComponent<SelectAlertPanel>();
  n->SetActive(false);
  return panel;
}

SelectAlertPanel* SelectAlertPanel::Open(eng::Node* screen_root) {
  return g_instance ? g_instance : Create(screen_root);
}

void SelectAlertPanel::Awake() {
  g_instance = this;
  eng::Node* root = GetNode();
  PanelTransform = ui::Find(root, "Panel", LayoutName);
  TitleText = ui::FindText(root, "TitleText", LayoutName);
  ui::BindClicks(root, [this](int index) { OnClick(index); });
}

void SelectAlertPanel::OnDestroy() {
  // Leaving the screen destroys the dialog without Hide; an open question is
  // dropped unanswered.
  if (registered_) {
    BackKeyManager::Init()->RescindDelegate(BackKey);
    registered_ = false;
  }
  CallBack = nullptr;
  if (g_instance == this) g_instance = nullptr;
}

void SelectAlertPanel::Show(const std::string& text, const std::string& /*cancel_text*/,
                            const std::string& /*ok_text*/, std::function<void(bool)> callback) {
  if (eng::Node* box = PanelTransform.Get()) {
    eng::Tweens::KillAll(box, true);
    box->SetLocalScale({0, 0, 1});
    eng::Tweens::Scale(box, {1, 1, 1}, PopInTime).SetEase(eng::Ease::OutBack).SetRealtime();
  }
  if (TitleText) TitleText->SetText(text);
  if (!registered_) {
    BackKeyManager::Init()->ReceiveDelegateArgsFunc(
        BackKey,
        [this](const std::string&) {
          OnClick(0);
          return false;
        },
        false, 1);
    registered_ = true;
  }
  GetNode()->SetActive(true);
  GetNode()->SetAsLastSibling();
  CallBack = std::move(callback);
}

void SelectAlertPanel::OnClick(int index) {
  PlayClick();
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

void SelectAlertPanel::Hide() {
  GetNode()->SetActive(false);
  if (registered_) {
    BackKeyManager::Init()->RescindDelegate(BackKey);
    registered_ = false;
  }
}

bool SelectAlertPanel::IsShown() const { return GetNode()->ActiveSelf(); }
