#include "shell/MinBetPanel.h"

#include "chips/ChipsPanelLink.h"
#include "core/LanguageService.h"
#include "core/Sound.h"
#include "platform/Layout.h"
#include "platform/Log.h"
#include "platform/Text.h"

namespace {
MinBetPanel* g_instance = nullptr;
}

MinBetPanel* MinBetPanel::Instance() { return g_instance; }

MinBetPanel* MinBetPanel::Show(int32_t room_id, eng::Node* parent) {
  if (!g_instance) {
    eng::Node* node = Build(Key, parent);
    if (!node) return nullptr;
    node->AddComponent<MinBetPanel>();
  }
  if (!g_instance) return nullptr;
  LanguageService* lang = LanguageService::Instance();
  std::string room_key = "Play.Room" + std::to_string(room_id + 1);
  std::string room = lang->GetFromFile("UI", room_key, room_key);
  if (eng::Node* n = eng::Layout::Require(g_instance->GetNode(), "TitleText", Key))
    if (auto* t = n->GetComponent<eng::Text>())
      t->SetText(lang->GetFromFile("UI", "MinBetPanel.Title", "MinBetPanel.Title", {room}));
  g_instance->GetNode()->SetActive(true);
  g_instance->RegisterBackKey();
  return g_instance;
}

void MinBetPanel::Awake() {
  g_instance = this;
  BindButtons();
}

void MinBetPanel::OnDestroy() {
  TablePanel::OnDestroy();
  if (g_instance == this) g_instance = nullptr;
}

void MinBetPanel::OnClick(int32_t index) {
  Sound::PlayOneShot("button_click");
  if (index != 0 && index != 1) return;
  Close(true);
  g_instance = nullptr;
  if (index == 1) {
    if (auto& open = ChipsPanelLink::OpenStorePanel()) {
      open();
    } else {
      eng::Log::Mine(eng::LogLevel::Info, "StorePanel.Show: the chips panel is not available");
    }
  }
}
