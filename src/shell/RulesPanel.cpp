/*
 * Adds a house edge section below the base page's text, or nothing when the edge line is empty.
 */
#include "shell/RulesPanel.h"

#include "core/LanguageService.h"
#include "shell/HouseEdgeText.h"

std::string RulesPanel::PageText() const {
  std::string text = InfoPagePanel::PageText();
  std::string edge = HouseEdgeText::ForSettings();
  if (!edge.empty()) text += "\n\n" + LanguageService::Instance()->GetFromFile("UI", OddsKey, "", {edge});
  return text;
}
