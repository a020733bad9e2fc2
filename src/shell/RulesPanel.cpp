#include "shell/RulesPanel.h"

#include "core/LanguageService.h"
#include "shell/HouseEdgeText.h"

RulesPanel* RulesPanel::Create(eng::Node* screen_root) {
  return FromLayout(screen_root);
}

RulesPanel* RulesPanel::Open(eng::Node* screen_root) { return OpenExisting(screen_root); }

void RulesPanel::Awake() {
  Claim(this);
  InfoPagePanel::Awake();
}

void RulesPanel::OnDestroy() {
  InfoPagePanel::OnDestroy();
  Release(this);
}

std::string RulesPanel::PageText() const {
  std::string text = InfoPagePanel::PageText();
  std::string edge = HouseEdgeText::ForSettings();
  if (!edge.empty()) text += "\n\n" + LanguageService::Instance()->GetFromFile("UI", OddsKey, "", {edge});
  return text;
}
