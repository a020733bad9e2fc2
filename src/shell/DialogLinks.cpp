/*
 * Fills two hooks with callbacks, one adding the coach's graph to a statistics page, one opening
 * the profile panel; the screen is looked up at each call, since it may have changed since
 * start-up.
 */
#include "shell/DialogLinks.h"

#include "chips/ChipsPanelLink.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "progress/StatisticsPanel.h"
#include "shell/CoachStatisticsGraph.h"
#include "shell/ProfilePanel.h"

void RegisterDialogLinks() {
  StatisticsPanel::AddCoachGraph() = [](eng::Node* page) { CoachStatisticsGraph::AddTo(page); };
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
