/*
 * Shows the current shoe's commitment and the previous shoe's seed, both read from TableShoes.
 * Open reuses the live panel or creates one, then calls Show, which fills the texts through
 * Refresh and holds the back key until the panel goes.
 */
#include "progress/ShoePanel.h"

#include "core/LanguageService.h"
#include "core/Res.h"
#include "core/UiHelpers.h"
#include "data/TableShoes.h"
#include "platform/Text.h"

namespace {

std::string Say(const std::string& key, const std::vector<std::string>& args = {}) {
  return LanguageService::Instance()->GetFromFile("Fairness", key, key, args);
}
}  // namespace

ShoePanel* ShoePanel::Open(eng::Node* screen_root) {
  ShoePanel* panel = Instance();
  if (!panel) {
    eng::Node* n = Res::LayoutCreate(LayoutName, screen_root);
    // Show needs the node pointers that Awake looks up, so the component is added before Show is
    // called below.
    panel = n ? n->AddComponent<ShoePanel>() : nullptr;
  }
  if (panel) panel->Show();
  return panel;
}

// Breaks after 32 characters: 64 digits make two equal lines, 40 make 32 and 8, and 32 or fewer
// come back unchanged.
std::string ShoePanel::TwoLines(const std::string& hex) {
  if (hex.size() <= 32) return hex;
  return hex.substr(0, 32) + "\n" + hex.substr(32);
}

void ShoePanel::Awake() {
  Claim(this);
  eng::Node* root = GetNode();
  CommitmentText = ui::FindText(root, "CommitmentText", LayoutName);
  LastSeedText = ui::FindText(root, "LastSeedText", LayoutName);
  CheckText = ui::FindText(root, "CheckText", LayoutName);
  hidden_ = ui::Find(root, "HiddenText", LayoutName);
  last_label_ = ui::Find(root, "LastLabel", LayoutName);
  ui::BindClicks(root, [this](int index) { OnClick(index); });
}

void ShoePanel::OnDestroy() {
  back_key_.LetGo();
  Release(this);
}

void ShoePanel::Show() {
  GetNode()->SetActive(true);
  GetNode()->SetAsLastSibling();
  Refresh();
  back_key_.Hold(BackKey, [this] { Hide(); });
}

// Also called by ShoeBadge while the panel is open. Without a TableShoes or a commitment, the
// commitment text is blank and the HiddenText node is switched off.
void ShoePanel::Refresh() {
  const TableShoes* shoes = TableShoes::Instance();
  const std::string commitment = shoes ? shoes->Commitment() : "";
  if (CommitmentText) CommitmentText->SetText(TwoLines(commitment));
  if (eng::Node* hidden = hidden_.Get()) hidden->SetActive(!commitment.empty());
  // Includes the null test, so the uses of shoes below are reached only when it exists.
  const bool revealed = shoes && !shoes->LastSeed().empty();
  if (LastSeedText) LastSeedText->SetText(revealed ? TwoLines(shoes->LastSeed()) : Say("Fairness.ShoeNone"));
  if (CheckText)
    CheckText->SetText(revealed ? Say("Fairness.ShoeCheck", {std::to_string(shoes->LastDecks())}) : "");
}

void ShoePanel::Hide() {
  back_key_.LetGo();
  Release(this);
  GetNode()->Destroy();
}

void ShoePanel::OnClick(int index) {
  ui::PlayClick();
  if (index == 0) Hide();
}
