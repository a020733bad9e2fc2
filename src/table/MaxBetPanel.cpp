/*
 * Tells the player a room's maximum bet: Show fills in the text of a new or reused panel and
 * presents it, and a click with index 0 or 1 dismisses it.
 */
#include "table/MaxBetPanel.h"

#include "chips/ExtensionHelper.h"
#include "core/LanguageService.h"
#include "core/Sound.h"
#include "data/XmlConfigManager.h"
#include "platform/Layout.h"
#include "platform/Text.h"

MaxBetPanel* MaxBetPanel::Show(int32_t room_id, eng::Node* parent) {
  MaxBetPanel* panel = LiveOrBuild(parent);
  if (!panel) return nullptr;
  const auto& rooms = XmlConfigManager::Instance()->XmlConfig.RoomItemList;
  // A room id outside the list gives 0 instead of reading past its end; with three rooms, id 3
  // shows the text for 0.
  int32_t max_bet = room_id >= 0 && static_cast<size_t>(room_id) < rooms.size() ? rooms[static_cast<size_t>(room_id)].MaxBet : 0;
  if (eng::Node* n = eng::Layout::Require(panel->GetNode(), "DescText", Key))
    if (auto* t = n->GetComponent<eng::Text>())
      t->SetText(LanguageService::Instance()->GetFromFile("UI", "MaxBetPanel.Desc", "MaxBetPanel.Desc",
                                                          {ExtensionHelper::ToBetString(max_bet)}));
  panel->Present();
  return panel;
}

void MaxBetPanel::OnClick(int32_t index) {
  Sound::PlayOneShot("button_click");
  if (index != 0 && index != 1) return;
  Dismiss();
}
