/*
 * Checks how play is turned into achievement progress, without any screen. Each test feeds events
 * to the Tombstone singleton and reads the resulting count and step from the player's data;
 * reached steps also appear as "index|step" entries in a queue. Some events add to a count, while
 * others replace it or recompute it from the player's statistics, and the tests pin down which
 * does which. The fixture loads a configuration with the same short ladder for every achievement,
 * so the expected steps can be worked out by hand.
 */
#include <gtest/gtest.h>

#include "data/DataWorld.h"
#include "data/GameData.h"
#include "data/PlayerData.h"
#include "data/Tombstone.h"

namespace {

using S = AchievementStatus;

class Achievements : public DataWorld {
 protected:
  void SetUp() override {
    DataWorld::SetUp();
    // This has to follow the base SetUp, so that the short ladders are the configuration in force
    // when a test starts.
    XmlConfigManager::Instance()->Init(SixRoomConfigText(5000));  // every ladder: 10 / 50 / 100
  }
  Tombstone& Book() { return *Tombstone::Instance(); }
  const AchieveCompleteInfo& Info(S status) {
    return PlayerData::Instance()->AchieveCompleteInfoList[static_cast<size_t>(status)];
  }
};

TEST_F(Achievements, OneLargeChangeReachesSeveralStepsWithANoticeEach) {
  int recounts = 0;
  Tombstone::GetHooks().RefreshAchieveCount = [&] { ++recounts; };
  Book().AchieveAddFactor(S::Hit, 9);
  EXPECT_EQ(Info(S::Hit).FinishStep, 0);
  EXPECT_TRUE(Book().AchieveFinishIndex.empty());
  // The count goes from 9 to 109 and passes 10, 50 and 100 in one call. Each step gets its own
  // queue entry and its own recount, in ascending order.
  Book().AchieveAddFactor(S::Hit, 100);
  EXPECT_EQ(Info(S::Hit).FinishStep, 3);
  EXPECT_EQ(Book().AchieveFinishIndex, (std::vector<std::string>{"7|1", "7|2", "7|3"}));
  EXPECT_EQ(recounts, 3);
  Book().AchieveAddFactor(S::Hit, 1000);  // past the last step the amount keeps counting
  EXPECT_EQ(Info(S::Hit).FinishCount, 1109);
  EXPECT_EQ(Info(S::Hit).FinishStep, 3);
  EXPECT_EQ(Book().AchieveFinishIndex.size(), 3u);
}

TEST_F(Achievements, ASetAmountThatFallsNeverTakesAStepBack) {
  // One call does two things: it sets the GodofGamblers amount to the bet and adds the bet to the
  // achievement of the given room. 60 passes 10 and 50, hence step 2.
  Book().AchieveWinBet(0, 60);
  EXPECT_EQ(Info(S::GodofGamblers).FinishStep, 2);
  Book().AchieveWinBet(0, 5);
  EXPECT_EQ(Info(S::GodofGamblers).FinishCount, 5);
  EXPECT_EQ(Info(S::GodofGamblers).FinishStep, 2);
  EXPECT_EQ(Info(S::BeginnersLuckPro).FinishCount, 65);  // the room's Pro adds up
  Book().AchieveWinBet(3, 7);
  EXPECT_EQ(Info(S::BellagioCasinoPro).FinishCount, 7);
  Book().AchieveWinBet(6, 7);  // no seventh room achievement
  EXPECT_EQ(Info(S::GodofGamblers).FinishCount, 7);
}

TEST_F(Achievements, ADealCountsRegularsThePatronOfTheRoomAndTheStakes) {
  // The stakes of all rooms are summed: 100 + 250 = 350, which is past the last goal of 100.
  PlayerData::Instance()->TotalBetList = {100, 0, 250, 0, 0, 0};
  Book().PlayPatron(2);
  Book().PlayPatron(5);
  EXPECT_EQ(Info(S::CasinoRegulars).FinishCount, 2);
  EXPECT_EQ(Info(S::CaesarsPalacePatron).FinishCount, 1);
  EXPECT_EQ(Info(S::TheMiragePatron).FinishCount, 1);
  EXPECT_EQ(Info(S::DowntownCasinoPatron).FinishCount, 0);
  EXPECT_EQ(Info(S::RichMan).FinishCount, 350);
  EXPECT_EQ(Info(S::RichMan).FinishStep, 3);
}

TEST_F(Achievements, TwentyOneWithThreeToSevenCards) {
  struct Row {
    int32_t cards;
    S counted;
  } rows[] = {{3, S::Everymans21}, {4, S::Counters21}, {5, S::Gamblers21}, {6, S::Lucky21}, {7, S::Impossible21}};
  for (const Row& row : rows) {
    Book().BlackJackCardCount(row.cards);
    EXPECT_EQ(Info(row.counted).FinishCount, 1) << row.cards;
  }
  // Two and eight cards lie just outside the counted range of 3 to 7, so the loop below must find
  // every count still at 1.
  Book().BlackJackCardCount(2);  // a blackjack is none of them
  Book().BlackJackCardCount(8);
  for (const Row& row : rows) EXPECT_EQ(Info(row.counted).FinishCount, 1);
  EXPECT_EQ(Info(S::LuckySevens).FinishCount, 0);
  // The flag adds a LuckySevens count on top of the usual one for three cards, which therefore
  // rises to 2.
  Book().BlackJackCardCount(3, true);
  EXPECT_EQ(Info(S::LuckySevens).FinishCount, 1);
  EXPECT_EQ(Info(S::Everymans21).FinishCount, 2);
}

TEST_F(Achievements, LoserSumsTheDealersWinsOfAllRooms) {
  // 3 + 4 + 5 = 12 passes only the first goal of 10.
  PlayerData::Instance()->DealerWinList = {3, 0, 4, 0, 0, 5};
  Book().AchieveLoser();
  EXPECT_EQ(Info(S::Loser).FinishCount, 12);
  EXPECT_EQ(Info(S::Loser).FinishStep, 1);
}

TEST_F(Achievements, AStatisticsResetKeepsTheAmountsCountedFromTheStatistics) {
  PlayerData* player = PlayerData::Instance();
  player->DealerWinList = {200, 0, 47, 0, 0, 0};
  player->TotalBetList = {5000, 0, 610, 0, 0, 0};
  player->UserChips = 900;
  player->HighestChips = 7000;
  Book().AchieveLoser();
  Book().AchieveRichMan();
  Book().AchieveModify(S::GoodFortune, player->HighestChips);
  ASSERT_EQ(Info(S::Loser).FinishCount, 247);
  ASSERT_EQ(Info(S::RichMan).FinishCount, 5610);

  player->ResetData();
  // What the lobby and the next round do afterwards.
  Book().AchieveModify(S::GoodFortune, player->HighestChips);
  // These two recount from statistics that were just reset. Taking the new sums as they are would
  // lower 5610 and 247, so the earlier amounts have to be carried along.
  Book().AchieveRichMan();
  Book().AchieveLoser();
  EXPECT_EQ(Info(S::Loser).FinishCount, 247);
  EXPECT_EQ(Info(S::RichMan).FinishCount, 5610);
  EXPECT_EQ(Info(S::GoodFortune).FinishCount, 7000);

  // Play after the reset counts on top of the kept amounts.
  player->TotalBetList[1] = 40;
  // The new sums are added to what was kept: 5610 + 40 = 5650 and 247 + 3 = 250.
  player->DealerWinList[1] = 3;
  Book().AchieveRichMan();
  Book().AchieveLoser();
  EXPECT_EQ(Info(S::RichMan).FinishCount, 5650);
  EXPECT_EQ(Info(S::Loser).FinishCount, 250);
  // This amount is replaced and not added to, so 7000 becomes 8000 and not 15000.
  Book().AchieveModify(S::GoodFortune, 8000);
  EXPECT_EQ(Info(S::GoodFortune).FinishCount, 8000);
}

TEST_F(Achievements, UnknownIndexesAreIgnored) {
  // Indexes run from 0 to 39, so 40 is one past the end and -1 one before the start. An amount of
  // 100 would reach all three steps of a real achievement, so an empty queue shows that neither
  // call counted.
  Book().AchieveAddFactor(40, 100);
  Book().AchieveModify(-1, 100);
  EXPECT_TRUE(Book().AchieveFinishIndex.empty());
}

}  // namespace
