#pragma once
// Outside addresses and keys, read from settings.json. Each value can be
// overridden by the environment variable BJ_<UPPER_SNAKE_NAME>
// (TimeEndpointPrimary -> BJ_TIME_ENDPOINT_PRIMARY).
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

class BuildSettings {
 public:
  static constexpr const char* SettingsAsset = "settings.json";

  std::string TimeEndpointPrimary;    // network clock, answers seconds since 1970
  std::string TimeEndpointSecondary;
  std::string StorePageUrl;
  std::string PrivacyPolicyUrl;
  std::string SupportEmail;
  std::string AdAppKey;  // 8 hex digits; empty when the stored one is malformed
  std::string AttributionKey;
  std::string AdChoicesUrl;
  std::string MakerStoreUrl;
  std::string NativeMenuId;  // native ad placements
  std::string NativeQuitId;
  std::string NativeWinId;
  // Seconds after an interstitial was shown before the local ad SDK has the
  // next one ("InterstitialFillDelaySeconds", a number; 180 when absent or bad).
  double InterstitialFillDelaySeconds = 180;

  static BuildSettings* Instance();  // read on first use
  static void DestroyInstance();

  // "TimeEndpointPrimary" -> "BJ_TIME_ENDPOINT_PRIMARY".
  static std::string EnvironmentName(const std::string& key);

 private:
  void Load();
  void ReadFillDelay(const nlohmann::json& file);
};
