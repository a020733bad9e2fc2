/*
 * Shows and hides two banner nodes, and publishes the component through a static pointer set in
 * Awake and cleared in OnDestroy.
 */
#include "presentation/GameOverEffect.h"

#include "platform/Layout.h"

namespace {
GameOverEffect*& Slot() {
  static GameOverEffect* instance = nullptr;
  return instance;
}
void SetShown(const eng::NodeRef& ref, bool shown) {
  if (eng::Node* n = ref.Get()) n->SetActive(shown);
}
}  // namespace

GameOverEffect* GameOverEffect::Instance() { return Slot(); }

void GameOverEffect::Awake() {
  Slot() = this;
  YouWinImage = eng::Layout::Require(GetNode(), "YouWinImage", GetNode()->Name());
  BlackJackImage = eng::Layout::Require(GetNode(), "BlackJackImage", GetNode()->Name());
}

void GameOverEffect::OnDestroy() {
  // A newer instance may have taken the slot since; destroying the older one must not clear it.
  if (Slot() == this) Slot() = nullptr;
}

void GameOverEffect::Init() {
  SetShown(YouWinImage, false);
  SetShown(BlackJackImage, false);
}

void GameOverEffect::ShowYouWin() { SetShown(YouWinImage, true); }

void GameOverEffect::ShowBj() { SetShown(BlackJackImage, true); }
