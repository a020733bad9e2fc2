#include "table/MaxBetPanel.h"

#include "chips/ExtensionHelper.h"
#include "core/LanguageService.h"
#include "core/Sound.h"
#include "data/XmlConfigManager.h"
#include "platform/Layout.h"
#include "platform/Text.h"

namespace {
MaxBetPanel* g_instance = nullptr;
}

MaxBetPanel* MaxBetPanel::Instance() { return g_instance; }

MaxBetPanel* MaxBetPanel::Show(int32_t roomId, eng::Node* parent) {
  if (!g_instance) {
    eng::Node* node = Build(Key, parent);
    if (!node) return nullptr;
    node->AddComponent<MaxBetPanel>();
  }
  if (!g_instance) return nullptr;
  const auto& rooms = XmlConfigManager::Instance()->XmlConfig.RoomItemList;
  int32_t max_bet = roomId >= 0 && static_cast<size_t>(roomId) < rooms.size() ? rooms[static_cast<size_t>(roomId)].MaxBet : 0;
  if (eng::Node* n = eng::Layout::Require(g_instance->GetNode(), "DescText", Key))
    if (auto* t = n->GetComponent<eng::Text>())
      t->SetText(LanguageService::Instance()->GetFromFile("UI", "MaxBetPanel.Desc", "MaxBetPanel.Desc",
                                                          {ExtensionHelper::ToBetString(max_bet)}));
  g_instance->GetNode()->SetActive(true);
  g_instance->RegisterBackKey();
  return g_instance;
}

void MaxBetPanel::Awake() {
  g_instance = this;
  BindButtons();
}

void MaxBetPanel::OnDestroy() {
  TablePanel::OnDestroy();
  if (g_instance == this) g_instance = nullptr;
}

void MaxBetPanel::OnClick(int32_t index) {
  Sound::PlayOneShot("button_click");
  if (index != 0 && index != 1) return;
  Close(true);
  g_instance = nullptr;
}
