/*
 * Puts a game-over status on screen as localised text and remembers which one, keeping its node
 * inactive from Init until the next Show.
 */
#include "table/GameOverItem.h"

#include "core/LanguageService.h"
#include "platform/Layout.h"
#include "platform/Text.h"

void GameOverItem::Awake() {
  if (eng::Node* n = eng::Layout::Require(GetNode(), "GameOverText", "NewMain")) StatusText = n->GetComponent<eng::Text>();
}

void GameOverItem::Init() {
  Shown.reset();
  GetNode()->SetActive(false);
}

void GameOverItem::Show(GameOverStatus status) {
  std::string key = "GameOver." + std::string(GameOverStatusName(status));
  // The key is also passed as the fallback text.
  if (StatusText) StatusText->SetText(LanguageService::Instance()->GetFromFile("UI", key, key));
  Shown = status;
  GetNode()->SetActive(true);
}
