/*
 * Checks the enciphered text form that saved records use. The 16-character key travels inside the
 * stored text, at a place that depends on the length of the Base64 text, so Decrypt needs no key
 * argument. Fixed-key tests pin the exact layout, random-key tests check the round trip, and the
 * rest check that damaged input throws instead of returning wrong text.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "data/Security.h"

namespace {
// Must stay 16 characters, the AES-128 key and block size, since it serves as both key and IV.
const std::string kKey = "AbCdEfGhIjKlMnOp";
}

// Expected texts from an independent AES-128-CBC/PKCS#7 run (key = IV = kKey).
TEST(Security, KeyGoesAfterTwelveCharactersOfA44CharacterText) {
  // The 19 plain bytes are padded to 32, which makes 44 Base64 characters; with the 16 key
  // characters the stored text has 60.
  std::string stored = Security::EncryptWithKey("<a>Hello record</a>", kKey);
  EXPECT_EQ(stored, "aw1gHAw7xgfv" + kKey + "e2OgRQCmIz7SDg3kO8yYRW7llwaxkXM=");
  EXPECT_EQ(stored.size(), 60u);
  EXPECT_EQ(Security::Decrypt(stored), "<a>Hello record</a>");
}

TEST(Security, KeyGoesInFrontOfA64CharacterText) {
  // These 34 bytes are padded to 48 and become 64 Base64 characters, the length for which the key
  // goes first.
  const std::string plain = "0123456789012345678901234567890123";
  std::string stored = Security::EncryptWithKey(plain, kKey);
  EXPECT_EQ(stored, kKey + "N5x3olNkYZzgR5halS+EmSdl2eebJB9CnkEYjbrbaG5iAQgUV0b4OT6u7pieRFjv");
  EXPECT_EQ(Security::Decrypt(stored), plain);
}

TEST(Security, EveryEncryptionUsesAFreshKeyAndStillDeciphers) {
  const std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<GameData>\n  <RoomId>3</RoomId>\n</GameData>\n";
  std::string first = Security::Encrypt(xml);
  std::string second = Security::Encrypt(xml);
  EXPECT_NE(first, second);
  EXPECT_EQ(Security::Decrypt(first), xml);
  EXPECT_EQ(Security::Decrypt(second), xml);
}

TEST(Security, RandomKeyDrawsSixteenBase64Characters) {
  for (int i = 0; i < 20; ++i) {
    std::string key = Security::RandomKey();
    ASSERT_EQ(key.size(), 16u);
    EXPECT_EQ(key.find_first_not_of(Security::KeySeed), std::string::npos) << key;
  }
}

TEST(Security, UnicodeTextSurvivesTheRoundTrip) {
  const std::string name = "Spieler \xC3\xBC\xC3\x9F \xE2\x82\xAC";  // "Spieler üß €"
  EXPECT_EQ(Security::Decrypt(Security::Encrypt(name)), name);
}

TEST(Security, DamagedTextsAreRefused) {
  std::string good = Security::EncryptWithKey("<a>Hello record</a>", kKey);
  std::string not_base64 = good;
  not_base64[2] = '*';
  std::string wrong_length = good + "AAAA";  // the key is then looked for elsewhere
  std::string wrong_padding = good;
  // The key fills positions 12 to 27, so position 40 is cipher character 24, which lies in byte 18
  // of the second 16-byte block. The fixed key makes the outcome the same on every run.
  wrong_padding[40] = wrong_padding[40] == 'A' ? 'B' : 'A';  // last cipher block changes
  for (const std::string& bad : {std::string("short"), std::string(""), not_base64, wrong_length, wrong_padding}) {
    EXPECT_THROW(Security::Decrypt(bad), std::runtime_error) << bad;
  }
}

TEST(Security, Base64PaddingIsNotCountedAsData) {
  EXPECT_EQ(Security::Base64Decode("QQ=="), "A");
  EXPECT_EQ(Security::Base64Decode("QUI="), "AB");
  EXPECT_EQ(Security::Base64Encode("AB"), "QUI=");
  // Data after a padding sign is refused.
  EXPECT_THROW(Security::Base64Decode("QQ=A"), std::runtime_error);
}
