#pragma once
// A headless game opened at the table with a chosen balance, bet and settings,
// and helpers to put chosen cards on top of the shoe and to play the round.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/HeadlessGame.h"
#include "chips/UserChipsController.h"
#include "data/CommonSetting.h"
#include "data/GameData.h"
#include "data/PlayerData.h"
#include "data/Tombstone.h"
#include "platform/Log.h"
#include "table/GameOverItem.h"
#include "table/NewGamePage.h"
#include "table/Player.h"
#include "table/PokerCard.h"

using Card = std::pair<Suit, int32_t>;

// Cards by rank with rotating suits, enough for the few cards a test stacks.
inline std::vector<Card> Ranks(std::initializer_list<int32_t> numbers) {
  std::vector<Card> out;
  int32_t i = 0;
  for (int32_t n : numbers) out.emplace_back(static_cast<Suit>(i++ % 4), n);
  return out;
}

struct TableOptions {
  int64_t Chips = 1000;
  int64_t LastBet = 100;  // the bet the table places when it opens
  int32_t Room = 0;       // chips 10|25|50|100|500, bets 10 to 1000
  int32_t Decks = 4;
  bool Insurance = false;
  bool Surrender = false;
  bool HandDrag = true;
  bool GuideDismissed = true;  // the swipe guide would cover the buttons
  bool S17StandNeeded = false;
  int Width = 720, Height = 1280;  // the window, in pixels
};

class TableWorld : public ::testing::Test {
 protected:
  void SetUp() override { eng::Log::SetEcho(getenv("BJ_TABLE_LOG") != nullptr); }
  void TearDown() override {
    game_.reset();
    EXPECT_FALSE(log_.Contains("round flags set")) << "a flag combination that must not occur";
  }

  void Open(const TableOptions& o = {}) {
    game_.reset();  // one world at a time
    HeadlessGame::Config config;
    config.ScreenWidth = o.Width;
    config.ScreenHeight = o.Height;
    game_ = std::make_unique<HeadlessGame>(config);
    game_->Frames(2);  // the lobby is up
    PlayerData* pd = PlayerData::Instance();
    pd->UserChips = o.Chips;
    if (static_cast<size_t>(o.Room) < pd->RoomLastBet.size()) pd->RoomLastBet[static_cast<size_t>(o.Room)] = o.LastBet;
    CommonSetting* cs = CommonSetting::Instance();
    cs->CardDeck = o.Decks;
    cs->Insurance = o.Insurance;
    cs->Surrender = o.Surrender;
    cs->HandDrag = o.HandDrag;
    cs->HandDragGuide = o.GuideDismissed;
    cs->IsS17StandNeeed = o.S17StandNeeded;
    GameData::Instance()->RoomId = o.Room;
    GameData::Instance()->CardDeck = o.Decks;
    game_->Engine().LoadScreen("NewMain");
    game_->Frames(2);
    ASSERT_NE(Page(), nullptr) << "the table did not open";
    // Let the bet placed at opening land.
    game_->Seconds(1.0f);
  }

  HeadlessGame& Game() { return *game_; }
  NewGamePage* Page() { return NewGamePage::Instance(); }
  Player* Me() { return Page()->MyPlayer; }
  Player* Split() { return Page()->SplitPlayer; }
  Player* Dealer() { return Page()->EnemyPlayer; }
  GameState State() { return GameData::Instance()->state; }
  int64_t Chips() { return PlayerData::Instance()->UserChips; }
  int64_t Display() { return UserChipsController::Instance() ? UserChipsController::Instance()->tempChips : -1; }

  // Stacks the shoe: the deal takes player, dealer, player, dealer (hole), then the rest in order.
  void Stack(const std::vector<Card>& cards) { Page()->StackShoeTop(cards); }

  // Deal and run until the hands are being played (or the round already ended).
  void Deal() {
    ASSERT_TRUE(game_->Press("BtnDeal")) << "Deal could not be pressed";
    ASSERT_TRUE(game_->RunUntil([&] { return State() == GameState::Playing || State() == GameState::GameOver; }, 5));
  }
  // Runs until a button can be pressed (a card landing enables Hit again), then presses it.
  void Press(const std::string& button) {
    ASSERT_TRUE(game_->RunUntil([&] { return game_->CanPress(button); }, 5)) << button << " never became pressable";
    ASSERT_TRUE(game_->Press(button));
  }
  void RunToResult() {
    ASSERT_TRUE(game_->RunUntil([&] { return State() == GameState::GameOver; }, 15)) << "the round did not end";
  }
  // The result and every chip flight that books it, until the table is at rest.
  void RunToSettled() {
    RunToResult();
    ASSERT_TRUE(game_->RunToTableRest()) << "the table did not come to rest";
  }
  std::string Banner() {
    if (!Page()->GameOverItem || !Page()->GameOverItem->Shown) return "";
    return std::string(GameOverStatusName(*Page()->GameOverItem->Shown));
  }
  int SoundCount(const std::string& name) {
    int n = 0;
    for (const auto& s : game_->Sounds()) n += s == name;
    return n;
  }

  std::unique_ptr<HeadlessGame> game_;
  eng::LogCapture log_;
};
