#pragma once
// Read-only access to the asset tree (build/assets or --assets DIR). Paths are
// relative to the asset root and may not leave it.
#include <optional>
#include <string>
#include <vector>

namespace eng {

class Assets {
 public:
  static void SetRoot(const std::string& root);
  static const std::string& Root();
  // Full path of a relative asset path; nullopt when it is absolute or climbs out ("..").
  static std::optional<std::string> Resolve(const std::string& relative);
  static bool Exists(const std::string& relative);
  // Whole file; nullopt (and an error line naming it) when missing or unreadable.
  static std::optional<std::string> ReadText(const std::string& relative);
  // File names (not paths) directly inside `folder` with extension `ext` (".json"), sorted.
  static std::vector<std::string> ListFiles(const std::string& folder, const std::string& ext);
  // Size cap for any one text asset read (layouts, config, localisation).
  static constexpr size_t MaxTextBytes = 4 * 1024 * 1024;
};

}  // namespace eng
