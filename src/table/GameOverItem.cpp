#include "table/GameOverItem.h"

#include "core/LanguageService.h"
#include "platform/Layout.h"
#include "platform/Text.h"

void GameOverItem::Awake() {
  if (eng::Node* n = eng::Layout::Require(GetNode(), "GameOverText", "NewMain")) StatusText = n->GetComponent<eng::Text>();
}

// The dealer's rule pill lies where the banner stands; the banner's backdrop
// fades at its ends, so the pill steps aside while a result shows.
void GameOverItem::ShowRulePill(bool on) {
  eng::Node* table = GetNode()->Parent();
  for (const char* name : {"Soft17Back", "Soft17Image"})
    if (eng::Node* n = table ? table->Find(name) : nullptr) n->SetActive(on);
}

void GameOverItem::Init() {
  Shown.reset();
  GetNode()->SetActive(false);
  ShowRulePill(true);
}

void GameOverItem::Show(GameOverStatus status) {
  std::string key = "GameOver." + std::string(GameOverStatusName(status));
  if (StatusText) StatusText->SetText(LanguageService::Instance()->GetFromFile("UI", key, key));
  Shown = status;
  GetNode()->SetActive(true);
  ShowRulePill(false);
}
