/*
 * Checks what Init does to the player and settings records when a configuration meets the store.
 * An empty store gets the starting balance, the room locks and one achievement entry per
 * configured item, while a saved player keeps its balance and rooms and has its achievement
 * progress renumbered at most once. Saved records are put into the store as encrypted text before
 * Init runs, and Restart makes the next access read the store again. The last two tests call Init
 * without a text, so that it reads the configuration from the asset root.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "chips/GameConfig.h"
#include "data/AchievementStatus.h"
#include "data/CommonSetting.h"
#include "data/DataWorld.h"
#include "data/PlayerData.h"
#include "data/Security.h"
#include "data/SerializerHelper.h"
#include "platform/Assets.h"

namespace {

class ConfigStart : public DataWorld {};

TEST_F(ConfigStart, FirstStartOnAnEmptyStore) {
  XmlConfigManager::Instance()->Init(SixRoomConfigText(5000));
  PlayerData* player = PlayerData::Instance();
  EXPECT_EQ(player->UserChips, 5000);
  EXPECT_EQ(player->HighestChips, 5000);
  for (auto* list : {&player->HandPlayList, &player->PlayWinList, &player->DealerWinList, &player->PushList,
                     &player->SurrenderList, &player->DoubleList, &player->DoubleWinList, &player->SplitList,
                     &player->SplitWinList, &player->PlayerBustList, &player->DealerBustList, &player->DealBjList,
                     &player->PlayerBjList, &player->CurrentWinList, &player->LongWinList, &player->LongLostList,
                     &player->CurrentLostList}) {
    EXPECT_EQ(*list, std::vector<int32_t>(6, 0));
  }
  for (auto* list : {&player->TotalGainList, &player->BestGainList, &player->TotalBetList, &player->BiggestBetList}) {
    EXPECT_EQ(*list, std::vector<int64_t>(6, 0));
  }
  ASSERT_EQ(player->AchieveCompleteInfoList.size(), 40u);
  for (int32_t i = 0; i < 40; ++i) {
    // An entry's id equals its position in the list, and its progress starts at zero.
    EXPECT_EQ(player->AchieveCompleteInfoList[static_cast<size_t>(i)], (AchieveCompleteInfo{i, 0, 0, 0}));
  }
  // True is an open room: a balance of 5000 opens the first four, and the last two stay shut.
  EXPECT_EQ(player->RoomLock, (std::vector<bool>{true, true, true, true, false, false}));
  EXPECT_EQ(player->RoomLastBet, (std::vector<int64_t>{10, 50, 100, 500, 20000, 100000}));
  // Set on a first start too, since a new list is already in the current numbering and must not be
  // moved later.
  EXPECT_TRUE(CommonSetting::Instance()->Version122);
}

TEST_F(ConfigStart, RoomLockUsesTheBalanceAtThatMomentIncludingEqualMinBet) {
  // The balance is 500 and the second room asks exactly 500, so the comparison has to include
  // equality; 501 is one chip too many.
  XmlConfigManager::Instance()->Init(TestConfigText(500, {10, 500, 501}, {}));
  EXPECT_EQ(PlayerData::Instance()->RoomLock, (std::vector<bool>{true, true, false}));
}

TEST_F(ConfigStart, SavedPlayerKeepsBalanceAndRooms) {
  PlayerData saved = PlayerData::CreateFresh();
  // One entry per room of the configuration used below, as a player who has been through a start
  // would have.
  saved.HandPlayList = {3, 0};
  saved.UserChips = 123;
  saved.HighestChips = 9000;
  saved.RoomLock = {true, true};  // opened earlier although 123 is below the second MinBet
  Store().SetString("PlayerData", Security::Encrypt(SerializerHelper::Serialize(saved)));
  XmlConfigManager::Instance()->Init(TestConfigText(5000, {10, 1000}, {}));
  // The configured 5000 is for new players and must not replace a smaller saved balance.
  EXPECT_EQ(PlayerData::Instance()->UserChips, 123);
  EXPECT_EQ(PlayerData::Instance()->HighestChips, 9000);
  EXPECT_EQ(PlayerData::Instance()->RoomLock, (std::vector<bool>{true, true}));
  EXPECT_TRUE(PlayerData::Instance()->RoomLastBet.empty());  // left as it was
}

TEST_F(ConfigStart, ProgressUnderTheOlderNumberingMovesOnce) {
  PlayerData saved = PlayerData::CreateFresh();
  saved.HandPlayList = {0};
  // Each entry begins with its id and its count. The ids are deliberately out of order, so
  // progress has to be found by id and not by its place in the list.
  saved.AchieveCompleteInfoList = {{7, 120, 1, 2}, {3, 55, 1, 1}, {0, 9, 0, 0}};
  Store().SetString("PlayerData", Security::Encrypt(SerializerHelper::Serialize(saved)));
  std::vector<TestAchieve> achieves(5);
  achieves[0].OldId = 0;
  achieves[3].OldId = 7;  // position 3 was number 7; number 3 itself has no successor
  const std::string config = TestConfigText(5000, {10}, achieves);

  XmlConfigManager::Instance()->Init(config);
  // This reference belongs to the record loaded by the first Init. The checks after Restart ask
  // Instance() again instead of using it.
  const auto& list = PlayerData::Instance()->AchieveCompleteInfoList;
  ASSERT_EQ(list.size(), 5u);
  EXPECT_EQ(list[0], (AchieveCompleteInfo{0, 9, 0, 0}));
  EXPECT_EQ(list[1], (AchieveCompleteInfo{1, 0, 0, 0}));
  // The count of 120 comes from old number 7. The 55 saved under old number 3 is dropped, although
  // that number equals this position.
  EXPECT_EQ(list[3], (AchieveCompleteInfo{3, 120, 1, 2}));
  EXPECT_EQ(list[4], (AchieveCompleteInfo{4, 0, 0, 0}));
  EXPECT_TRUE(CommonSetting::Instance()->Version122);

  // Both records are saved, so the next start finds the renumbered list together with the flag
  // that says it was moved.
  PlayerData::Instance()->Save();
  CommonSetting::Instance()->Save();
  Restart();
  XmlConfigManager::Instance()->Init(config);
  // A second move would show here: the saved ids now run from 0 to 4, so a search for old number 7
  // would find nothing and the 120 would be lost.
  EXPECT_EQ(PlayerData::Instance()->AchieveCompleteInfoList[3], (AchieveCompleteInfo{3, 120, 1, 2}));
  EXPECT_EQ(PlayerData::Instance()->AchieveCompleteInfoList[0], (AchieveCompleteInfo{0, 9, 0, 0}));
}

TEST_F(ConfigStart, ALostSettingsRecordNeverMigratesProgressAlreadyInTheNewNumbering) {
  std::vector<TestAchieve> achieves(40);
  for (int i = 0; i < 10; ++i) achieves[static_cast<size_t>(i)].OldId = i;  // as shipped: 10 to 39 are new
  const std::string config = TestConfigText(5000, {10}, achieves);
  PlayerData saved = PlayerData::CreateFresh();
  saved.HandPlayList = {4};
  // The counts differ from entry to entry, so a shifted or cleared one is noticed. If the move ran
  // again, entries 10 to 39 would have no old number to draw from, and entry 12, for example,
  // would fall from 112 to 0.
  for (int32_t i = 0; i < 40; ++i) saved.AchieveCompleteInfoList.push_back({i, 100 + i, 1, 1});
  Store().SetString("PlayerData", Security::Encrypt(SerializerHelper::Serialize(saved)));

  struct Case {
    const char* what;
    std::optional<std::string> common_setting;  // stored text; none = no record
  } cases[] = {{"settings record missing", std::nullopt}, {"settings record unreadable", std::string("garbage")}};
  // The player is stored once, before the loop, and a case changes just the settings record. With
  // that record the flag is gone too, so the saved progress itself has to show that it needs no
  // move.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.common_setting)
      Store().SetString("CommonSetting", *c.common_setting);
    else
      Store().DeleteKey("CommonSetting");
    // Comes after the change to the store, so that Init meets the missing or unreadable settings
    // and not a copy loaded earlier.
    Restart();
    XmlConfigManager::Instance()->Init(config);
    EXPECT_EQ(PlayerData::Instance()->AchieveCompleteInfoList, saved.AchieveCompleteInfoList);
    EXPECT_TRUE(CommonSetting::Instance()->Version122) << "the flag stays in the saved form";
  }
}

TEST_F(ConfigStart, MissingAssetStopsInit) {
  eng::Assets::SetRoot("/nonexistent-asset-root");
  EXPECT_THROW(XmlConfigManager::Instance()->Init(), std::runtime_error);
  EXPECT_FALSE(XmlConfigManager::Instance()->IsLoaded());
}

// The shipped configuration meets what the game expects of it.
TEST_F(ConfigStart, ShippedConfigurationIsSound) {
  eng::Assets::SetRoot(BJ_SOURCE_DIR "/assets");
  XmlConfigManager::Instance()->Init();
  const XmlConfig& config = XmlConfigManager::Instance()->XmlConfig;
  EXPECT_EQ(config.InitCoin, 5000);
  EXPECT_EQ(config.VideoPlayCount, 5);
  EXPECT_EQ(config.VideoPlayReward, 500);
  EXPECT_EQ(config.BonusReward, 1000);
  EXPECT_EQ(config.BonusTime, 14400);
  ASSERT_EQ(config.RoomItemList.size(), 6u);
  for (size_t i = 0; i < config.RoomItemList.size(); ++i) {
    const RoomItem& room = config.RoomItemList[i];
    // Ids must equal positions, because per-room lists such as RoomLock are indexed by position.
    EXPECT_EQ(room.Id, static_cast<int32_t>(i));
    const auto& bets = room.BetList();
    EXPECT_EQ(bets.size(), 5u) << i;
    EXPECT_TRUE(std::is_sorted(bets.begin(), bets.end())) << i;
    for (int64_t value : bets) {
      // A bet has to be the value of a single chip; being payable with several chips is not
      // enough.
      EXPECT_NE(std::find(GameConfig::ChipValueList.begin(), GameConfig::ChipValueList.end(), value),
                GameConfig::ChipValueList.end())
          << "no chip sprite for " << value;
    }
    EXPECT_LT(room.MinBet, room.MaxBet);
  }
  // The store is empty in this test, so the locks follow from the shipped starting balance of
  // 5000.
  EXPECT_EQ(PlayerData::Instance()->RoomLock, (std::vector<bool>{true, true, true, true, false, false}));
  // Ties the file to the enum: an achievement added to one must be added to the other.
  ASSERT_EQ(config.AchieveItemList.size(), static_cast<size_t>(AchievementStatusCount));
  for (size_t i = 0; i < config.AchieveItemList.size(); ++i) {
    const AchieveItem& item = config.AchieveItemList[i];
    EXPECT_EQ(item.Id, static_cast<int32_t>(i));
    const auto& goals = item.GoalList();
    const auto& rewards = item.GoalRewardList();
    // LuckySevens is only ever set to 1, so it has a single step.
    size_t min_steps = i == static_cast<size_t>(AchievementStatus::LuckySevens) ? 1u : 3u;
    EXPECT_GE(rewards.size(), min_steps) << i;
    // Goals without a reward are accepted, but a reward without a goal could never be earned.
    EXPECT_GE(goals.size(), rewards.size()) << i;
    // Equal neighbours pass this check; a step lower than the one before it does not.
    EXPECT_TRUE(std::is_sorted(goals.begin(), goals.end())) << i;
    EXPECT_TRUE(std::is_sorted(rewards.begin(), rewards.end())) << i;
  }
  // The root is static and outlives the fixture, so it is set again for tests that run later in
  // the same process.
  eng::Assets::SetRoot("assets");
}

}  // namespace
