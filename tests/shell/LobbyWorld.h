#pragma once
// The whole game, headless, opened on the lobby; helpers to reach its cards
// and press buttons inside a named card as a player would.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/HeadlessGame.h"
#include "core/BackKeyManager.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "shell/MenuScene.h"
#include "shell/RoomElement.h"

class LobbyWorld : public ::testing::Test {
 protected:
  void SetUp() override { eng::Log::SetEcho(false); }
  void TearDown() override { game_.reset(); }

  // Builds the game, runs `before_start` (records already loadable), then the
  // start-up sequence; the lobby is open when this returns.
  void Open(HeadlessGame::Config config = {}, const std::function<void()>& before_start = {}) {
    config.Start = false;
    game_ = std::make_unique<HeadlessGame>(config);
    EnsureBackKeyDispatch();
    if (before_start) before_start();
    Game().World().Start();
    Game().Frames(1);
  }
  HeadlessGame& Game() { return *game_; }
  MenuScene* Lobby() { return MenuScene::Instance(); }

  eng::Node* Card(int index) {
    return Lobby() ? Lobby()->GetNode()->FindDeep("RoomItem" + std::to_string(index)) : nullptr;
  }
  eng::Node* InCard(int index, const std::string& child) {
    eng::Node* card = Card(index);
    return card ? card->FindDeep(child) : nullptr;
  }
  // Presses the button `child` of card `index` through the pointer path and runs that frame.
  bool PressInCard(int index, const std::string& child) {
    eng::Node* n = InCard(index, child);
    auto* b = n ? n->GetComponent<eng::Button>() : nullptr;
    if (!b || !Game().Engine().PressButton(b)) return false;
    Game().Frames(1);
    return true;
  }
  // Puts card `index` on the centre line, as a finished drag would.
  void CentreCard(int index) {
    Lobby()->SetStripX(Lobby()->LeftPosX - Card(index)->AnchoredPosition().x);
  }
  // Returns from the table as the table's back button does.
  void BackToLobby() {
    Game().Engine().LoadScreen("Menu");
    Game().Frames(1);
  }

  // The game dispatches the back-key stack once per frame; while the root does
  // not do it yet, the test does it in its place (never both).
  void EnsureBackKeyDispatch() {
    int probe_calls = 0;
    BackKeyManager::Init()->ReceiveDelegateArgsFunc(
        "Probe",
        [&probe_calls](const std::string&) {
          ++probe_calls;
          return false;
        },
        false, 1);
    eng::Input::QueueBackKey();
    Game().Frames(1);
    BackKeyManager::Init()->RescindDelegate("Probe");
    if (probe_calls == 0) Game().Engine().AddFrameHook([] { BackKeyManager::Init()->Update(); });
  }

  std::unique_ptr<HeadlessGame> game_;
};
