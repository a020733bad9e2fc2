/*
 * Keeps a single insurance prompt that is built on the first Show, hidden by a click or Dismiss,
 * and shown again with a new title. Awake registers the instance, so Show can test it right after
 * adding the component.
 */
#include "table/InsurancePanel.h"

#include "platform/Layout.h"
#include "platform/Text.h"
#include "shell/GameRoot.h"
#include "table/NewGamePage.h"

namespace {
InsurancePanel* g_instance = nullptr;
}

InsurancePanel* InsurancePanel::Instance() { return g_instance; }

InsurancePanel* InsurancePanel::Show(const std::string& title, eng::Node* parent) {
  if (!g_instance) {
    eng::Node* node = Build(Key, parent);
    if (!node) return nullptr;
    node->AddComponent<InsurancePanel>();
  }
  if (!g_instance) return nullptr;
  if (g_instance->TitleText) g_instance->TitleText->SetText(title);
  g_instance->GetNode()->SetActive(true);
  g_instance->GetNode()->SetAsLastSibling();
  g_instance->RegisterBackKey();
  return g_instance;
}

void InsurancePanel::Awake() {
  g_instance = this;
  if (eng::Node* t = eng::Layout::Require(GetNode(), "TitleText", Key)) TitleText = t->GetComponent<eng::Text>();
  BindButtons();
}

void InsurancePanel::OnDestroy() {
  TablePanel::OnDestroy();
  if (g_instance == this) g_instance = nullptr;
}

void InsurancePanel::OnClick(int32_t index) {
  if (GameRoot* root = GameRoot::Instance()) root->PlayOneShot("button_click");
  if (index != 0 && index != 1) return;
  // The prompt closes before the page acts on the answer, so the play buttons come back to an
  // uncovered table.
  Close(false);
  if (NewGamePage* page = NewGamePage::Instance()) page->InsuranceOperate(index == 1);
}
