#include "shell/HelpPanel.h"

#include "core/Res.h"

namespace {
HelpPanel* g_instance = nullptr;
}  // namespace

HelpPanel* HelpPanel::Instance() { return g_instance; }

HelpPanel* HelpPanel::Create(eng::Node* screen_root) {
  eng::Node* n = Res::LayoutCreate(LayoutName, screen_root);
  return n ? n->AddComponent<HelpPanel>() : nullptr;
}

HelpPanel* HelpPanel::Open(eng::Node* screen_root) {
  // A page closed in this frame is on its way out: a new one replaces it.
  HelpPanel* page = g_instance && !g_instance->GetNode()->PendingDestroy() ? g_instance : Create(screen_root);
  if (page) page->Show();
  return page;
}

void HelpPanel::Awake() {
  g_instance = this;
  InfoPagePanel::Awake();
}

void HelpPanel::OnDestroy() {
  InfoPagePanel::OnDestroy();
  if (g_instance == this) g_instance = nullptr;
}
