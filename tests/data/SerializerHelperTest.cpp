/*
 * Checks the XML form of the game's records in both directions. SerializerHelper writes a record
 * and reads it back, reporting refused text through an empty result and a message, while XmlHelper
 * reads the configuration and throws instead. The reader is tolerant about order, unknown elements
 * and absent fields, but strict about malformed values, the root element, nesting depth and text
 * size. Absent fields get zero values, not those of CreateFresh, and several tests depend on that
 * difference.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/CommonSetting.h"
#include "data/GameData.h"
#include "data/PlayerData.h"
#include "data/SerializerHelper.h"
#include "data/XmlConfig.h"
#include "data/XmlHelper.h"

namespace {

const std::string kDecl = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";

TEST(SerializerHelper, PlayerRecordOfSixRoomsRoundTripsInOrder) {
  PlayerData record = PlayerData::CreateFresh();
  record.PlayWinList = {1, 2, 3, 4, 5, 6};
  // The last value is above the 32-bit limit of 2147483647, so it survives only if these amounts
  // stay 64-bit all the way.
  record.TotalGainList = {10, 20, 30, 40, 50, 9'000'000'000};
  record.RoomLock = {true, true, false, true, false, false};
  record.UserChips = -7;  // negative numbers keep their sign in the text
  // A UTC time is written with a trailing Z. The fresh LastFreeBonus has another kind and is
  // written without one.
  record.LastFreeBonus = eng::DateTime::FromParts(2026, 12, 23, 10, 11, 12, eng::DateTimeKind::Utc);
  record.AchieveCompleteInfoList = {{0, 120, 1, 2}, {1, 0, 0, 0}};
  std::string xml = SerializerHelper::Serialize(record);

  size_t count = 0;
  // Counts opening tags only, since a closing tag has a slash after the bracket. A list is written
  // as one element per entry with no wrapper around them, so six rooms give six.
  for (size_t at = xml.find("<PlayWinList>"); at != std::string::npos; at = xml.find("<PlayWinList>", at + 1)) ++count;
  EXPECT_EQ(count, 6u);
  EXPECT_NE(xml.find("<UserChips>-7</UserChips>"), std::string::npos);
  EXPECT_NE(xml.find("<LastFreeBonus>2026-12-23T10:11:12Z</LastFreeBonus>"), std::string::npos);
  EXPECT_EQ(xml.find("PlayHandCardsList"), std::string::npos);  // empty lists write nothing

  auto back = SerializerHelper::Deserialize<PlayerData>(xml);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->PlayWinList, record.PlayWinList);
  EXPECT_EQ(back->TotalGainList, record.TotalGainList);
  EXPECT_EQ(back->RoomLock, record.RoomLock);
  EXPECT_EQ(back->UserChips, -7);
  EXPECT_EQ(back->LastFreeBonus, record.LastFreeBonus);
  EXPECT_EQ(back->AchieveCompleteInfoList, record.AchieveCompleteInfoList);
  // Writing the read-back record again must give the same text, which also covers the written
  // fields not compared one by one above.
  EXPECT_EQ(SerializerHelper::Serialize(*back), xml);
}

TEST(SerializerHelper, StringsAreEscapedAndReadBack) {
  CommonSetting record = CommonSetting::CreateFresh();
  record.UserName = "A<B> & \"C\"";
  std::string xml = SerializerHelper::Serialize(record);
  // Stops before the quotation marks, so it leaves open how those are written; the read-back below
  // covers them.
  EXPECT_NE(xml.find("A&lt;B&gt; &amp;"), std::string::npos);
  EXPECT_EQ(SerializerHelper::Deserialize<CommonSetting>(xml)->UserName, record.UserName);
}

TEST(SerializerHelper, StringFieldsKeepTheirTextExactlyWhiteSpaceToo) {
  // These are names an XML reader easily alters: text of white space alone may be dropped, outer
  // spaces trimmed, and a raw carriage return plus line feed is normalized to a single line feed
  // by the XML rules.
  for (const char* name : {"   ", " ", "\t", "  Ann  ", "Ann\nBo", "a\r\nb", "", "Zoë 🂡"}) {
    CommonSetting record = CommonSetting::CreateFresh();
    record.UserName = name;
    std::optional<CommonSetting> back = SerializerHelper::Deserialize<CommonSetting>(SerializerHelper::Serialize(record));
    ASSERT_TRUE(back.has_value()) << '"' << name << '"';
    EXPECT_EQ(back->UserName, name);
    EXPECT_EQ(back->UserId, record.UserId);
  }
}

TEST(SerializerHelper, ReaderTakesAnyOrderSkipsUnknownAndLeavesMissingAtZero) {
  // QuitAndBetAmout comes before RoomId here, the reverse of the order in which it is saved. The
  // unknown element has a child, so the reader must skip a whole subtree and still find the fields
  // after it.
  auto record = SerializerHelper::Deserialize<GameData>(kDecl +
                                                         "<GameData>\n"
                                                         "  <QuitAndBetAmout>250</QuitAndBetAmout>\n"
                                                         "  <Future><Deep>1</Deep></Future>\n"
                                                         "  <RoomId>4</RoomId>\n"
                                                         "  <IsContinue>true</IsContinue>\n"
                                                         "</GameData>");
  ASSERT_TRUE(record);
  EXPECT_EQ(record->QuitAndBetAmout, 250);
  EXPECT_EQ(record->RoomId, 4);
  EXPECT_TRUE(record->IsContinue);
  EXPECT_EQ(record->state, GameState::Start);  // zero value, not the fresh LevelClear
  EXPECT_FALSE(record->WinningDealNumber.has_value());
  EXPECT_EQ(record->OpenDateTime, eng::DateTime());

  auto player = SerializerHelper::Deserialize<PlayerData>(kDecl + "<PlayerData><UserChips>9</UserChips></PlayerData>");
  ASSERT_TRUE(player);
  EXPECT_TRUE(player->HandPlayList.empty());
  EXPECT_EQ(player->LastFreeBonus, eng::DateTime());  // the fresh 2000-01-01 is not applied
}

TEST(SerializerHelper, BadTextsAreRefusedWithAMessage) {
  std::string deep = "<GameData>";
  // The nesting is well formed and uses an unknown element that would otherwise be skipped, so
  // only the depth limit can refuse it.
  for (int i = 0; i < 40; ++i) deep += "<x>";
  for (int i = 0; i < 40; ++i) deep += "</x>";
  deep += "</GameData>";
  // Pairs a refused text with a part of its message. For a bad value that part is the field's
  // name, so the message must say which field failed. The number 99999999999 has valid digits but
  // doesn't fit 32 bits, and the last text exceeds the size limit by the 21 bytes of its tags.
  struct Case {
    std::string text;
    std::string message_part;
  } cases[] = {
      {"not xml at all", "not XML"},
      {kDecl + "<GameData><RoomId>1</RoomId>", "not XML"},
      {kDecl + "<GameData/><GameData/>", "more than one root"},
      {kDecl + "<PlayerData/>", "expected <GameData>"},
      {kDecl + "<GameData><RoomId>abc</RoomId></GameData>", "RoomId"},
      {kDecl + "<GameData><RoomId>99999999999</RoomId></GameData>", "RoomId"},
      {kDecl + "<GameData><IsContinue>yes</IsContinue></GameData>", "IsContinue"},
      {kDecl + "<GameData><state>Paused</state></GameData>", "state"},
      {kDecl + "<GameData><OpenDateTime>yesterday</OpenDateTime></GameData>", "OpenDateTime"},
      {deep, "deeper"},
      {"<GameData>" + std::string(SerializerHelper::MaxTextBytes, ' ') + "</GameData>", "1 MB"},
  };
  for (const Case& c : cases) {
    std::string error;
    // Only the first 80 characters are printed, because one of the texts is over a megabyte long.
    EXPECT_FALSE(SerializerHelper::Deserialize<GameData>(c.text, &error)) << c.text.substr(0, 80);
    EXPECT_NE(error.find(c.message_part), std::string::npos) << error;
  }
}

TEST(SerializerHelper, ConfigurationReadsAttributesAndPassesErrorsOn) {
  // Room and achievement items are mixed and an unknown element stands between them; each item
  // must still land in its own list, in document order. BonusTime is absent and so reads as zero.
  auto config = XmlHelper::DeserializeStringToObject<XmlConfig>(
      "<XmlConfig><InitCoin>5000</InitCoin><Other/>"
      "<RoomItem Id=\"0\" MinBet=\"10\" MaxBet=\"1000\" BetListInfo=\"10|50|100\"/>"
      "<AchieveItem Id=\"0\" OldId=\"7\" Goal=\"10|50\" Reward=\"100\"/>"
      "<RoomItem Id=\"1\" MinBet=\"50\" MaxBet=\"5000\" BetListInfo=\"\"/></XmlConfig>");
  EXPECT_EQ(config.InitCoin, 5000);
  EXPECT_EQ(config.BonusTime, 0);
  ASSERT_EQ(config.RoomItemList.size(), 2u);
  EXPECT_EQ(config.RoomItemList[0].BetList(), (std::vector<int64_t>{10, 50, 100}));
  EXPECT_TRUE(config.RoomItemList[1].BetList().empty());
  ASSERT_EQ(config.AchieveItemList.size(), 1u);
  EXPECT_EQ(config.AchieveItemList[0].OldId, 7);
  EXPECT_EQ(config.AchieveItemList[0].GoalList(), (std::vector<int64_t>{10, 50}));
  EXPECT_EQ(config.AchieveItemList[0].GoalRewardList(), (std::vector<int32_t>{100}));

  // A number attribute is parsed while loading, so a bad one stops the load itself.
  EXPECT_THROW(XmlHelper::DeserializeStringToObject<XmlConfig>("<XmlConfig><RoomItem MinBet=\"x\"/></XmlConfig>"),
               std::runtime_error);
  // The bet list is kept as text while loading, so the empty part between the two bars gets
  // through. It fails with invalid_argument when BetList splits it, which a handler for
  // runtime_error would not catch.
  auto broken = XmlHelper::DeserializeStringToObject<XmlConfig>(
      "<XmlConfig><RoomItem Id=\"0\" BetListInfo=\"10||100\"/></XmlConfig>");
  EXPECT_THROW(broken.RoomItemList[0].BetList(), std::invalid_argument);  // fails where first used
}

}  // namespace
