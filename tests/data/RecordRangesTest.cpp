// Stored values outside their range are brought into it at load, each change
// logged; the ledger's sums saturate instead of wrapping.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>

#include "data/CommonSetting.h"
#include "data/DataWorld.h"
#include "data/GameData.h"
#include "data/PlayerData.h"
#include "data/RecordRanges.h"
#include "data/Security.h"
#include "data/SerializerHelper.h"
#include "data/Tombstone.h"

namespace {

constexpr int64_t kMax64 = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin64 = std::numeric_limits<int64_t>::min();
constexpr int32_t kMax32 = std::numeric_limits<int32_t>::max();

// Stored damage has to be planted with StoreRecord before Start runs, because Start brings the
// saved player into line with a configuration of six rooms. Tests of the ledger work the other way
// round: they call Start first and then set fields of the loaded record directly, which skips the
// checks made at load.
class RecordRangesTest : public DataWorld {
 protected:
  // Writes the form the loader expects, serialized and then encrypted under the type's own key. It
  // goes to the store directly rather than through the record's Save, so an out-of-range value
  // arrives there as the test set it.
  template <class T>
  void StoreRecord(const T& record) {
    Store().SetString(T::StoreKey, Security::Encrypt(SerializerHelper::Serialize(record)));
  }
  void Start() { XmlConfigManager::Instance()->Init(SixRoomConfigText()); }
  // A saved player of six rooms, as a start leaves it.
  static PlayerData SavedPlayer() {
    PlayerData p = PlayerData::CreateFresh();
    for (auto* list : {&p.HandPlayList, &p.PlayWinList, &p.DealerWinList, &p.PushList, &p.SurrenderList,
                       &p.DoubleList, &p.DoubleWinList, &p.SplitList, &p.SplitWinList, &p.PlayerBustList,
                       &p.DealerBustList, &p.DealBjList, &p.PlayerBjList, &p.CurrentWinList, &p.LongWinList,
                       &p.LongLostList, &p.CurrentLostList})
      list->assign(6, 0);
    // These lists hold int64_t and the ones above int32_t. A braced list of pointers in a
    // range-for must deduce one element type, so the two kinds cannot share a loop.
    for (auto* list : {&p.TotalGainList, &p.BestGainList, &p.TotalBetList, &p.BiggestBetList}) list->assign(6, 0);
    p.RoomLock = {true, true, true, true, false, false};
    p.RoomLastBet = {10, 50, 100, 500, 20000, 100000};
    for (int32_t i = 0; i < 40; ++i) p.AchieveCompleteInfoList.push_back({i, 0, 0, 0});
    p.UserChips = 1000;
    p.HighestChips = 1000;
    return p;
  }
};

TEST_F(RecordRangesTest, OutOfRangeStoredValuesAreBroughtIntoRangeAndLogged) {
  // One damaged value. `damage` edits one of the three records before they are stored, `in_range`
  // looks at the loaded result, and `field` is the text the warning must contain. That text is
  // usually a member's name, but a list of the wrong length is reported as "statistics list".
  struct Row {
    const char* field;
    std::function<void(PlayerData&, CommonSetting&, GameData&)> damage;
    std::function<bool()> in_range;
  };
  // CardDeck stands here twice because two records have a field of that name and they end
  // differently: 10000 becomes 4 in the settings and 0 in the game record. Indexes depend on the
  // configuration: room 99 becomes 5, the last of six.
  const Row rows[] = {
      {"CardDeck", [](PlayerData&, CommonSetting& s, GameData&) { s.CardDeck = 10000; },
       [] { return CommonSetting::Instance()->CardDeck == 4; }},
      {"CardDeck", [](PlayerData&, CommonSetting&, GameData& g) { g.CardDeck = 10000; },
       [] { return GameData::Instance()->CardDeck == 0; }},
      {"CardFace", [](PlayerData&, CommonSetting& s, GameData&) { s.CardFace = -3; },
       [] { return CommonSetting::Instance()->CardFace == 0; }},
      {"UserChips", [](PlayerData& p, CommonSetting&, GameData&) { p.UserChips = -5; },
       [] { return PlayerData::Instance()->UserChips == 0; }},
      {"UserChips", [](PlayerData& p, CommonSetting&, GameData&) { p.UserChips = kMax64; },
       [] { return PlayerData::Instance()->UserChips == RecordRanges::MaxChips; }},
      {"QuitAndBetAmout", [](PlayerData&, CommonSetting&, GameData& g) { g.QuitAndBetAmout = kMin64; },
       [] { return GameData::Instance()->QuitAndBetAmout == 0; }},
      {"RoomId", [](PlayerData&, CommonSetting&, GameData& g) { g.RoomId = 99; },
       [] { return GameData::Instance()->RoomId == 5; }},
      {"HandPlayList", [](PlayerData& p, CommonSetting&, GameData&) { p.HandPlayList[2] = -7; },
       [] { return PlayerData::Instance()->HandPlayList[2] == 0; }},
      {"RewardStep", [](PlayerData& p, CommonSetting&, GameData&) { p.AchieveCompleteInfoList[3].RewardStep = -1; },
       [] { return PlayerData::Instance()->AchieveCompleteInfoList[3].RewardStep == 0; }},
      {"FinishStep", [](PlayerData& p, CommonSetting&, GameData&) { p.AchieveCompleteInfoList[3].FinishStep = 50; },
       [] { return PlayerData::Instance()->AchieveCompleteInfoList[3].FinishStep == 3; }},
      {"RoomLastBet", [](PlayerData& p, CommonSetting&, GameData&) { p.RoomLastBet[1] = 1; },
       [] { return PlayerData::Instance()->RoomLastBet[1] == 50; }},
      {"statistics list", [](PlayerData& p, CommonSetting&, GameData&) { p.TotalGainList.resize(2); },
       [] { return PlayerData::Instance()->TotalGainList.size() == 6; }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.field);
    // The restart makes Instance() read the store again instead of returning the records of the
    // row before. The log is cleared after it, so that a warning from an earlier row, such as the
    // first CardDeck one, cannot satisfy this row's check.
    Restart();
    log_.Clear();
    PlayerData player = SavedPlayer();
    CommonSetting setting = CommonSetting::CreateFresh();
    // Set as a completed start leaves it, so the row looks like an ordinary later start.
    setting.Version122 = true;
    GameData game = GameData::CreateFresh();
    row.damage(player, setting, game);
    StoreRecord(player);
    StoreRecord(setting);
    StoreRecord(game);
    Start();
    // The result is dropped: the call has the game record loaded, after the configuration is in
    // place, before the checks below.
    GameData::Instance();
    EXPECT_TRUE(row.in_range());
    EXPECT_TRUE(log_.Contains(eng::LogLevel::Warning, row.field));
    // This also holds for the row whose balance ends at MaxChips: loading does not raise the
    // highest balance to match it.
    EXPECT_EQ(PlayerData::Instance()->HighestChips, 1000);  // nothing else moves
  }
}

TEST_F(RecordRangesTest, AStringThatIsNotUtf8IsRepairedSoTheRecordStillReadsBack) {
  // The cipher refuses to decipher anything but UTF-8: saved as it is, the
  // whole settings record would be lost at the next start.
  CommonSetting::Instance()->UserName = "A\xff\xc3" "B";
  CommonSetting::Instance()->CardFace = 2;
  CommonSetting::Instance()->Save();
  Restart();
  // Each bad byte becomes one U+FFFD, written EF BF BD: FF never occurs in UTF-8, and C3 needs a
  // continuation byte but is followed by B. The literals are split before B because it would
  // otherwise be read as another hex digit.
  EXPECT_EQ(CommonSetting::Instance()->UserName, "A\xEF\xBF\xBD\xEF\xBF\xBD" "B");
  EXPECT_EQ(CommonSetting::Instance()->CardFace, 2);
  EXPECT_FALSE(log_.Contains("could not be read"));
}

// The caps themselves are allowed values: a balance of exactly MaxChips and a count of exactly
// MaxCount load without a change or a warning.
TEST_F(RecordRangesTest, ValuesInRangeLoadUnchangedAndSilently) {
  PlayerData player = SavedPlayer();
  player.UserChips = RecordRanges::MaxChips;
  player.HandPlayList[0] = RecordRanges::MaxCount;
  StoreRecord(player);
  Start();
  EXPECT_EQ(PlayerData::Instance()->UserChips, RecordRanges::MaxChips);
  EXPECT_EQ(PlayerData::Instance()->HandPlayList[0], RecordRanges::MaxCount);
  EXPECT_FALSE(log_.Contains("brought into range"));
}

TEST_F(RecordRangesTest, ChipsAndCountersSaturateAtTheirCaps) {
  Start();
  PlayerData* p = PlayerData::Instance();
  Tombstone* ledger = Tombstone::Instance();
  p->UserChips = RecordRanges::MaxChips - 10;
  ledger->AddChips(1000, "WinResult");  // a win at the cap stays at the cap, never wraps to 0
  EXPECT_EQ(p->UserChips, RecordRanges::MaxChips);
  // The most negative amount has no positive counterpart in int64_t, so code that negates it first
  // would overflow. Added to a full balance it gives a negative sum, which stops at 0.
  ledger->AddChips(kMin64, "lastbet");
  EXPECT_EQ(p->UserChips, 0);
  // Pending chips are kept by reason and are limited by their type, not by MaxChips. The balance
  // is 0 here, so when ClearAndSaveAll pays the pending amount in, the tighter cap of the balance
  // applies.
  ledger->AddTempChips(kMax64, "WinResult");
  ledger->AddTempChips(kMax64, "WinResult");
  EXPECT_EQ(ledger->PendingChips("WinResult"), kMax64);
  ledger->ClearAndSaveAll();
  EXPECT_EQ(p->UserChips, RecordRanges::MaxChips);

  // Set in memory past the load checks. Adding one must neither overflow nor leave the oversized
  // value standing: both counters come down to MaxCount.
  p->HandPlayList[0] = kMax32;
  p->CurrentLostList[0] = kMax32;
  ledger->StaticsAddHandPlay(1);
  ledger->StaticsAddLost();
  EXPECT_EQ(p->HandPlayList[0], RecordRanges::MaxCount);
  EXPECT_EQ(p->CurrentLostList[0], RecordRanges::MaxCount);

  p->AchieveCompleteInfoList[0].FinishCount = kMax64;
  ledger->AchieveAddFactor(0, 5);
  EXPECT_EQ(p->AchieveCompleteInfoList[0].FinishCount, RecordRanges::MaxChips);

  // Six such bets cannot be added in int64_t, so the total has to saturate before it is cut to
  // MaxChips.
  p->TotalBetList.assign(6, kMax64);
  ledger->AchieveRichMan();
  EXPECT_EQ(ledger->AchieveFinishCount(static_cast<int32_t>(AchievementStatus::RichMan)), RecordRanges::MaxChips);
}

TEST_F(RecordRangesTest, SaturatingAddHoldsAtTheLimitsOfItsType) {
  EXPECT_EQ(RecordRanges::Add(kMax64, int64_t{1}), kMax64);
  EXPECT_EQ(RecordRanges::Add(kMin64, int64_t{-1}), kMin64);
  // The limit follows the argument type: this sum would fit in 64 bits but stops at the 32-bit
  // maximum.
  EXPECT_EQ(RecordRanges::Add(kMax32, 1), kMax32);
  EXPECT_EQ(RecordRanges::Add(int64_t{-3}, int64_t{5}), 2);
  // Saturation happens at each step from left to right: the second kMax64 changes nothing, then -1
  // is taken off. The result therefore depends on the order of the values.
  EXPECT_EQ(RecordRanges::Sum(std::vector<int64_t>{kMax64, kMax64, -1}), kMax64 - 1);
}

}  // namespace
