/*
 * Shows a PlayAlert's text on a panel that hides itself, using the parts that Awake finds or adds.
 */
#include "table/WashCardElement.h"

#include "core/LanguageService.h"
#include "platform/Layout.h"
#include "platform/Text.h"
#include "shell/AutoDestoryPanel.h"

void WashCardElement::Awake() {
  eng::Node* panel = eng::Layout::Require(GetNode(), "Panel", "NewMain");
  Panel = panel;
  // Without the panel the members stay null, which Show and IsShowing both allow for.
  if (!panel) return;
  if (eng::Node* t = eng::Layout::Require(panel, "WashText", "NewMain")) WashText = t->GetComponent<eng::Text>();
  AutoHide = panel->GetComponent<AutoDestoryPanel>();
  // Added when the layout's panel has none, as the message would otherwise stay up.
  if (!AutoHide) AutoHide = panel->AddComponent<AutoDestoryPanel>();
}

void WashCardElement::Show(PlayAlert status) {
  std::string key = "Play." + std::string(PlayAlertName(status));
  if (WashText) WashText->SetText(LanguageService::Instance()->GetFromFile("UI", key, key));
  if (eng::Node* panel = Panel.Get()) {
    // Hiding first restarts the self-hiding delay when it is already showing.
    panel->SetActive(false);
    panel->SetActive(true);
  }
}

bool WashCardElement::IsShowing() const {
  eng::Node* panel = Panel.Get();
  return panel && panel->ActiveInHierarchy();
}
