#pragma once
// The lobby, headless, with helpers for the general dialogs: the back-key
// stack as a list of keys, and pressing a button of one given panel (names
// such as "BtnRules" repeat between the lobby and the side menu).
#include <string>
#include <vector>

#include "core/BackKeyManager.h"
#include "platform/Button.h"
#include "shell/LobbyWorld.h"

class DialogWorld : public LobbyWorld {
 protected:
  static std::vector<std::string> StackKeys() {
    std::vector<std::string> keys;
    for (const auto& d : BackKeyManager::Init()->Stack) keys.push_back(d.Key);
    return keys;
  }
  static bool OnStack(const std::string& key) { return BackKeyManager::Init()->Contains(key); }
  eng::Node* Screen() { return Game().Engine().ScreenRoot(); }
  // Presses `name` under `root` through the pointer path and runs that frame.
  bool PressIn(eng::Node* root, const std::string& name) {
    eng::Node* n = root ? root->FindDeep(name) : nullptr;
    auto* b = n ? n->GetComponent<eng::Button>() : nullptr;
    if (!b || !Game().Engine().PressButton(b)) return false;
    Game().Frames(1);
    return true;
  }
};
