#include "shell/HelpPanel.h"

HelpPanel* HelpPanel::Create(eng::Node* screen_root) {
  return FromLayout(screen_root);
}

HelpPanel* HelpPanel::Open(eng::Node* screen_root) {
  // A page closed in this frame is on its way out: a new one replaces it.
  HelpPanel* page = Instance() && !Instance()->GetNode()->PendingDestroy() ? Instance() : Create(screen_root);
  if (page) page->Show();
  return page;
}

void HelpPanel::Awake() {
  Claim(this);
  InfoPagePanel::Awake();
}

void HelpPanel::OnDestroy() {
  InfoPagePanel::OnDestroy();
  Release(this);
}
