/*
 * Answers a Deal whose bet is too low. Show compares the balance with the minimum, keeps the
 * outcome in CanAfford and words the prompt to match. OnClick then closes the prompt, and a
 * confirmation either bets the minimum through the page or opens the store panel.
 */
#include "table/NoBetPanel.h"

#include "chips/ChipsPanelLink.h"
#include "core/LanguageService.h"
#include "core/Sound.h"
#include "data/PlayerData.h"
#include "platform/Layout.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "table/NewGamePage.h"

namespace {
void SetText(eng::Node* root, const char* child, const std::string& key, const std::vector<std::string>& args) {
  if (eng::Node* n = eng::Layout::Require(root, child, NoBetPanel::Key))
    if (auto* t = n->GetComponent<eng::Text>()) t->SetText(LanguageService::Instance()->GetFromFile("UI", key, key, args));
}
}  // namespace

NoBetPanel* NoBetPanel::Show(int64_t min_bet, eng::Node* parent) {
  NoBetPanel* panel = LiveOrBuild(parent);
  if (!panel) return nullptr;
  panel->CanAfford = PlayerData::Instance()->UserChips >= min_bet;
  // Picks the text keys: a balance of exactly min_bet counts as enough and gives Desc0 and
  // BtnSure0.
  const std::string which = panel->CanAfford ? "0" : "1";
  SetText(panel->GetNode(), "DescText", "NoBetPanel.Desc" + which, {std::to_string(min_bet)});
  SetText(panel->GetNode(), "SureText", "NoBetPanel.BtnSure" + which, {});
  panel->Present();
  return panel;
}

void NoBetPanel::OnClick(int32_t index) {
  Sound::PlayOneShot("button_click");
  if (index == 0) {
    Dismiss();
  } else if (index == 1) {
    // Copied first because Dismiss destroys the panel, after which its fields must not be read.
    bool afford = CanAfford;
    Dismiss();
    if (afford) {
      if (NewGamePage* page = NewGamePage::Instance()) page->OnBetMinChip();
    } else if (auto& open = ChipsPanelLink::OpenStorePanel()) {
      open();
    } else {
      eng::Log::Mine(eng::LogLevel::Info, "StorePanel.Show: the chips panel is not available");
    }
  }
}
