#include <gtest/gtest.h>

#include "data/DataWorld.h"
#include "data/GameData.h"
#include "data/PlayerData.h"
#include "data/Tombstone.h"

namespace {

class Ledger : public DataWorld {
 protected:
  void SetUp() override {
    DataWorld::SetUp();
    XmlConfigManager::Instance()->Init(SixRoomConfigText(5000));
    // Lines logged during the setup would shift the indexes and the booking count used below, so
    // the log is emptied last.
    log_.Clear();
  }
  PlayerData& Player() { return *PlayerData::Instance(); }
  Tombstone& Book() { return *Tombstone::Instance(); }
  // A booking writes one line with its reason, so counting that word counts bookings.
  size_t Bookings() const { return log_.Count("reason:"); }
};

TEST_F(Ledger, LossBelowZeroLogsTheUnclampedTotalThenClamps) {
  Player().UserChips = 300;
  // 300 - 500 = -200 is what the log has to show, although the balance itself ends at 0.
  Book().AddChips(-500, "lost");
  ASSERT_EQ(log_.Lines().size(), 2u);
  EXPECT_EQ(log_.Lines()[0].Level, eng::LogLevel::Info);
  EXPECT_EQ(log_.Lines()[0].Text, "current:300 add:-500 total:-200 reason:lost");
  EXPECT_EQ(log_.Lines()[1].Level, eng::LogLevel::Error);
  EXPECT_EQ(log_.Lines()[1].Text, "No Chips");
  EXPECT_EQ(Player().UserChips, 0);
  EXPECT_EQ(Player().HighestChips, 5000);
}

TEST_F(Ledger, PendingAmountsAddUpAndAreBookedOnce) {
  Book().AddTempChips(100, "WinResult");
  Book().AddTempChips(100, "WinResult");
  EXPECT_EQ(Player().UserChips, 5000);
  EXPECT_EQ(Bookings(), 0u);
  // Both pending amounts under this key go into one booking: 100 + 100 = 200, and 5000 becomes
  // 5200.
  Book().ClearAndSave("WinResult", 0);
  EXPECT_EQ(Player().UserChips, 5200);
  EXPECT_TRUE(log_.Contains("current:5000 add:200 total:5200 reason:WinResult"));
  // The key now holds 0, and the next one was never added. Neither may produce a booking.
  Book().ClearAndSave("WinResult", 0);
  Book().ClearAndSave("NeverAdded", 0);
  EXPECT_EQ(Bookings(), 1u);
  EXPECT_TRUE(Book().HoldsKey("WinResult"));  // the key stays at 0

  Book().AddTempChips(50, "VideoReward");
  Book().ClearAndSave("VideoReward", 1);  // only kind 0 books
  EXPECT_EQ(Player().UserChips, 5200);
  EXPECT_EQ(Book().PendingChips("VideoReward"), 50);
}

TEST_F(Ledger, ClearAndSaveAllBooksInFirstAddedOrderAndDropsEveryKey) {
  Book().AddTempChips(30, "VideoReward");
  Book().AddTempChips(0, "Empty");
  Book().AddTempChips(20, "WinResult");
  // The later 5 joins the 30 already held, so VideoReward books 35 and keeps its place ahead of
  // WinResult.
  Book().AddTempChips(5, "VideoReward");
  Book().ClearAndSaveAll();
  ASSERT_EQ(Bookings(), 2u);
  EXPECT_EQ(log_.Lines()[0].Text, "current:5000 add:35 total:5035 reason:VideoReward");
  EXPECT_EQ(log_.Lines()[1].Text, "current:5035 add:20 total:5055 reason:WinResult");
  EXPECT_TRUE(Book().AddCoin.empty());
  EXPECT_FALSE(log_.Contains("reason:Empty"));
}

TEST_F(Ledger, RewardsRefreshTheTableButtonsWhenATableListens) {
  int refreshed = 0;
  Book().AddTempChips(700, "AchieveReward");
  Book().ClearAndSaveRewards();  // no table: nothing to refresh
  EXPECT_EQ(Player().UserChips, 5700);
  Tombstone::GetHooks().RefreshTableBetButtons = [&] { ++refreshed; };
  // Nothing is pending any more, yet the refresh still runs. The booking count therefore stays at
  // 1.
  Book().ClearAndSaveRewards();
  EXPECT_EQ(refreshed, 1);
  EXPECT_EQ(Bookings(), 1u);
}

TEST_F(Ledger, OnlyTheFifthAndSixthRoomsOpenByBalanceAndNeverClose) {
  int redraws = 0;
  Tombstone::GetHooks().RefreshRoomItem = [&] { ++redraws; };
  Player().RoomLock[3] = false;  // a locked early room stays locked whatever the balance
  // 5000 + 150000 = 155000 covers both late rooms in one booking, with one redraw for each room
  // that opens.
  Book().AddChips(150000, "FreeBouns");
  EXPECT_EQ(Player().RoomLock, (std::vector<bool>{true, true, true, false, true, true}));
  EXPECT_EQ(redraws, 2);
  Book().AddChips(-155000, "lost");
  EXPECT_EQ(Player().UserChips, 0);
  EXPECT_TRUE(Player().RoomLock[4]);
  EXPECT_TRUE(Player().RoomLock[5]);
  EXPECT_EQ(redraws, 2);
}

TEST_F(Ledger, FifthRoomAloneOpensAtItsMinBet) {
  // 5000 + 15000 meets the minimum exactly, so the comparison has to include equality.
  Book().AddChips(15000, "WinResult");  // 20000 exactly
  EXPECT_TRUE(Player().RoomLock[4]);
  EXPECT_FALSE(Player().RoomLock[5]);
}

TEST_F(Ledger, NewHighRaisesHighestChipsAndGoodFortuneOnly) {
  const auto good_fortune = static_cast<int32_t>(AchievementStatus::GoodFortune);
  Book().AddChips(2500, "WinResult");
  EXPECT_EQ(Player().HighestChips, 7500);
  EXPECT_EQ(Book().AchieveFinishCount(good_fortune), 7500);
  // 7500 falls to 6500 and then rises to 7000. Both lie below the old high, so neither the high
  // nor GoodFortune may move.
  Book().AddChips(-1000, "lost");
  EXPECT_EQ(Player().HighestChips, 7500);
  EXPECT_EQ(Book().AchieveFinishCount(good_fortune), 7500);
  Book().AddChips(500, "WinResult");  // back to 7000: no new high
  EXPECT_EQ(Player().HighestChips, 7500);
}

}  // namespace
