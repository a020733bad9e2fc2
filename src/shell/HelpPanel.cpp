/*
 * Claims the help page's single live slot before the shared page set-up and releases it after
 * tear-down.
 */
#include "shell/HelpPanel.h"

HelpPanel* HelpPanel::Create(eng::Node* screen_root) {
  return FromLayout(screen_root);
}

HelpPanel* HelpPanel::Open(eng::Node* screen_root) { return OpenExisting(screen_root); }

void HelpPanel::Awake() {
  Claim(this);
  InfoPagePanel::Awake();
}

void HelpPanel::OnDestroy() {
  InfoPagePanel::OnDestroy();
  Release(this);
}
