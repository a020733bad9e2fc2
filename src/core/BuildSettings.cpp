/*
 * Fills the settings once, on the first Instance call, from a JSON asset and then from environment
 * variables, which win over the file. Problems are logged and leave a default or an empty value,
 * so loading goes on with whatever could be read. The ad key is checked last, after both sources
 * have had their say.
 */
#include "core/BuildSettings.h"

#include <cctype>
#include <cmath>
#include <optional>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <utility>

#include "platform/Assets.h"
#include "platform/Log.h"
#include "platform/Singletons.h"

namespace {
std::unique_ptr<BuildSettings>& Slot() {
  static std::unique_ptr<BuildSettings> instance;
  [[maybe_unused]] static const bool registered =
      eng::Singletons::Add("BuildSettings", &BuildSettings::DestroyInstance, [] { return Slot() != nullptr; });
  return instance;
}

bool IsHexKey(const std::string& text) {
  if (text.size() != 8) return false;
  for (char c : text) {
    // The cast matters because isxdigit is undefined for negative char values.
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}
}  // namespace

BuildSettings* BuildSettings::Instance() {
  auto& slot = Slot();
  if (!slot) {
    slot = std::make_unique<BuildSettings>();
    slot->Load();
  }
  return slot.get();
}

void BuildSettings::DestroyInstance() { Slot().reset(); }

void BuildSettings::ReadFillDelay(const nlohmann::json& file) {
  const char* key = "InterstitialFillDelaySeconds";
  std::optional<double> value;
  // Tells an absent setting, which keeps the default silently, from a bad one, which is logged.
  bool given = false;
  auto found = file.find(key);
  if (found != file.end()) {
    given = true;
    if (found->is_number()) value = found->get<double>();
  }
  if (const char* text = std::getenv(EnvironmentName(key).c_str())) {
    given = true;
    char* end = nullptr;
    double parsed = std::strtod(text, &end);
    // The whole text must be a number: "60" gives 60, while "60s" stops at the "s" and counts as
    // bad. A bad variable also discards a good value from the file, so the default applies.
    value = end != text && *end == '\0' ? std::optional<double>(parsed) : std::nullopt;
  }
  // strtod also accepts "inf" and "nan", which the finite test turns away; 0 is allowed.
  if (value && std::isfinite(*value) && *value >= 0) {
    InterstitialFillDelaySeconds = *value;
  } else if (given) {
    eng::Log::Mine(eng::LogLevel::Error, "{0} is not a number of seconds; {1} is used", key, InterstitialFillDelaySeconds);
  }
}

std::string BuildSettings::EnvironmentName(const std::string& key) {
  std::string name = "BJ_";
  for (size_t i = 0; i < key.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(key[i]);
    // An underscore goes only before a capital that follows a non-capital, so "StorePageUrl"
    // becomes BJ_STORE_PAGE_URL, while a run of capitals stays together.
    if (i > 0 && std::isupper(c) && !std::isupper(static_cast<unsigned char>(key[i - 1]))) name.push_back('_');
    name.push_back(static_cast<char>(std::toupper(c)));
  }
  return name;
}

void BuildSettings::Load() {
  std::pair<const char*, std::string*> fields[] = {
      {"TimeEndpointPrimary", &TimeEndpointPrimary}, {"TimeEndpointSecondary", &TimeEndpointSecondary},
      {"StorePageUrl", &StorePageUrl},               {"PrivacyPolicyUrl", &PrivacyPolicyUrl},
      {"SupportEmail", &SupportEmail},               {"AdAppKey", &AdAppKey},
      {"AttributionKey", &AttributionKey},           {"AdChoicesUrl", &AdChoicesUrl},
      {"MakerStoreUrl", &MakerStoreUrl},             {"NativeMenuId", &NativeMenuId},
      {"NativeQuitId", &NativeQuitId},               {"NativeWinId", &NativeWinId},
  };
  nlohmann::json file = nlohmann::json::object();
  if (std::optional<std::string> text = eng::Assets::ReadText(SettingsAsset)) {
    try {
      auto limit_depth = [](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
        // Throwing aborts the whole parse and lands in the catch below; returning false would
        // merely drop the value.
        if (depth > 8) throw std::runtime_error("nested too deeply");
        return true;
      };
      file = nlohmann::json::parse(*text, limit_depth);
      if (!file.is_object()) throw std::runtime_error("not a JSON object");
    } catch (const std::exception& e) {
      eng::Log::Mine(eng::LogLevel::Error, "{0} cannot be read: {1}", SettingsAsset, e.what());
      // Back to an empty object, because the look-ups below need one and a parsed array or number
      // may be in here.
      file = nlohmann::json::object();
    }
  } else {
    eng::Log::Mine(eng::LogLevel::Error, "{0} is missing; outside addresses and keys stay empty", SettingsAsset);
  }
  for (auto& [key, target] : fields) {
    auto found = file.find(key);
    if (found != file.end() && found->is_string()) *target = found->get<std::string>();
    // A variable that is set but empty also counts and blanks the file's value.
    if (const char* value = std::getenv(EnvironmentName(key).c_str())) *target = value;
  }
  ReadFillDelay(file);
  if (!AdAppKey.empty() && !IsHexKey(AdAppKey)) {
    eng::Log::Mine(eng::LogLevel::Error, "AdAppKey '{0}' is not 8 hex digits; ads start without a key", AdAppKey);
    AdAppKey.clear();
  }
}
