/*
 * Builds or reuses the minimum-bet prompt, puts the room's name in its title and presents it. A
 * click on index 0 or 1 dismisses it, and 1 goes on to the chips panel.
 */
#include "shell/MinBetPanel.h"

#include "chips/ChipsPanelLink.h"
#include "core/LanguageService.h"
#include "core/Sound.h"
#include "platform/Layout.h"
#include "platform/Log.h"
#include "platform/Text.h"

MinBetPanel* MinBetPanel::Show(int32_t room_id, eng::Node* parent) {
  MinBetPanel* panel = LiveOrBuild(parent);
  if (!panel) return nullptr;
  LanguageService* lang = LanguageService::Instance();
  // Room ids count from 0 but the text keys from 1, so room_id 2 reads "Play.Room3".
  std::string room_key = "Play.Room" + std::to_string(room_id + 1);
  std::string room = lang->GetFromFile("UI", room_key, room_key);
  if (eng::Node* n = eng::Layout::Require(panel->GetNode(), "TitleText", Key))
    if (auto* t = n->GetComponent<eng::Text>())
      t->SetText(lang->GetFromFile("UI", "MinBetPanel.Title", "MinBetPanel.Title", {room}));
  panel->Present();
  return panel;
}

void MinBetPanel::OnClick(int32_t index) {
  Sound::PlayOneShot("button_click");
  if (index != 0 && index != 1) return;
  Dismiss();
  if (index == 1) {
    if (auto& open = ChipsPanelLink::OpenStorePanel()) {
      open();
    } else {
      eng::Log::Mine(eng::LogLevel::Info, "StorePanel.Show: the chips panel is not available");
    }
  }
}
