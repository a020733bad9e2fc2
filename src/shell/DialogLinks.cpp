/*
 * The callback looks up the engine and its screen on each call, not at registration; without a
 * screen it logs a warning and opens nothing.
 */
#include "shell/DialogLinks.h"

#include "chips/ChipsPanelLink.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "shell/ProfilePanel.h"

void RegisterDialogLinks() {
  ChipsPanelLink::OpenProfilePanel() = [] {
    eng::Engine* engine = eng::Engine::Current();
    eng::Node* screen = engine ? engine->ScreenRoot() : nullptr;
    if (!screen) {
      eng::Log::Mine(eng::LogLevel::Warning, "ProfilePanel not opened: no live screen");
      return;
    }
    ProfilePanel::Open(screen);
  };
}
