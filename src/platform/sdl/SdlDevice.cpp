/*
 * Answers the game's questions about the desktop by asking SDL first and falling back on the
 * environment or the base class. The language comes from an override if one is set, otherwise from
 * a locale code reduced to an English name, and the two Chinese queries follow the same order, so
 * they agree with that name. Links pass a filter and a search for the opener before SDL gets them,
 * and each refusal is logged and returned as false.
 */
#include "platform/sdl/SdlDevice.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>

#include "platform/Log.h"
#include "version/Version.h"

namespace eng {
namespace {
std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Walks PATH entry by entry. The loop also runs at start == size, so a trailing colon still yields
// its last, empty entry; "/bin:" tries "/bin" and then ".", because an empty entry means the
// current directory.
bool OnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  if (!path) return false;
  std::string all = path;
  size_t start = 0;
  while (start <= all.size()) {
    size_t end = all.find(':', start);
    if (end == std::string::npos) end = all.size();
    std::string dir = all.substr(start, end - start);
    if (dir.empty()) dir = ".";
    if (access((dir + "/" + program).c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}
}  // namespace

float SdlDevice::Dpi() const {
  float ddpi = 0;
  // A negative index means SDL could not place the window, so display 0 is asked instead, as it is
  // before a window is attached.
  int display = window_ ? SDL_GetWindowDisplayIndex(window_) : 0;
  if (SDL_GetDisplayDPI(display < 0 ? 0 : display, &ddpi, nullptr, nullptr) == 0 && ddpi > 0) return ddpi;
  return Device::Dpi();
}

std::string SdlDevice::LocaleCode() const {
  if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
    std::string code;
    if (locales[0].language) {
      code = locales[0].language;
      if (locales[0].country) code += std::string("_") + locales[0].country;
    }
    // The list is a single allocation that also holds the strings, so code must have its copies
    // before this.
    SDL_free(locales);
    if (!code.empty()) return code;
  }
  // Ordered by the precedence the C library gives these variables for messages; an empty one
  // counts as unset.
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(var);
    if (v && *v) return v;
  }
  return "";
}

std::string SdlDevice::LanguageFromLocale(const std::string& locale) {
  // Only the part before the first separator counts: "pt-BR.UTF-8" becomes "pt". Without a
  // separator find_first_of gives npos and the whole text is kept, so "C" ends as "Unknown".
  std::string code = Lower(locale.substr(0, locale.find_first_of("_-.@")));
  static const std::map<std::string, std::string> names = {
      {"af", "Afrikaans"}, {"ar", "Arabic"},     {"eu", "Basque"},     {"be", "Belarusian"},
      {"bg", "Bulgarian"}, {"ca", "Catalan"},    {"cs", "Czech"},      {"da", "Danish"},
      {"nl", "Dutch"},     {"en", "English"},    {"et", "Estonian"},   {"fo", "Faroese"},
      {"fi", "Finnish"},   {"fr", "French"},     {"de", "German"},     {"el", "Greek"},
      {"he", "Hebrew"},    {"iw", "Hebrew"},     {"hu", "Hungarian"},  {"is", "Icelandic"},
      {"id", "Indonesian"}, {"in", "Indonesian"}, {"it", "Italian"},   {"ja", "Japanese"},
      {"ko", "Korean"},    {"lv", "Latvian"},    {"lt", "Lithuanian"}, {"nb", "Norwegian"},
      {"nn", "Norwegian"}, {"no", "Norwegian"},  {"pl", "Polish"},     {"pt", "Portuguese"},
      {"ro", "Romanian"},  {"ru", "Russian"},    {"sr", "SerboCroatian"}, {"hr", "SerboCroatian"},
      {"sh", "SerboCroatian"}, {"sk", "Slovak"}, {"sl", "Slovenian"},  {"es", "Spanish"},
      {"sv", "Swedish"},   {"th", "Thai"},       {"tr", "Turkish"},    {"uk", "Ukrainian"},
      {"vi", "Vietnamese"}, {"hi", "Hindi"},     {"ms", "Malay"},
  };
  if (code == "zh") return IsTraditionalChineseLocale(locale) ? "Traditional" : "Chinese";
  auto it = names.find(code);
  return it == names.end() ? "Unknown" : it->second;
}

bool SdlDevice::IsTraditionalChineseLocale(const std::string& locale) {
  std::string l = Lower(locale);
  if (l.rfind("zh", 0) != 0) return false;
  // Region marks include their separator so that they match a whole subtag's start: "zh_TW.UTF-8"
  // matches "_tw", while "zh_CN" matches nothing and counts as simplified.
  for (const char* mark : {"hant", "_tw", "-tw", "_hk", "-hk", "_mo", "-mo"})
    if (l.find(mark) != std::string::npos) return true;
  return false;
}

std::string SdlDevice::LanguageName() const {
  if (!language_override_.empty()) return language_override_;
  return LanguageFromLocale(LocaleCode());
}

bool SdlDevice::IsChineseSimplified() const {
  // The override is compared exactly, case included, with the names LanguageFromLocale returns;
  // "German" makes both Chinese queries false whatever the locale.
  if (!language_override_.empty()) return language_override_ == "Chinese";
  std::string code = Lower(LocaleCode());
  return code.rfind("zh", 0) == 0 && !IsTraditionalChineseLocale(code);
}

bool SdlDevice::IsChineseTraditional() const {
  if (!language_override_.empty()) return language_override_ == "Traditional";
  return IsTraditionalChineseLocale(LocaleCode());
}

std::string SdlDevice::AppVersion() const {
  return bj::kVersion;
}

std::string SdlDevice::OperatingSystem() const {
  std::string os = SDL_GetPlatform();
  struct utsname u;
  if (uname(&u) == 0) os += std::string(" ") + u.sysname + " " + u.release + " " + u.machine;
  return os;
}

bool SdlDevice::IsAllowedUrl(const std::string& url) {
  std::string l = Lower(url);
  bool scheme = (l.rfind("http://", 0) == 0 && l.size() > 7) || (l.rfind("https://", 0) == 0 && l.size() > 8) ||
                (l.rfind("mailto:", 0) == 0 && l.size() > 7);
  if (!scheme || url.size() > 2048) return false;
  return std::none_of(url.begin(), url.end(), [](char c) {
    // Where char is signed, UTF-8 bytes from 0x80 up would be negative and fail the test below as
    // control characters.
    auto u = static_cast<unsigned char>(c);
    return u <= 0x20 || u == 0x7f;
  });
}

bool SdlDevice::OpenUrl(const std::string& url) {
  if (!IsAllowedUrl(url)) {
    Log::Warning("link refused: " + url);
    return false;
  }
  // SDL_OpenURL reports success even when the desktop has no opener.
  if (!OnPath("xdg-open")) {
    Log::Warning("link not opened (no xdg-open): " + url);
    return false;
  }
  if (SDL_OpenURL(url.c_str()) != 0) {
    Log::Warning(std::string("link not opened: ") + url + " (" + SDL_GetError() + ")");
    return false;
  }
  return true;
}

}  // namespace eng
