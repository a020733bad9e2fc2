#pragma once
// A game at room 0's table for the window-shape tests: 1000 chips with 100 as
// the last bet, 4 decks, the swipe guide already seen (it would cover the
// buttons), insurance on or off. The caller checks the table opened.
#include <memory>

#include "app/HeadlessGame.h"
#include "data/CommonSetting.h"
#include "data/GameData.h"
#include "data/PlayerData.h"

inline std::unique_ptr<HeadlessGame> OpenTableAtShape(const HeadlessGame::Config& config, bool insurance) {
  auto game = std::make_unique<HeadlessGame>(config);
  game->Frames(2);
  PlayerData::Instance()->UserChips = 1000;
  PlayerData::Instance()->RoomLastBet[0] = 100;
  CommonSetting* cs = CommonSetting::Instance();
  cs->CardDeck = 4;
  cs->HandDragGuide = true;
  cs->Insurance = insurance;
  GameData::Instance()->RoomId = 0;
  GameData::Instance()->CardDeck = 4;
  game->Engine().LoadScreen("NewMain");
  game->Frames(2);
  return game;
}
