// The exact saved text of fresh records, read back after deciphering.
#include <gtest/gtest.h>

#include "data/CommonSetting.h"
#include "data/DataWorld.h"
#include "data/GameData.h"
#include "data/PlayerData.h"
#include "data/Security.h"

namespace {

// Gives the tests in this fixture a way to see the saved text itself. It adds only the deciphering
// step to DataWorld, so each test still has to call Save before it reads.
class SavedForm : public DataWorld {
 protected:
  // Reads the store instead of the record object in memory, so a comparison covers what Save
  // really wrote: serialized, enciphered and stored under the given key.
  std::string StoredXml(const std::string& key) { return Security::Decrypt(Store().GetString(key, "")); }
};

// Pins the whole player record, so a changed order, indent, number form or final newline fails.
// Element names belong to the stored form: the reader skips unknown names and leaves absent fields
// at zero, so renaming one would lose its value from existing saves.
TEST_F(SavedForm, FreshPlayerAfterTheFirstStart) {
  // Two rooms give every per-room list two entries. With 5000 chips, the room with minimum bet 10
  // gets RoomLock true and the one with 10000 gets false, while RoomLastBet starts at the two
  // minimum bets.
  XmlConfigManager::Instance()->Init(TestConfigText(5000, {10, 10000}, {TestAchieve{}, TestAchieve{}}));
  PlayerData::Instance()->Save();
  EXPECT_EQ(StoredXml("PlayerData"), R"(<?xml version="1.0" encoding="utf-8"?>
<PlayerData>
  <LaunchCountForVetch>0</LaunchCountForVetch>
  <VetchShow>false</VetchShow>
  <PlayWinList>0</PlayWinList>
  <PlayWinList>0</PlayWinList>
  <DealerWinList>0</DealerWinList>
  <DealerWinList>0</DealerWinList>
  <PushList>0</PushList>
  <PushList>0</PushList>
  <SurrenderList>0</SurrenderList>
  <SurrenderList>0</SurrenderList>
  <HandPlayList>0</HandPlayList>
  <HandPlayList>0</HandPlayList>
  <DoubleList>0</DoubleList>
  <DoubleList>0</DoubleList>
  <DoubleWinList>0</DoubleWinList>
  <DoubleWinList>0</DoubleWinList>
  <SplitList>0</SplitList>
  <SplitList>0</SplitList>
  <SplitWinList>0</SplitWinList>
  <SplitWinList>0</SplitWinList>
  <PlayerBustList>0</PlayerBustList>
  <PlayerBustList>0</PlayerBustList>
  <DealerBustList>0</DealerBustList>
  <DealerBustList>0</DealerBustList>
  <PlayerBjList>0</PlayerBjList>
  <PlayerBjList>0</PlayerBjList>
  <DealBjList>0</DealBjList>
  <DealBjList>0</DealBjList>
  <CurrentWinList>0</CurrentWinList>
  <CurrentWinList>0</CurrentWinList>
  <LongWinList>0</LongWinList>
  <LongWinList>0</LongWinList>
  <CurrentLostList>0</CurrentLostList>
  <CurrentLostList>0</CurrentLostList>
  <LongLostList>0</LongLostList>
  <LongLostList>0</LongLostList>
  <TotalGainList>0</TotalGainList>
  <TotalGainList>0</TotalGainList>
  <BestGainList>0</BestGainList>
  <BestGainList>0</BestGainList>
  <TotalBetList>0</TotalBetList>
  <TotalBetList>0</TotalBetList>
  <BiggestBetList>0</BiggestBetList>
  <BiggestBetList>0</BiggestBetList>
  <HighestChips>5000</HighestChips>
  <LastFreeBonus>2000-01-01T00:00:00</LastFreeBonus>
  <FreeBounsReward>0</FreeBounsReward>
  <AchieveCompleteInfoList>
    <Id>0</Id>
    <FinishCount>0</FinishCount>
    <RewardStep>0</RewardStep>
    <FinishStep>0</FinishStep>
  </AchieveCompleteInfoList>
  <AchieveCompleteInfoList>
    <Id>1</Id>
    <FinishCount>0</FinishCount>
    <RewardStep>0</RewardStep>
    <FinishStep>0</FinishStep>
  </AchieveCompleteInfoList>
  <DealCount>0</DealCount>
  <RoomLock>true</RoomLock>
  <RoomLock>false</RoomLock>
  <RoomLastBet>10</RoomLastBet>
  <RoomLastBet>10000</RoomLastBet>
  <GameOrientation>0</GameOrientation>
  <VideoWatchCount>0</VideoWatchCount>
  <UserChips>5000</UserChips>
  <LastBetAmount>0</LastBetAmount>
</PlayerData>
)");
}

// XmlConfigManager's Init is not run here, which is why Version122 is still false in the expected
// text; Init sets it to true.
TEST_F(SavedForm, FreshSettings) {
  CommonSetting* setting = CommonSetting::Instance();
  // A fresh record brings its own 36-character id. Only the length is checked, and a fixed id then
  // replaces it, because the exact comparison below needs a known value.
  EXPECT_EQ(setting->UserId.size(), 36u);
  setting->UserId = "0f8fad5b-d9cb-469f-a165-70867728950e";
  setting->Save();
  EXPECT_EQ(StoredXml("CommonSetting"), R"(<?xml version="1.0" encoding="utf-8"?>
<CommonSetting>
  <UserId>0f8fad5b-d9cb-469f-a165-70867728950e</UserId>
  <UserName>Player</UserName>
  <IconId>0</IconId>
  <IsMusic>true</IsMusic>
  <IsSound>true</IsSound>
  <CardFace>1</CardFace>
  <ScreenOrientation>0</ScreenOrientation>
  <LaunchCount>0</LaunchCount>
  <WinCount>0</WinCount>
  <IsRated>false</IsRated>
  <IsRateScreenShow>false</IsRateScreenShow>
  <CardDeck>4</CardDeck>
  <Insurance>false</Insurance>
  <Surrender>false</Surrender>
  <IsS17StandNeeed>false</IsS17StandNeeed>
  <UpdateHandDrag>true</UpdateHandDrag>
  <HandDrag>false</HandDrag>
  <HandDragGuide>false</HandDragGuide>
  <TimeZoneFixed>false</TimeZoneFixed>
  <BaseUtcOffset>0</BaseUtcOffset>
  <Version122>false</Version122>
</CommonSetting>
)");
}

TEST_F(SavedForm, FreshRoundRecordLeavesOutTheMissingStringAndTheCards) {
  GameData* data = GameData::Instance();
  // One of the four lists gets a card on purpose. Empty lists write nothing anyway, so only a
  // filled one shows that the cards are left out of the saved form.
  data->PokerCardOptionsLists.assign(4, {});
  data->PokerCardOptionsLists[0].push_back(PokerCardOptions{});
  data->Save();
  // WinningDealNumber holds no value in a fresh record and so has no element at all. The state is
  // written by name, and its fresh value LevelClear differs from the zero value Start that a
  // reader uses when the element is absent.
  EXPECT_EQ(StoredXml("GameData"), R"(<?xml version="1.0" encoding="utf-8"?>
<GameData>
  <IsContinue>false</IsContinue>
  <IsRestart>false</IsRestart>
  <state>LevelClear</state>
  <WinningDeal>false</WinningDeal>
  <OpenDateTime>0001-01-01T00:00:00</OpenDateTime>
  <DailyChallenge>false</DailyChallenge>
  <DailyDateTime>0001-01-01T00:00:00</DailyDateTime>
  <RoomId>0</RoomId>
  <CardDeck>0</CardDeck>
  <QuitAndBetAmout>0</QuitAndBetAmout>
</GameData>
)");
}

// Each encryption draws a new key, so stored texts can't be compared to find out whether a record
// changed; they have to be deciphered first.
TEST_F(SavedForm, SavingTwiceStoresDifferentTextsOfTheSameRecord) {
  GameData::Instance()->RoomId = 2;
  GameData::Instance()->Save();
  // Copied before the second Save, which overwrites the same key.
  std::string first = Store().GetString("GameData", "");
  GameData::Instance()->Save();
  std::string second = Store().GetString("GameData", "");
  EXPECT_NE(first, second);
  EXPECT_EQ(Security::Decrypt(first), Security::Decrypt(second));
}

}  // namespace
