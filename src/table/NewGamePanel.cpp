/*
 * Runs the table's game menu as a sliding panel. Show reuses or builds the menu, registers the
 * back key and slides Panel up. A choice in OnClick starts Hide, which releases the back key and
 * deactivates the node once the slide has ended. IsHiding spans that slide, so a second press
 * cannot start another action.
 */
#include "table/NewGamePanel.h"

#include "chips/TableTimings.h"
#include "core/Sound.h"
#include "data/GameData.h"
#include "platform/Layout.h"
#include "platform/Log.h"
#include "platform/Tween.h"
#include "table/HintController.h"
#include "table/NewGamePage.h"

NewGamePanel* NewGamePanel::Show(eng::Node* parent) {
  NewGamePanel* p = LiveOrBuild(parent);
  if (!p) return nullptr;
  p->IsHiding = false;
  p->GetNode()->SetActive(true);
  p->GetNode()->SetAsLastSibling();
  if (eng::Node* panel = p->Panel.Get()) {
    // Ends any slide still running first, so that two tweens do not pull the panel's y in opposite
    // directions.
    eng::Tweens::KillAll(panel, false);
    panel->SetActive(true);
    panel->SetAnchoredPosition({panel->AnchoredPosition().x, HiddenY});
    eng::Tweens::AnchorMoveY(panel, ShownY, TableTimings::NewGamePanelSlide).SetEase(eng::Ease::OutQuad);
  }
  p->RegisterBackKey();
  return p;
}

void NewGamePanel::Awake() {
  TablePrompt::Awake();
  Panel = eng::Layout::Require(GetNode(), "Panel", Key);
}

void NewGamePanel::Hide() {
  IsHiding = true;
  RescindBackKey();
  eng::Node* panel = Panel.Get();
  if (!panel) {
    GetNode()->SetActive(false);
    return;
  }
  eng::Tweens::AnchorMoveY(panel, HiddenY, TableTimings::NewGamePanelSlide)
      .SetEase(eng::Ease::OutQuad)
      .OnComplete([this] {
        IsHiding = false;
        GetNode()->SetActive(false);
      });
}

void NewGamePanel::OnClick(int32_t index) {
  if (IsHiding) return;
  Sound::PlayOneShot("button_click");
  switch (index) {
    case 0:
    case 3:
    case 4: Hide(); break;
    case 1:
    case 2:
      Hide();
      // Index 2 passes restart as true, index 1 as false.
      if (NewGamePage* page = NewGamePage::Instance()) page->RequestNewGame(index == 2);
      break;
    case 5:
      Hide();
      if (HintController* hint = HintController::Instance()) hint->OpenReview();
      break;
    default: break;
  }
}
