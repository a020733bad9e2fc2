/*
 * Builds a prompt's node and routes its buttons and back key to the same OnClick. The back-key
 * handler captures the panel, so it must be withdrawn before the panel goes; Close and OnDestroy
 * both do so.
 */
#include "core/TablePanel.h"

#include "core/BackKeyManager.h"
#include "core/Res.h"
#include "core/UiHelpers.h"
#include "platform/Engine.h"

eng::Node* TablePanel::Build(const char* layout, eng::Node* parent) {
  if (!parent) {
    eng::Engine* engine = eng::Engine::Current();
    parent = engine ? engine->ScreenRoot() : nullptr;
  }
  if (!parent) return nullptr;
  return Res::LayoutCreate(layout, parent);
}

void TablePanel::BindButtons() {
  ui::BindClicks(GetNode(), [this](int index) { OnClick(index); });
}

void TablePanel::RegisterBackKey() {
  BackKeyManager* keys = BackKeyManager::Init();
  // Showing a panel that is still registered keeps its existing handler.
  if (keys->Contains(key_)) return;
  keys->ReceiveDelegateArgsFunc(
      key_,
      [this](const std::string&) {
        OnClick(0);
        return false;
      },
      false, 1.0f);
}

void TablePanel::RescindBackKey() {
  BackKeyManager* keys = BackKeyManager::Init();
  // The test lets OnDestroy repeat the withdrawal after Close has already done it.
  if (keys->Contains(key_)) keys->RescindDelegate(key_);
}

void TablePanel::Close(bool destroy) {
  RescindBackKey();
  if (destroy) {
    GetNode()->Destroy();
  } else {
    GetNode()->SetActive(false);
  }
}

void TablePanel::OnDestroy() { RescindBackKey(); }
