/*
 * Tests how the game picks a language and looks up its texts. The device language is matched
 * against LocalizationConfig.json, the JSON files in that language's folder are loaded, and
 * GetFromFile then finds a key within one named file. Loading happens when the service is first
 * used, so a test writes its files and sets the device before calling Service. Problems are logged
 * and answered with a fallback instead of an error.
 */
#include <gtest/gtest.h>

#include "core/CurrentLanguage.h"
#include "core/LanguageService.h"
#include "shell/ShellWorld.h"

namespace {

class Localisation : public ShellWorld {
 protected:
  // "Shared" stands in both English files with different texts, which the test of duplicate keys
  // depends on.
  void WriteLanguages() {
    WriteAsset("LocalizationConfig.json", R"({"Default": "English", "French": "French", "Chinese": "Chinese"})");
    WriteAsset("Localization/English/UI.json",
               R"({"UI.OK": "OK", "Play.BetInfo": "Bet {0} - {1}", "Shared": "from UI"})");
    WriteAsset("Localization/English/Achievement.json", R"({"Achieve3Title": "Good Fortune", "Shared": "from Achievement"})");
    WriteAsset("Localization/French/UI.json", R"({"UI.OK": "D'accord"})");
    WriteAsset("Localization/Chinese/UI.json", R"({"UI.OK": "\u597d"})");
  }
  LanguageService& Service() { return *LanguageService::Instance(); }
};

TEST_F(Localisation, DeviceLanguageWinsWhenTheListNamesIt) {
  WriteLanguages();
  device_.Language = "French";
  EXPECT_EQ(Service().Language.Name, "French");
  EXPECT_EQ(Service().GetFromFile("UI", "UI.OK"), "D'accord");
  // Languages has one item more than the three entries of the config, with LanguageInfo::English
  // in front, while LanguageNames holds just the three.
  ASSERT_EQ(Service().Languages.size(), 4u);
  EXPECT_EQ(Service().Languages[0], LanguageInfo::English);
  EXPECT_EQ(Service().LanguageNames, (std::vector<std::string>{"English", "French", "Chinese"}));
}

TEST_F(Localisation, UnlistedDeviceLanguageFallsBackToTheDefault) {
  // English is listed too, so getting German shows that the "Default" entry decides and not a
  // fixed preference for English.
  WriteAsset("LocalizationConfig.json", R"({"Default": "German", "English": "English"})");
  WriteAsset("Localization/German/UI.json", R"({"UI.OK": "Gut"})");
  device_.Language = "Japanese";
  EXPECT_EQ(Service().Language.Name, "German");
  EXPECT_EQ(Service().GetFromFile("UI", "UI.OK"), "Gut");
}

TEST_F(Localisation, ChineseScriptsHaveTheirOwnNames) {
  WriteLanguages();
  device_.Language = "Chinese";
  device_.Simplified = true;
  EXPECT_EQ(CurrentLanguage::Language(), "Chinese");
  // These three bytes are the UTF-8 form of U+597D, which the file writes as a JSON escape.
  EXPECT_EQ(Service().GetFromFile("UI", "UI.OK"), "\xE5\xA5\xBD");
  // The service and the detected language are both dropped before the device flags change, so that
  // the checks below see a fresh detection.
  LanguageService::DestroyInstance();
  CurrentLanguage::Reset();
  device_.Simplified = false;
  device_.Traditional = true;
  EXPECT_EQ(CurrentLanguage::Language(), "Traditional");
  EXPECT_EQ(Service().Language.Name, "English");  // no "Traditional" in the list
}

TEST_F(Localisation, NoDeviceMeansEnglish) {
  eng::Services::SetDevice(nullptr);
  EXPECT_EQ(CurrentLanguage::Language(), "English");
}

TEST_F(Localisation, ListedLanguageWithoutFilesReturnsFallbacks) {
  WriteAsset("LocalizationConfig.json", R"({"Default": "English", "French": "French"})");
  WriteAsset("Localization/English/UI.json", R"({"UI.OK": "OK"})");
  device_.Language = "French";  // listed, but no Localization/French folder
  // Being listed is enough to be chosen. The service does not switch to English although that
  // folder has UI.OK, so the lookup below returns the caller's fallback.
  EXPECT_EQ(Service().Language.Name, "French");
  EXPECT_TRUE(log_.Contains(eng::LogLevel::Error, "Localization Files Not Found : French"));
  EXPECT_EQ(Service().GetFromFile("UI", "UI.OK", "fallback"), "fallback");
  EXPECT_TRUE(log_.Contains(eng::LogLevel::Warning, "Localization File Not Found : UI"));
}

TEST_F(Localisation, DefaultNamedTwiceAndMatchingTheDeviceIsChosenOnce) {
  WriteAsset("LocalizationConfig.json", R"({"Default": "German", "German": "German"})");
  WriteAsset("Localization/German/UI.json", R"({"UI.OK": "Gut"})");
  device_.Language = "German";
  EXPECT_EQ(Service().Language.Name, "German");
  EXPECT_EQ(Service().GetFromFile("UI", "UI.OK"), "Gut");
  // A second load of the same folder would show up here as a repeated "UI".
  EXPECT_EQ(Service().Files, (std::vector<std::string>{"UI"}));
}

TEST_F(Localisation, LookupsFormatOnlyWithArguments) {
  WriteLanguages();
  EXPECT_EQ(Service().GetFromFile("UI", "Play.BetInfo", "", {"10", "1K"}), "Bet 10 - 1K");
  // Without arguments the placeholders come back untouched, so a caller can fetch the pattern
  // itself.
  EXPECT_EQ(Service().GetFromFile("UI", "Play.BetInfo"), "Bet {0} - {1}");
  EXPECT_EQ(Service().GetFromFile("UI", "Play.BetInfo", "", {"10"}), "Bet {0} - {1}");  // too few: unformatted
  EXPECT_EQ(Service().GetFromFile("Achievement", "Achieve3Title"), "Good Fortune");
}

TEST_F(Localisation, MissingKeyGivesTheFallbackAndAWarning) {
  WriteLanguages();
  EXPECT_EQ(Service().GetFromFile("UI", "No.Such.Key", "keep me"), "keep me");
  EXPECT_TRUE(log_.Contains(eng::LogLevel::Warning, "Localization Key Not Found : No.Such.Key"));
  // The key exists, but in Achievement.json; the lookup does not search other files, and with no
  // fallback given the result is empty.
  EXPECT_EQ(Service().GetFromFile("UI", "Achieve3Title"), "");  // keys live in their own file
}

TEST_F(Localisation, DuplicateKeysStayPerFileAndTheFirstFileWinsAcrossFiles) {
  WriteLanguages();
  // Files are taken in alphabetical order, which settles the clash: Achievement comes first and
  // puts its "Shared" into the merged Strings, then UI brings the same key and is only logged. The
  // per-file lookup still gives UI's own text.
  EXPECT_EQ(Service().Files, (std::vector<std::string>{"Achievement", "UI"}));
  EXPECT_EQ(Service().Strings.at("Shared"), "from Achievement");
  EXPECT_EQ(Service().GetFromFile("UI", "Shared"), "from UI");
  EXPECT_TRUE(log_.Contains(eng::LogLevel::Warning, "Duplicate string : UI : Shared"));
}

TEST_F(Localisation, UnknownLanguageIsRefusedForEnglish) {
  WriteLanguages();
  Service().SetLanguage(LanguageInfo("Martian"));
  EXPECT_TRUE(log_.Contains(eng::LogLevel::Error, "Invalid Language Martian"));
  EXPECT_EQ(Service().Language.Name, "English");
  EXPECT_TRUE(Service().HasLanguage(LanguageInfo("French")));
  // Names are compared with their case, so "french" does not match "French".
  EXPECT_FALSE(Service().HasLanguage(LanguageInfo("french")));
}

TEST_F(Localisation, MalformedFilesAreSkipped) {
  WriteAsset("LocalizationConfig.json", R"({"Default": "English"})");
  // Three ways to be unusable: a missing closing brace, arrays nested very deeply, and a root that
  // is an array instead of an object. None of them is listed in Files, and lookups behave as if
  // the files were absent.
  WriteAsset("Localization/English/UI.json", R"({"UI.OK": "OK")");
  WriteAsset("Localization/English/Deep.json", R"({"a": [[[[[[[[[[[[[[[[[[[[1]]]]]]]]]]]]]]]]]]]})");
  WriteAsset("Localization/English/Achievement.json", R"(["not", "an", "object"])");
  EXPECT_TRUE(Service().Files.empty());
  EXPECT_EQ(Service().GetFromFile("UI", "UI.OK", "-"), "-");
}

}  // namespace
