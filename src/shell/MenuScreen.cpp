/*
 * Creates the lobby layout under the given root and attaches MenuScene to it; without the layout
 * it only logs.
 */
#include "shell/MenuScreen.h"

#include "core/Res.h"
#include "platform/Log.h"
#include "shell/MenuScene.h"

void CreateMenuScreen(eng::Node* root) {
  eng::Node* screen = Res::LayoutCreate(MenuScene::LayoutName, root);
  if (!screen) {
    eng::Log::Mine(eng::LogLevel::Error, "lobby layout {0} missing", MenuScene::LayoutName);
    return;
  }
  screen->AddComponent<MenuScene>();
}
