#pragma once
// Localised texts. The language is chosen once per run from LocalizationConfig.json
// and the device language; the files of Localization/<Language>/ are loaded and
// looked up by file ("UI", "Achievement") and key.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/LanguageInfo.h"

class LanguageService {
 public:
  static constexpr const char* ConfigAsset = "LocalizationConfig.json";
  static constexpr const char* FolderPrefix = "Localization/";

  std::vector<LanguageInfo> Languages;  // English first, then the list members in file order
  std::vector<std::string> LanguageNames;
  LanguageInfo Language{"English"};
  std::vector<std::string> Files;  // load order
  std::map<std::string, std::map<std::string, std::string>> StringsByFile;
  std::map<std::string, std::string> Strings;  // over all files; the first file loaded wins

  static LanguageService* Instance();  // created and loaded on first use
  static void DestroyInstance();

  // The text of `key` in file `group_id`, composite-formatted with `args` when
  // there are any; `fallback` (and a warning) when the file or key is missing.
  std::string GetFromFile(const std::string& group_id, const std::string& key, const std::string& fallback = "",
                          const std::vector<std::string>& args = {}) const;
  // Chooses another language and loads its files; an unknown one falls back to English.
  void SetLanguage(const LanguageInfo& language);
  bool HasLanguage(const LanguageInfo& language) const;

 private:
  void ReadLanguageList();
  void LoadFiles();
};
