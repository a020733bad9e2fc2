/*
 * Puts the shortened commitment on the table's shoe and keeps it up to date. Attach creates the
 * node and component, Awake registers a listener with TableShoes, and that listener leads to
 * Refresh, which shows or hides the button.
 */
#include "progress/ShoeBadge.h"

#include "core/LanguageService.h"
#include "core/Res.h"
#include "core/UiHelpers.h"
#include "data/TableShoes.h"
#include "platform/Engine.h"
#include "platform/Text.h"
#include "progress/ShoePanel.h"

ShoeBadge* ShoeBadge::Attach(eng::Node* shoe) {
  if (!shoe) return nullptr;
  eng::Node* n = Res::LayoutCreate(LayoutName, shoe);
  return n ? n->AddComponent<ShoeBadge>() : nullptr;
}

// Cuts the commitment to its first 8 characters and adds an ellipsis; a shorter string is kept
// whole.
std::string ShoeBadge::ShortForm(const std::string& commitment) {
  const std::string digits = commitment.substr(0, ShortDigits);
  return LanguageService::Instance()->GetFromFile("Fairness", "Fairness.Commitment", "Shoe {0}", {digits + "\u2026"});
}

void ShoeBadge::Awake() {
  button_ = ui::Find(GetNode(), "BtnShoe", LayoutName);
  eng::NodeRef self = GetNode();
  ui::BindClicks(GetNode(), [](int) {
    ui::PlayClick();
    // The panel goes over the whole screen, not inside the shoe.
    eng::Engine* engine = eng::Engine::Current();
    if (eng::Node* screen = engine ? engine->ScreenRoot() : nullptr) ShoePanel::Open(screen);
  });
  if (TableShoes* shoes = TableShoes::Instance()) {
    // The listener holds a node reference instead of this, so a call that comes after the badge is
    // gone finds no node and does nothing.
    shoes->SetListener([self] {
      if (eng::Node* n = self.Get())
        if (auto* badge = n->GetComponent<ShoeBadge>()) badge->Refresh();
    });
  }
  Refresh();
}

void ShoeBadge::OnDestroy() {
  if (TableShoes* shoes = TableShoes::Instance()) shoes->SetListener(nullptr);
}

void ShoeBadge::Refresh() {
  eng::Node* button = button_.Get();
  if (!button) return;
  const TableShoes* shoes = TableShoes::Instance();
  const bool committed = shoes && !shoes->Commitment().empty();
  button->SetActive(committed);
  if (!committed) return;
  if (eng::Node* text = button->FindDeep("CommitmentText"))
    if (auto* t = text->GetComponent<eng::Text>()) t->SetText(ShortForm(shoes->Commitment()));
  // An open ShoePanel sets no listener of its own, so a new commitment reaches it through this
  // call.
  if (ShoePanel* panel = ShoePanel::Instance()) panel->Refresh();
}
