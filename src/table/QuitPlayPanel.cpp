#include "table/QuitPlayPanel.h"

#include "core/Sound.h"

namespace {
QuitPlayPanel* g_instance = nullptr;
}

QuitPlayPanel* QuitPlayPanel::Instance() { return g_instance; }

QuitPlayPanel* QuitPlayPanel::Show(std::function<void(bool)> callback, eng::Node* parent) {
  if (!g_instance) {
    eng::Node* node = Build(Key, parent);
    if (!node) return nullptr;
    node->AddComponent<QuitPlayPanel>();
  }
  if (!g_instance) return nullptr;
  g_instance->CallBack = std::move(callback);
  g_instance->GetNode()->SetActive(true);
  g_instance->RegisterBackKey();
  return g_instance;
}

void QuitPlayPanel::Awake() {
  g_instance = this;
  BindButtons();
}

void QuitPlayPanel::OnDestroy() {
  TablePanel::OnDestroy();
  if (g_instance == this) g_instance = nullptr;
}

void QuitPlayPanel::OnClick(int32_t index) {
  Sound::PlayOneShot("button_click");
  if (index != 0 && index != 1) return;
  auto callback = std::move(CallBack);
  Close(true);
  g_instance = nullptr;
  if (index == 1 && callback) callback(true);
}
