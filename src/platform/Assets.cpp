/*
 * Turns asset names into paths under one process-wide root and reads text files whole. Exists,
 * ReadText and ListFiles all go through Resolve first; a refused path gives false, nullopt or an
 * empty list, and ReadText also logs the reason. Until SetRoot is called, paths resolve under the
 * relative folder "assets".
 */
#include "platform/Assets.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/Log.h"

namespace eng {
namespace fs = std::filesystem;
namespace {
std::string g_root = "assets";
}

void Assets::SetRoot(const std::string& root) { g_root = root; }
const std::string& Assets::Root() { return g_root; }

std::optional<std::string> Assets::Resolve(const std::string& relative) {
  fs::path rel(relative);
  if (relative.empty() || rel.is_absolute()) return std::nullopt;
  for (const auto& part : rel) {
    // Compared by whole component: "a..b.json" passes, while "x/../y.json" is refused although it
    // would stay inside.
    if (part == "..") return std::nullopt;
  }
  return (fs::path(g_root) / rel).string();
}

bool Assets::Exists(const std::string& relative) {
  auto path = Resolve(relative);
  std::error_code ec;
  return path && fs::is_regular_file(*path, ec);
}

std::optional<std::string> Assets::ReadText(const std::string& relative) {
  auto path = Resolve(relative);
  if (!path) {
    Log::Error("asset path refused: " + relative);
    return std::nullopt;
  }
  std::error_code ec;
  auto size = fs::file_size(*path, ec);
  if (ec) {
    Log::Error("asset not found: " + relative);
    return std::nullopt;
  }
  // Checked before the file is opened, so an oversized one is not read into memory; exactly
  // 4194304 bytes still passes.
  if (size > MaxTextBytes) {
    Log::Error("asset too large: " + relative);
    return std::nullopt;
  }
  std::ifstream in(*path, std::ios::binary);
  if (!in) {
    Log::Error("asset unreadable: " + relative);
    return std::nullopt;
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::vector<std::string> Assets::ListFiles(const std::string& folder, const std::string& ext) {
  std::vector<std::string> names;
  auto path = Resolve(folder);
  if (!path) return names;
  std::error_code ec;
  for (fs::directory_iterator it(*path, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->is_regular_file() && it->path().extension() == ext) names.push_back(it->path().filename().string());
  }
  // Directory iteration has no specified order, so sorting makes the list repeatable.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace eng
