/*
 * Puts encrypted record texts into the in-memory store and checks what the first Instance() call
 * makes of them. Loading happens once per start, so Restart must drop the loaded records before a
 * new text can take effect. Missing records start fresh, missing elements get zero values or a
 * computed default, and unreadable text is set aside with an error in the log.
 */
#include <gtest/gtest.h>

#include "data/CommonSetting.h"
#include "data/DataWorld.h"
#include "data/GameData.h"
#include "data/PlayerData.h"
#include "data/RecordStore.h"
#include "data/Security.h"
#include "platform/Services.h"
#include "platform/headless/HeadlessDevice.h"

namespace {

class RecordLoad : public DataWorld {
 protected:
  // Encrypts as a save does, so the text passes through deciphering and parsing on load.
  void StoreXml(const std::string& key, const std::string& xml) { Store().SetString(key, Security::Encrypt(xml)); }
};

TEST_F(RecordLoad, NothingStoredGivesFreshRecordsWithoutMessages) {
  EXPECT_EQ(GameData::Instance()->state, GameState::LevelClear);
  EXPECT_TRUE(CommonSetting::Instance()->IsMusic);
  EXPECT_EQ(CommonSetting::Instance()->CardDeck, 4);
  EXPECT_EQ(PlayerData::Instance()->LastFreeBonus, eng::DateTime::FromParts(2000, 1, 1));
  EXPECT_FALSE(log_.Contains("####"));
  EXPECT_FALSE(Store().HasKey("GameData"));  // a fresh record is not written at load time
}

TEST_F(RecordLoad, SavedRecordComesBackAfterARestart) {
  GameData::Instance()->RoomId = 5;
  GameData::Instance()->state = GameState::Playing;
  GameData::Instance()->WinningDealNumber = "A7";
  GameData::Instance()->Save();
  // Without this the checks below would read the object still in memory and prove nothing about
  // the store.
  Restart();
  EXPECT_EQ(GameData::Instance()->RoomId, 5);
  EXPECT_EQ(GameData::Instance()->state, GameState::Playing);
  EXPECT_EQ(GameData::Instance()->WinningDealNumber, "A7");
}

// The tap and swipe gestures start on for a finger and off for a mouse, in a
// fresh record and in an older one that predates them; a stored choice stays.
TEST_F(RecordLoad, GesturesStartOnForTouchAndOffForAMouse) {
  for (bool touch : {true, false}) {
    SCOPED_TRACE(touch ? "touch screen" : "mouse");
    eng::HeadlessDevice device;
    device.TouchScreen = touch;
    eng::Services::SetDevice(&device);
    // The previous round left a stored choice behind, which would hide the fresh default.
    Store().DeleteKey("CommonSetting");
    Restart();
    EXPECT_EQ(CommonSetting::Instance()->HandDrag, touch) << "fresh";

    Restart();
    StoreXml("CommonSetting", "<CommonSetting><UserId>abc</UserId><IsMusic>true</IsMusic></CommonSetting>");
    // The older text lacks this element; it reads true after loading, which marks the gesture
    // default as applied.
    EXPECT_TRUE(CommonSetting::Instance()->UpdateHandDrag);
    EXPECT_EQ(CommonSetting::Instance()->HandDrag, touch) << "older record";
    EXPECT_EQ(CommonSetting::Instance()->UserId, "abc");
    EXPECT_FALSE(CommonSetting::Instance()->IsSound);  // missing element: zero value, not the fresh true

    Restart();
    // With the mark already set, HandDrag is stored as the opposite of the device default, so a
    // default applied again would show.
    StoreXml("CommonSetting", "<CommonSetting><UpdateHandDrag>true</UpdateHandDrag><HandDrag>" +
                                  std::string(touch ? "false" : "true") + "</HandDrag></CommonSetting>");
    EXPECT_EQ(CommonSetting::Instance()->HandDrag, !touch) << "a stored choice";
    EXPECT_EQ(CommonSetting::Instance()->UserId.size(), 36u);  // a missing UserId gets a new GUID
    // The device is local to this round, so it is unregistered before it goes out of scope.
    eng::Services::SetDevice(nullptr);
    Restart();
  }
}

TEST_F(RecordLoad, CrossPromotionFlagIsCreatedOnlyWhenShown) {
  StoreXml("PlayerData", "<PlayerData><VetchShow>false</VetchShow></PlayerData>");
  PlayerData::Instance();
  EXPECT_FALSE(Store().HasKey(PlayerData::CrossPromotionFlagKey));
  Restart();
  StoreXml("PlayerData", "<PlayerData><VetchShow>true</VetchShow></PlayerData>");
  PlayerData::Instance();
  EXPECT_EQ(Store().GetInt(PlayerData::CrossPromotionFlagKey), 0);
}

// Undecipherable text, deciphered garbage, and a wrong root: fresh record, one
// "####" error, and the old text kept aside until a save replaces the record.
TEST_F(RecordLoad, UnreadableTextIsKeptAsideAndTheRecordStartsFresh) {
  std::string good = Security::Encrypt("<GameData><RoomId>3</RoomId></GameData>");
  std::string altered = good;
  // Picks a letter different from the one there, so the text is changed whatever the cipher
  // produced.
  altered[20] = altered[20] == 'Q' ? 'R' : 'Q';
  const std::string cases[] = {
      "plainly not a cipher text!",
      altered,
      Security::Encrypt("<PlayerData><RoomId>3</RoomId></PlayerData>"),
      Security::Encrypt("RoomId=3"),
  };
  for (const std::string& stored : cases) {
    Restart();
    log_.Clear();
    Store().SetString("GameData", stored);
    // 0 rather than 3 shows that nothing of the stored text is used, even where it deciphers well
    // but has the wrong root.
    EXPECT_EQ(GameData::Instance()->RoomId, 0) << stored;
    EXPECT_EQ(GameData::Instance()->state, GameState::LevelClear);
    EXPECT_TRUE(log_.Contains(eng::LogLevel::Error, "#### ")) << stored;
    EXPECT_TRUE(log_.Contains(eng::LogLevel::Error, "#### GameData could not be read"));
    EXPECT_EQ(Store().GetString(RecordStore::UnreadableKey("GameData"), ""), stored);
    EXPECT_EQ(Store().GetString("GameData", ""), stored);  // untouched until the next save
  }
  // The last case is still loaded here; saving replaces its text under the main key with a
  // readable record.
  GameData::Instance()->Save();
  EXPECT_NE(Store().GetString("GameData", ""), cases[3]);
  EXPECT_NE(Security::Decrypt(Store().GetString("GameData", "")).find("<GameData>"), std::string::npos);
}

TEST_F(RecordLoad, ParseFailureIsLoggedWithTheReadersMessage) {
  StoreXml("PlayerData", "<PlayerData><UserChips>lots</UserChips></PlayerData>");
  // One bad number costs the whole record: the player starts fresh, with 0 chips.
  EXPECT_EQ(PlayerData::Instance()->UserChips, 0);
  EXPECT_TRUE(log_.Contains(eng::LogLevel::Error, "#### Deserialize  found error UserChips"));
}

}  // namespace
