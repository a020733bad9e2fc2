#pragma once
// A headless table corner for the chip tests: an engine, an in-memory store, a
// configuration whose rooms carry the chip lists the tests need, a balance
// display, bet stacks built like the table layout's, and a stand-in for the
// main seat wired to its stack's reports the way the table page wires its own.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "chips/ParticleChip.h"
#include "chips/TableLink.h"
#include "chips/UserBetController.h"
#include "chips/UserChipsController.h"
#include "data/GameData.h"
#include "data/PlayerData.h"
#include "data/Tombstone.h"
#include "data/XmlConfigManager.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/PrefStore.h"
#include "platform/Services.h"
#include "platform/Singletons.h"
#include "platform/Text.h"
#include "platform/Time.h"

// Room 0 has the chips 1, 5, 10, 25, 100; room 1 only 1 and 5; rooms 2..5 are filler.
inline std::string ChipsConfigText() {
  std::string text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<XmlConfig>\n";
  text += "  <InitCoin>5000</InitCoin>\n  <VideoPlayCount>5</VideoPlayCount>\n";
  text += "  <VideoPlayReward>500</VideoPlayReward>\n  <BonusReward>1000</BonusReward>\n";
  text += "  <BonusTime>14400</BonusTime>\n";
  const char* lists[] = {"1|5|10|25|100", "1|5", "10|50", "50|100", "100|500", "500|1000"};
  const int mins[] = {1, 1, 10, 50, 100, 500};
  for (int i = 0; i < 6; ++i) {
    text += "  <RoomItem Id=\"" + std::to_string(i) + "\" MinBet=\"" + std::to_string(mins[i]) + "\" MaxBet=\"" +
            std::to_string(mins[i] * 10000) + "\" BetListInfo=\"" + lists[i] + "\" />\n";
  }
  for (int i = 0; i < 40; ++i)
    text += "  <AchieveItem Id=\"" + std::to_string(i) + "\" OldId=\"-1\" Goal=\"10|50|100\" Reward=\"100|200|300\" />\n";
  return text + "</XmlConfig>\n";
}

// What the main seat does around its stack in the bet phase (the table's
// Player does the same): the stake, its chip list and the queue of requests.
struct FakeSeat {
  int64_t BetAmount = 0;
  std::vector<int64_t> UserBetChipList;
  std::vector<std::string> UserActionList;
  UserBetController* Stack = nullptr;

  void BetChips(int64_t value) {
    UserBetChipList.push_back(value);
    BetAmount += value;
    if (auto* d = UserChipsController::Instance()) d->BetChips(BetAmount);
    Stack->PlayerBetClick(value, BetAmount, nullptr);
  }
  void Bet2XChips() {
    std::vector<int64_t> copy = UserBetChipList;
    UserBetChipList.insert(UserBetChipList.end(), copy.begin(), copy.end());
    BetAmount *= 2;
    if (auto* d = UserChipsController::Instance()) d->BetChips(BetAmount);
    if (Stack->BetComplete)
      Stack->Bet2XChips(BetAmount);
    else
      UserActionList.push_back("Bet2X");
  }
  void ClearChips() {
    UserBetChipList.clear();
    BetAmount = 0;
    if (Stack->BetComplete)
      Stack->ClearBet(0);
    else
      UserActionList.push_back("ClearBet");
    if (auto* d = UserChipsController::Instance()) d->ResetFakeChip();
  }
  // The stack is rebuilt: what waited for it runs.
  void RunQueued() {
    std::vector<std::string> queue;
    queue.swap(UserActionList);
    for (const auto& request : queue) {
      if (request == "ClearBet") Stack->ClearBet(0);
      if (request == "Bet2X") Stack->Bet2XChips(BetAmount);
    }
  }
};

class ChipsWorld : public ::testing::Test {
 protected:
  static constexpr float kStep = 1.0f / 60;

