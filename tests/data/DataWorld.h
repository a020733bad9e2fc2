#pragma once
// A fresh game world on an in-memory preference store, with the log captured.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/XmlConfigManager.h"
#include "platform/Log.h"
#include "platform/PrefStore.h"
#include "platform/Services.h"
#include "platform/Singletons.h"

struct TestAchieve {
  int32_t OldId = -1;
  std::string Goal = "10|50|100";
  std::string Reward = "100|200|300";
};

// A configuration text with the given rooms (MinBet each) and achievements.
inline std::string TestConfigText(int32_t init_coin, const std::vector<int32_t>& min_bets,
                                  const std::vector<TestAchieve>& achieves) {
  std::string text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<XmlConfig>\n";
  text += "  <InitCoin>" + std::to_string(init_coin) + "</InitCoin>\n";
  text += "  <VideoPlayCount>5</VideoPlayCount>\n  <VideoPlayReward>500</VideoPlayReward>\n";
  text += "  <BonusReward>1000</BonusReward>\n  <BonusTime>14400</BonusTime>\n";
  for (size_t i = 0; i < min_bets.size(); ++i) {
    int32_t min_bet = min_bets[i];
    text += "  <RoomItem Id=\"" + std::to_string(i) + "\" MinBet=\"" + std::to_string(min_bet) + "\" MaxBet=\"" +
            std::to_string(min_bet * 100) + "\" BetListInfo=\"" + std::to_string(min_bet) + "|" +
            std::to_string(min_bet * 5) + "\" />\n";
  }
  for (size_t i = 0; i < achieves.size(); ++i) {
    text += "  <AchieveItem Id=\"" + std::to_string(i) + "\" OldId=\"" + std::to_string(achieves[i].OldId) +
            "\" Goal=\"" + achieves[i].Goal + "\" Reward=\"" + achieves[i].Reward + "\" />\n";
  }
  return text + "</XmlConfig>\n";
}

// Six rooms, 40 achievements of goals 10/50/100: enough for the ledger and the counters.
inline std::string SixRoomConfigText(int32_t init_coin = 5000) {
  return TestConfigText(init_coin, {10, 50, 100, 500, 20000, 100000}, std::vector<TestAchieve>(40));
}

class DataWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Log::SetEcho(false);
    eng::Singletons::ResetAll();
    store_ = eng::PrefStore::OpenInMemory();
    eng::Services::SetPrefs(store_.get());
  }
  void TearDown() override {
    eng::Singletons::ResetAll();
    eng::Services::SetPrefs(nullptr);
  }
  eng::PrefStore& Store() { return *store_; }
  // Drops the loaded records so the next Instance() reads the store again.
  void Restart() { eng::Singletons::ResetAll(); }

  std::unique_ptr<eng::PrefStore> store_;
  eng::LogCapture log_;
};
