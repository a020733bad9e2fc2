#include "shell/RulesPanel.h"

#include "core/LanguageService.h"
#include "core/Res.h"
#include "shell/HouseEdgeText.h"

namespace {
RulesPanel* g_instance = nullptr;
}  // namespace

RulesPanel* RulesPanel::Instance() { return g_instance; }

RulesPanel* RulesPanel::Create(eng::Node* screen_root) {
  eng::Node* n = Res::LayoutCreate(LayoutName, screen_root);
  return n ? n->AddComponent<RulesPanel>() : nullptr;
}

RulesPanel* RulesPanel::Open(eng::Node* screen_root) {
  // A page closed in this frame is on its way out: a new one replaces it.
  RulesPanel* page = g_instance && !g_instance->GetNode()->PendingDestroy() ? g_instance : Create(screen_root);
  if (page) page->Show();
  return page;
}

void RulesPanel::Awake() {
  g_instance = this;
  InfoPagePanel::Awake();
}

void RulesPanel::OnDestroy() {
  InfoPagePanel::OnDestroy();
  if (g_instance == this) g_instance = nullptr;
}

std::string RulesPanel::PageText() const {
  std::string text = InfoPagePanel::PageText();
  std::string edge = HouseEdgeText::ForSettings();
  if (!edge.empty()) text += "\n\n" + LanguageService::Instance()->GetFromFile("UI", OddsKey, "", {edge});
  return text;
}
