// The shipped localisation holds every text the game looks up, in every language.
#include <gtest/gtest.h>

#include <set>

#include "chips/ExtensionHelper.h"
#include "core/LanguageService.h"
#include "platform/Format.h"
#include "shell/ShellWorld.h"

namespace {

// The base setup runs first because it points the asset root at the temp folder, which the shipped
// assets must then replace. The base has already saved the root to restore, so its teardown needs
// no change.
class ShippedTexts : public ShellWorld {
 protected:
  void SetUp() override {
    ShellWorld::SetUp();
    eng::Assets::SetRoot(BJ_SOURCE_DIR "/assets");
  }
};

const char* const kUiKeys[] = {
    "GameOver.Win", "GameOver.Lost", "GameOver.Push", "GameOver.Split", "GameOver.Bust", "GameOver.Surrender",
    "GameOver.InsuranceLost", "GameOver.Desc", "Play.Room0", "Play.Room1", "Play.Room2", "Play.Room3", "Play.Room4",
    "Play.Room5", "Play.Room6", "Play.BetInfo", "Room.BetInfo", "Play.WashingCard", "Play.NoBet", "Play.PlayNow",
    "NoBetPanel.Desc0", "NoBetPanel.Desc1", "NoBetPanel.BtnSure0", "NoBetPanel.BtnSure1", "MaxBetPanel.Desc",
    "MinBetPanel.Title", "Alert.VegasAlert", "Alert.DailyNetFailAlert", "Alert.DailyDataErrorAlert",
    "Alert.EmptyDealCard", "Alert.ChangePlayMode", "Achievement.LvText", "Setting.Version", "Statistis.ResetTitle",
    "Store.BounsDesc", "Store.VideoComplete", "Store.VideoUnComplete", "UI.OK", "UI.PlayCancel", "Table.Deal",
    "Table.Hit", "Table.Stand", "Table.Double", "Table.Split", "Table.Surrender", "Rules.Text", "Help.Text",
};

TEST_F(ShippedTexts, EveryLanguageHasEveryKeyAndTheSameKeys) {
  for (const char* language : {"English", "German"}) {
    LanguageService& service = *LanguageService::Instance();
    service.SetLanguage(LanguageInfo(language));
    ASSERT_EQ(service.Language.Name, language);
    // An empty result counts as missing, so a key that is present without text fails too.
    for (const char* key : kUiKeys) EXPECT_NE(service.GetFromFile("UI", key, ""), "") << language << " " << key;
    for (int n = 0; n < 40; ++n) {
      EXPECT_NE(service.GetFromFile("Achievement", "Achieve" + std::to_string(n) + "Title"), "") << language << n;
      std::string desc = service.GetFromFile("Achievement", "Achieve" + std::to_string(n) + "Desc");
      EXPECT_NE(desc.find("{0}"), std::string::npos) << language << " Achieve" << n << "Desc";
    }
    // Four arguments fill the slots {0} to {3}; a brace still in the result means a slot was left
    // open.
    EXPECT_EQ(service.GetFromFile("UI", "Store.VideoUnComplete", "", {"1,000", "03", "04", "05"}).find("{"),
              std::string::npos);
  }
  LanguageService& service = *LanguageService::Instance();
  service.SetLanguage(LanguageInfo("English"));
  // This is a copy, so the English keys stay at hand once the service has switched to German.
  auto english = service.StringsByFile;
  service.SetLanguage(LanguageInfo("German"));
  for (const auto& [file, texts] : english) {
    // Only the keys are compared, as the texts differ by language. A key found on just one side
    // fails, whichever side it is.
    std::set<std::string> en_keys, de_keys;
    for (const auto& entry : texts) en_keys.insert(entry.first);
    for (const auto& entry : service.StringsByFile[file]) de_keys.insert(entry.first);
    EXPECT_EQ(en_keys, de_keys) << file;
  }
  EXPECT_EQ(service.GetFromFile("UI", "Table.Stand"), "Stehen");
  // The log capture is as old as the fixture, so this covers the loads of both languages above.
  EXPECT_FALSE(log_.Contains("Duplicate string"));
}


// Amounts follow the language's marks, and going back to English restores them.
TEST_F(ShippedTexts, AmountsUseTheLanguagesNumberMarks) {
  struct Row {
    const char* language;
    const char* balance;  // 20230
    const char* bet;      // 2500
    const char* scaled;   // 123456
  };
  // German comes first so that the English row also shows the marks changing back. 20230 is
  // written out in full, while 123456 is shortened to thousands with one decimal: 123.456 becomes
  // 123.5K.
  const Row rows[] = {{"German", "20.230", "2,5K", "123,5K"}, {"English", "20,230", "2.5K", "123.5K"}};
  for (const Row& r : rows) {
    LanguageService::Instance()->SetLanguage(LanguageInfo(r.language));
    EXPECT_EQ(ExtensionHelper::NormalChipString(20230), r.balance) << r.language;
    EXPECT_EQ(ExtensionHelper::ToBetString(2500), r.bet) << r.language;
    EXPECT_EQ(ExtensionHelper::NormalChipString(123456), r.scaled) << r.language;
    // Index 2 of the balance is its thousands mark: the '.' in "20.230" picks the German form, the
    // ',' in "20,230" the English one.
    EXPECT_EQ(eng::Format("{0:N0}", 1234567), std::string(r.balance[2] == '.' ? "1.234.567" : "1,234,567"))
        << r.language;
  }
  // German is loaded first so that marks outliving the service would show up as "20.230".
  LanguageService::Instance()->SetLanguage(LanguageInfo("German"));
  LanguageService::DestroyInstance();
  EXPECT_EQ(ExtensionHelper::NormalChipString(20230), "20,230");  // no language loaded: the defaults
}

}  // namespace
