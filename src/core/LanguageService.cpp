/*
 * Picks a language and loads its texts from JSON assets into two maps, one per file and one across
 * all files. The first Instance call reads the language list, chooses a language and passes it to
 * SetLanguage, which loads the files; GetFromFile then answers from the per-file map. Loading also
 * sets the number marks used for amounts, so these change together with the language.
 */
#include "core/LanguageService.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>

#include "core/CurrentLanguage.h"
#include "platform/Assets.h"
#include "platform/Format.h"
#include "platform/Log.h"
#include "platform/Singletons.h"

namespace {

constexpr int kMaxJsonDepth = 16;  // localisation files are flat; deep ones are defects

std::unique_ptr<LanguageService>& Slot() {
  static std::unique_ptr<LanguageService> instance;
  [[maybe_unused]] static const bool registered =
      eng::Singletons::Add("LanguageService", &LanguageService::DestroyInstance, [] { return Slot() != nullptr; });
  return instance;
}

// A JSON object from an asset, or none (logged) when missing, malformed, too deep or not an object.
std::optional<nlohmann::ordered_json> ReadJsonObject(const std::string& path) {
  std::optional<std::string> text = eng::Assets::ReadText(path);
  if (!text) return std::nullopt;
  try {
    auto limit_depth = [](int depth, nlohmann::ordered_json::parse_event_t, nlohmann::ordered_json&) {
      // The exception leaves the parser at once, so the catch below reports the file and the
      // caller gets none.
      if (depth > kMaxJsonDepth) throw std::runtime_error("nested too deeply");
      return true;
    };
    nlohmann::ordered_json value = nlohmann::ordered_json::parse(*text, limit_depth);
    if (!value.is_object()) {
      eng::Log::Error(path + " is not a JSON object");
      return std::nullopt;
    }
    return value;
  } catch (const std::exception& e) {
    eng::Log::Error(path + " cannot be read: " + e.what());
    return std::nullopt;
  }
}

std::string FileStem(const std::string& file_name) {
  size_t dot = file_name.rfind('.');
  // Cuts at the last dot only: "UI.json" gives "UI", "a.b.json" gives "a.b".
  return dot == std::string::npos ? file_name : file_name.substr(0, dot);
}

}  // namespace

namespace {
// The live instance, read on many calls a frame: no look-up past the first.
LanguageService* g_current = nullptr;
}  // namespace

LanguageService* LanguageService::Instance() {
  if (g_current) return g_current;
  auto& slot = Slot();
  if (!slot) {
    slot = std::make_unique<LanguageService>();
    slot->Languages = {LanguageInfo::English};
    slot->ReadLanguageList();
  }
  g_current = slot.get();
  return g_current;
}

void LanguageService::DestroyInstance() {
  g_current = nullptr;  // before the reset: nothing reads an instance being destroyed
  Slot().reset();
  // The marks live outside this instance and would otherwise outlast it.
  eng::SetNumberMarks("", "");
}

// Chooses by rising priority: English, then the list's "Default" member, then the device language
// if it is listed. With a German default and a French device, French wins when listed, otherwise
// German stays.
void LanguageService::ReadLanguageList() {
  LanguageInfo chosen = LanguageInfo::English;
  if (auto list = ReadJsonObject(ConfigAsset)) {
    for (const auto& [key, value] : list->items()) {
      if (!value.is_string()) {
        eng::Log::Warning(std::string(ConfigAsset) + ": member " + key + " is not a language name");
        continue;
      }
      LanguageInfo language(value.get<std::string>());
      LanguageNames.push_back(language.Name);
      Languages.push_back(language);
      // The "Default" member is added to the list like the others, so a language named there and
      // under another key appears twice.
      if (key == "Default") chosen = language;
    }
  }
  std::string device_language = CurrentLanguage::Language();
  for (const LanguageInfo& language : Languages) {
    if (language.Name == device_language) chosen = language;
  }
  SetLanguage(chosen);
}

bool LanguageService::HasLanguage(const LanguageInfo& language) const {
  return std::find(Languages.begin(), Languages.end(), language) != Languages.end();
}

// An unlisted language is logged and replaced by English; the files are reloaded in either case,
// even when the language has not changed.
void LanguageService::SetLanguage(const LanguageInfo& language) {
  if (HasLanguage(language)) {
    Language = language;
  } else {
    eng::Log::Error("Invalid Language " + language.ToString());
    Language = LanguageInfo("English");
  }
  LoadFiles();
}

void LanguageService::LoadFiles() {
  // Cleared before anything can return early, so a language without files does not keep the
  // previous one's marks or texts.
  eng::SetNumberMarks("", "");
  Strings.clear();
  StringsByFile.clear();
  Files.clear();
  std::string folder = FolderPrefix + Language.Name;
  std::vector<std::string> names = eng::Assets::ListFiles(folder, ".json");
  if (names.empty()) {
    eng::Log::Error("Localization Files Not Found : " + Language.Name);
    return;
  }
  for (const std::string& name : names) {
    auto file = ReadJsonObject(folder + "/" + name);
    // One unreadable file costs only its own texts; the others still load.
    if (!file) continue;
    std::string file_name = FileStem(name);
    Files.push_back(file_name);
    auto& texts = StringsByFile[file_name];
    for (const auto& [key, value] : file->items()) {
      if (!value.is_string()) {
        eng::Log::Warning("Localization value is not a text : " + file_name + " : " + key);
        continue;
      }
      std::string text = value.get<std::string>();
      texts[key] = text;
      // The first file to bring a key wins in the shared map, while each file keeps its own text.
      // If two files both define "Title", Strings holds the one read first and GetFromFile still
      // finds either by its file name.
      if (Strings.count(key)) {
        eng::Log::Warning("Duplicate string : " + file_name + " : " + key);
      } else {
        Strings[key] = text;
      }
    }
  }
  // Amounts are written with the language's own marks (20.230 in German).
  auto mark = [&](const char* key) { auto it = Strings.find(key); return it == Strings.end() ? std::string() : it->second; };
  // Read from the shared map once all files are in, since any of them may supply the marks; a
  // missing key passes an empty mark.
  eng::SetNumberMarks(mark("Number.Group"), mark("Number.Decimal"));
}

// The group is the file name without its extension, such as "UI". An unknown group or key is
// logged and returns the fallback as given, without filling in the arguments.
std::string LanguageService::GetFromFile(const std::string& group_id, const std::string& key,
                                         const std::string& fallback, const std::vector<std::string>& args) const {
  auto file = StringsByFile.find(group_id);
  if (file == StringsByFile.end()) {
    eng::Log::Warning("Localization File Not Found : " + group_id);
    return fallback;
  }
  auto text = file->second.find(key);
  if (text == file->second.end()) {
    eng::Log::Warning("Localization Key Not Found : " + key);
    return fallback;
  }
  // Without arguments the text skips formatting, so any placeholders in it come back unchanged.
  if (args.empty()) return text->second;
  return eng::FormatArgs(text->second, args);
}
