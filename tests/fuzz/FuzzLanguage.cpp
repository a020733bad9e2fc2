// The language files: the language list and a text file, read from a scratch
// asset folder, then texts looked up and formatted with arguments (the
// formats come from the file). The first byte picks the file.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/LanguageService.h"
#include "platform/Assets.h"
#include "platform/Log.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const fs::path root = [] {
    eng::Log::SetEcho(false);
    // In memory where there is a tmpfs: the files are rewritten on every run.
    fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    fs::path dir = base / ("bj-fuzz-language-" + std::to_string(getpid()));
    fs::create_directories(dir / "Localization" / "English");
    fs::create_directories(dir / "Localization" / "German");
    eng::Assets::SetRoot(dir.string());
    return dir;
  }();
  if (size == 0) return 0;
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  const char* files[] = {"LocalizationConfig.json", "Localization/English/UI.json", "Localization/German/UI.json"};
  const char* defaults[] = {R"({"English": "English", "German": "German"})", R"({"Play.Title": "Play {0}"})",
                            R"({"Play.Title": "Spiel {0}"})"};
  for (int i = 0; i < 3; ++i)
    std::ofstream(root / files[i], std::ios::trunc) << (data[0] % 3 == i ? text : std::string(defaults[i]));
  LanguageService::DestroyInstance();
  LanguageService* service = LanguageService::Instance();
  // A few texts formatted are enough per run; a file of hundreds would slow every run.
  int looked_up = 0;
  for (const auto& entry : service->Strings) {
    if (++looked_up > 16) break;
    (void)service->GetFromFile("UI", entry.first, "fallback", {"1", "two"});
  }
  if (!service->Languages.empty()) service->SetLanguage(service->Languages.back());
  (void)service->GetFromFile("UI", "Play.Title", "", {"x"});
  LanguageService::DestroyInstance();
  return 0;
}
