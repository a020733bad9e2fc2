/*
 * Checks how the build settings are put together from settings.json and environment variables,
 * with the environment winning. The tests write the file and set the variables before their first
 * call of Instance, because the values are gathered when the instance is created. Bad values are
 * logged as errors and replaced by a default or an empty string.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "core/BuildSettings.h"
#include "shell/ShellWorld.h"

namespace {

class Settings : public ShellWorld {
 protected:
  // Environment variables belong to the whole process and would leak into later tests. A test that
  // sets another one needs its unsetenv added here.
  void TearDown() override {
    unsetenv("BJ_TIME_ENDPOINT_PRIMARY");
    unsetenv("BJ_AD_APP_KEY");
    unsetenv("BJ_INTERSTITIAL_FILL_DELAY_SECONDS");
    ShellWorld::TearDown();
  }
};

TEST_F(Settings, EnvironmentNamesAreUpperSnakeCase) {
  // A capital letter starts a new word, so AdAppKey splits into AD, APP and KEY behind the BJ_
  // prefix.
  EXPECT_EQ(BuildSettings::EnvironmentName("TimeEndpointPrimary"), "BJ_TIME_ENDPOINT_PRIMARY");
  EXPECT_EQ(BuildSettings::EnvironmentName("AdAppKey"), "BJ_AD_APP_KEY");
  EXPECT_EQ(BuildSettings::EnvironmentName("NativeWinId"), "BJ_NATIVE_WIN_ID");
}

TEST_F(Settings, FileValuesWithEnvironmentOverrides) {
  WriteAsset("settings.json", R"({"TimeEndpointPrimary": "http://a.invalid/now", "SupportEmail": "help@x.invalid",
                                  "AdAppKey": "1a2b3c4d", "NativeQuitId": "q1"})");
  setenv("BJ_TIME_ENDPOINT_PRIMARY", "http://127.0.0.1:9/now", 1);
  BuildSettings& settings = *BuildSettings::Instance();
  EXPECT_EQ(settings.TimeEndpointPrimary, "http://127.0.0.1:9/now");
  EXPECT_EQ(settings.SupportEmail, "help@x.invalid");
  EXPECT_EQ(settings.AdAppKey, "1a2b3c4d");
  EXPECT_EQ(settings.NativeQuitId, "q1");
  EXPECT_EQ(settings.TimeEndpointSecondary, "");
}

TEST_F(Settings, InterstitialFillDelayIsANumberOfSecondsFromFileOrEnvironment) {
  // Refused values fall back to 180 and log an error that names the setting: text in the file, a
  // negative number, "nan", and a number with trailing letters such as "12s".
  struct Case {
    const char* file;
    const char* env;  // null: not set
    double seconds;
    bool error;
  } cases[] = {
      {R"({})", nullptr, 180, false},
      {R"({"InterstitialFillDelaySeconds": 240})", nullptr, 240, false},
      {R"({"InterstitialFillDelaySeconds": 240})", "30.5", 30.5, false},
      {R"({"InterstitialFillDelaySeconds": "soon"})", nullptr, 180, true},
      {R"({"InterstitialFillDelaySeconds": -5})", nullptr, 180, true},
      {R"({})", "nan", 180, true},
      {R"({})", "12s", 180, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " / " + (c.env ? c.env : "-"));
    // The old instance would keep the previous row's number, and an old log entry would pass for
    // an error of this row, so both go before the new input is written.
    BuildSettings::DestroyInstance();
    log_.Clear();
    WriteAsset("settings.json", c.file);
    if (c.env)
      setenv("BJ_INTERSTITIAL_FILL_DELAY_SECONDS", c.env, 1);
    else
      unsetenv("BJ_INTERSTITIAL_FILL_DELAY_SECONDS");
    EXPECT_EQ(BuildSettings::Instance()->InterstitialFillDelaySeconds, c.seconds);
    EXPECT_EQ(log_.Contains(eng::LogLevel::Error, "InterstitialFillDelaySeconds"), c.error);
  }
}

TEST_F(Settings, MissingFileLogsAndLeavesValuesEmpty) {
  EXPECT_EQ(BuildSettings::Instance()->StorePageUrl, "");
  EXPECT_TRUE(log_.Contains(eng::LogLevel::Error, "#### settings.json is missing"));
}

TEST_F(Settings, MalformedAdKeyIsDropped) {
  WriteAsset("settings.json", R"({"AdAppKey": "1a2b3c4d"})");
  setenv("BJ_AD_APP_KEY", "not-hex!", 1);
  // The bad override does not bring back the valid key from the file; the setting ends up empty.
  EXPECT_EQ(BuildSettings::Instance()->AdAppKey, "");
  EXPECT_TRUE(log_.Contains(eng::LogLevel::Error, "AdAppKey"));
}

TEST_F(Settings, ShippedFileHasEveryKey) {
  // Reads the real assets of the source tree rather than files written by the test.
  eng::Assets::SetRoot(BJ_SOURCE_DIR "/assets");
  BuildSettings& s = *BuildSettings::Instance();
  // The game has no time service of its own: the bonus runs on the device clock unless one is configured.
  EXPECT_EQ(s.TimeEndpointPrimary, "");
  EXPECT_EQ(s.TimeEndpointSecondary, "");
  // A new setting that must ship with a value has to be added to this list by hand.
  for (const std::string* value : {&s.StorePageUrl, &s.PrivacyPolicyUrl, &s.SupportEmail, &s.AdAppKey, &s.AttributionKey,
                                   &s.AdChoicesUrl, &s.MakerStoreUrl, &s.NativeMenuId, &s.NativeQuitId, &s.NativeWinId}) {
    EXPECT_FALSE(value->empty());
  }
  EXPECT_EQ(s.AdAppKey, "1a2b3c4d");
}

}  // namespace