  void SetUp() override {
    eng::Log::SetEcho(false);
    eng::Singletons::ResetAll();
    store_ = eng::PrefStore::OpenInMemory();
    eng::Services::SetPrefs(store_.get());
    XmlConfigManager::Instance()->Init(ChipsConfigText());
    GameData::Instance()->RoomId = 0;
    PlayerData::Instance()->UserChips = 10000;
    engine_ = std::make_unique<eng::Engine>();
  }

  void TearDown() override {
    TableLink::Get().Clear();
    engine_.reset();
    eng::Singletons::ResetAll();
    eng::Services::SetPrefs(nullptr);
  }

  eng::Node* Root() { return engine_->ScreenRoot(); }

  static eng::Node* Anchor(const std::string& name, eng::Node* parent, eng::Vec2 pos) {
    eng::Node* n = eng::Node::Create(name, parent);
    n->SetAnchoredPosition(pos);
    return n;
  }

  // The balance display at the top of the table.
  UserChipsController* MakeDisplay(eng::Vec2 pos = {0, 560}) {
    eng::Node* root = Anchor("UserChips", Root(), pos);
    root->SetActive(false);
    eng::Node::Create("ChipText", root)->AddComponent<eng::Text>();
    eng::Node::Create("Effect", root)->AddComponent<eng::Image>();
    eng::Node* video = Anchor("VideoRewardText", root, {0, -100});
    video->AddComponent<eng::Text>();
    auto* display = root->AddComponent<UserChipsController>();
    root->SetActive(true);
    return display;
  }

  // A bet spot with the children the stack looks up.
  UserBetController* MakeStack(const std::string& name, eng::Vec2 pos) {
    eng::Node* root = Anchor(name, Root(), pos);
    root->SetActive(false);
    eng::Node* show = Anchor("BetShow", root, {0, 60});
    eng::Node::Create("BetText", show)->AddComponent<eng::Text>();
    show->SetActive(false);
    eng::Node::Create("BetStorage", root);
    Anchor("BetTemp", root, {0, 0});
    Anchor("LostBetMiddle", root, {0, 200});
    Anchor("ClearBetMiddle", root, {-100, 200});
    auto* stack = root->AddComponent<UserBetController>();
    root->SetActive(true);
    return stack;
  }

  // Display, main stack and win stack, with the seat wired as the table wires it.
  void MakeTable() {
    display_ = MakeDisplay();
    stack_ = MakeStack("BetSpot", {0, -200});
    win_stack_ = MakeStack("WinBetSpot", {150, -200});
    seat_.Stack = stack_;
    stack_->OnChipsShown = [this](const std::vector<int64_t>& values) { seat_.UserBetChipList = values; };
    stack_->OnRebuilt = [this] { seat_.RunQueued(); };
    win_stack_->OnWinLanded = [this] { ++wins_landed_; };
    TableLink& link = TableLink::Get();
    link.UserWinBetAction = win_stack_;
    link.DealChipStartPosTransform = Anchor("DealChipStart", Root(), {0, 400});
    link.DealChipPosTransform = Anchor("DealChipPos", Root(), {-200, 400});
  }

  void Frames(int n, float dt = kStep) {
    for (int i = 0; i < n; ++i) engine_->Frame(dt);
  }
  void Seconds(float s, float dt = kStep) {
    int n = static_cast<int>(s / dt + 0.5f);
    Frames(n, dt);
  }

  // Names of the live chips of a list, in list order.
  static std::vector<std::string> Names(const std::vector<eng::NodeRef>& chips) {
    std::vector<std::string> out;
    for (const auto& c : chips)
      if (c) out.push_back(c->Name());
    return out;
  }

  std::unique_ptr<eng::PrefStore> store_;
  std::unique_ptr<eng::Engine> engine_;
  eng::LogCapture log_;
  FakeSeat seat_;
  UserChipsController* display_ = nullptr;
  UserBetController* stack_ = nullptr;
  UserBetController* win_stack_ = nullptr;
  int wins_landed_ = 0;  // reports of the win stack's chips reaching the balance
};
