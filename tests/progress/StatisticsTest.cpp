/*
 * Checks the per-room counters that PlayerData keeps and the Tombstone calls that change them. The
 * StaticsAdd calls take no room: they use GameData's RoomId, so a test sets that first, books some
 * hands and then reads the PlayerData lists back at that index. The objects are shared singletons,
 * which the fixture prepares with a six-room configuration before each test.
 */
#include <gtest/gtest.h>

#include "data/DataWorld.h"
#include "data/GameData.h"
#include "data/PlayerData.h"
#include "data/Tombstone.h"

namespace {

class Statistics : public DataWorld {
 protected:
  void SetUp() override {
    DataWorld::SetUp();
    // Needs the base set-up first. Six rooms make 0 to 5 the valid indexes, which the list sizes
    // and the unknown room 9 below rely on.
    XmlConfigManager::Instance()->Init(SixRoomConfigText(5000));
  }
  PlayerData& Player() { return *PlayerData::Instance(); }
  Tombstone& Book() { return *Tombstone::Instance(); }
};

TEST_F(Statistics, StreaksCountHandsPerRoom) {
  GameData::Instance()->RoomId = 2;
  const int32_t expected_runs[] = {1, 2, 3};
  for (int32_t run : expected_runs) {
    Book().StaticsAddPlayWin(1);
    EXPECT_EQ(Player().CurrentWinList[2], run);
  }
  EXPECT_EQ(Player().LongWinList[2], 3);
  EXPECT_EQ(Book().AchieveFinishCount(static_cast<int32_t>(AchievementStatus::HandMaster)), 3);

  GameData::Instance()->RoomId = 0;
  Book().StaticsAddLost();  // another room: room 2's run goes on
  EXPECT_EQ(Player().CurrentWinList[2], 3);

  GameData::Instance()->RoomId = 2;
  Book().StaticsAddPush(1);  // a push ends neither run
  EXPECT_EQ(Player().CurrentWinList[2], 3);
  // The loss sets the win run from 3 to 0 and starts a losing run of 1; the longest run and the
  // total of wins stay at 3.
  Book().StaticsAddLost();  // one lost hand
  EXPECT_EQ(Player().CurrentWinList[2], 0);
  EXPECT_EQ(Player().CurrentLostList[2], 1);
  EXPECT_EQ(Player().LongLostList[2], 1);
  EXPECT_EQ(Player().LongWinList[2], 3);
  EXPECT_EQ(Player().PlayWinList[2], 3);
  EXPECT_EQ(Player().PushList[2], 1);
}

TEST_F(Statistics, HandMasterFollowsTheLongestRunOfAnyRoomOnlyUpwards) {
  GameData::Instance()->RoomId = 1;
  for (int i = 0; i < 4; ++i) Book().StaticsAddPlayWin(1);
  GameData::Instance()->RoomId = 3;
  // Room 3 reaches a run of just 2, so the achievement must keep room 1's 4 and not follow the
  // latest run.
  for (int i = 0; i < 2; ++i) Book().StaticsAddPlayWin(1);
  EXPECT_EQ(Book().AchieveFinishCount(static_cast<int32_t>(AchievementStatus::HandMaster)), 4);
}

TEST_F(Statistics, CountersOnlyTouchTheCurrentRoom) {
  GameData::Instance()->RoomId = 5;
  Book().StaticsAddHandPlay(2);
  Book().StaticsAddDoubleWin(1);
  Book().StaticsAddSplitWin(1);
  // Comparing the whole list also catches a count that lands in a wrong room.
  EXPECT_EQ(Player().HandPlayList, (std::vector<int32_t>{0, 0, 0, 0, 0, 2}));
  EXPECT_EQ(Player().DoubleWinList, (std::vector<int32_t>{0, 0, 0, 0, 0, 1}));
  EXPECT_EQ(Player().SplitWinList, (std::vector<int32_t>{0, 0, 0, 0, 0, 1}));
  GameData::Instance()->RoomId = 9;  // no such room: nothing to count, nothing breaks
  Book().StaticsAddHandPlay(1);
  Book().StaticsAddPlayWin(1);
  EXPECT_EQ(Player().HandPlayList[5], 2);
}

TEST_F(Statistics, ResetZeroesEveryCounterAndTakesTheBalanceAsHighest) {
  GameData::Instance()->RoomId = 1;
  Book().StaticsAddPlayWin(1);
  Book().StaticsAddLost();
  Player().TotalBetList[1] = 900;
  Player().BiggestBetList[0] = 50;
  // Achievement progress is not among the things ResetData clears, so the 12 must survive.
  Player().AchieveCompleteInfoList[0].FinishCount = 12;
  Player().UserChips = 3100;
  Player().ResetData();
  EXPECT_EQ(Player().PlayWinList, std::vector<int32_t>(6, 0));
  EXPECT_EQ(Player().CurrentLostList, std::vector<int32_t>(6, 0));
  EXPECT_EQ(Player().LongLostList, std::vector<int32_t>(6, 0));
  EXPECT_EQ(Player().TotalBetList, std::vector<int64_t>(6, 0));
  EXPECT_EQ(Player().BiggestBetList, std::vector<int64_t>(6, 0));
  EXPECT_EQ(Player().HighestChips, 3100);
  EXPECT_EQ(Player().UserChips, 3100);
  EXPECT_EQ(Player().AchieveCompleteInfoList[0].FinishCount, 12);
}

}  // namespace
