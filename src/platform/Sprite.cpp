/*
 * Finds sprites on disk and keeps their names, paths and pixel sizes in one process-wide cache; no
 * image is decoded here. Atlas fills the cache a folder at a time and Get looks a name up in the
 * result, while Texture caches single files. Each sprite's size comes from ReadPngSize.
 */
#include "platform/Sprite.h"

#include <cstdint>
#include <fstream>

#include "platform/Assets.h"
#include "platform/Log.h"

namespace eng {
namespace {
struct Cache {
  std::map<std::string, std::map<std::string, SpritePtr>> atlases;
  std::map<std::string, SpritePtr> textures;  // empty pointer = known missing
};
Cache& GetCache() {
  static Cache c;
  return c;
}
}  // namespace

// Reads only the first 24 bytes: the signature, then the IHDR tag at 12, the width at 16 and the
// height at 20. On failure w and h are left untouched.
bool Sprites::ReadPngSize(const std::string& full_path, int* w, int* h) {
  std::ifstream in(full_path, std::ios::binary);
  unsigned char head[24];
  if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return false;
  static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  for (int i = 0; i < 8; ++i)
    if (head[i] != sig[i]) return false;
  if (head[12] != 'I' || head[13] != 'H' || head[14] != 'D' || head[15] != 'R') return false;
  // Most significant byte first: 00 00 02 80 gives 640.
  auto be32 = [&](int off) {
    return (uint32_t(head[off]) << 24) | (uint32_t(head[off + 1]) << 16) | (uint32_t(head[off + 2]) << 8) | head[off + 3];
  };
  uint32_t pw = be32(16), ph = be32(20);
  if (pw == 0 || ph == 0 || pw > 16384 || ph > 16384) return false;
  *w = static_cast<int>(pw);
  *h = static_cast<int>(ph);
  return true;
}

// The returned pointer stays valid while other atlases load, since map entries do not move, but
// not past Clear. A failed atlas is not cached, so each further request looks at the disk and logs
// again.
const std::map<std::string, SpritePtr>* Sprites::Atlas(const std::string& atlas) {
  auto& cache = GetCache();
  auto it = cache.atlases.find(atlas);
  if (it != cache.atlases.end()) return &it->second;
  std::string folder = "Sprites/" + atlas;
  auto full = Assets::Resolve(folder);
  if (!full || atlas.empty()) {
    Log::Error("sprite atlas refused: " + atlas);
    return nullptr;
  }
  auto files = Assets::ListFiles(folder, ".png");
  if (files.empty()) {
    Log::Error("sprite atlas missing: " + atlas);
    return nullptr;
  }
  std::map<std::string, SpritePtr> sprites;
  for (const auto& f : files) {
    auto s = std::make_shared<Sprite>();
    s->Atlas = atlas;
    // Drops the four characters of ".png": "Bet100.png" becomes "Bet100".
    s->Name = f.substr(0, f.size() - 4);
    s->Path = folder + "/" + f;
    if (!ReadPngSize(*Assets::Resolve(s->Path), &s->PixelWidth, &s->PixelHeight)) {
      Log::Error("sprite unreadable: " + s->Path);
      continue;
    }
    sprites.emplace(s->Name, std::move(s));
  }
  auto [pos, _] = cache.atlases.emplace(atlas, std::move(sprites));
  return &pos->second;
}

SpritePtr Sprites::Get(const std::string& atlas, const std::string& name) {
  const auto* a = Atlas(atlas);
  if (!a) return nullptr;
  auto it = a->find(name);
  return it == a->end() ? nullptr : it->second;
}

SpritePtr Sprites::Texture(const std::string& path) {
  auto& cache = GetCache();
  auto it = cache.textures.find(path);
  if (it != cache.textures.end()) return it->second;
  SpritePtr result;
  std::string rel = path + ".png";
  auto full = Assets::Resolve(rel);
  auto s = std::make_shared<Sprite>();
  s->Path = rel;
  auto slash = path.rfind('/');
  s->Name = slash == std::string::npos ? path : path.substr(slash + 1);
  if (full && ReadPngSize(*full, &s->PixelWidth, &s->PixelHeight)) {
    result = std::move(s);
  } else {
    Log::Error("texture missing: " + path);
  }
  // A miss is stored too, as an empty pointer, so a missing texture is logged once and not looked
  // for again until Clear.
  cache.textures.emplace(path, result);
  return result;
}

bool Sprites::IsAtlasLoaded(const std::string& atlas) { return GetCache().atlases.count(atlas) != 0; }

std::vector<std::string> Sprites::LoadedAtlases() {
  std::vector<std::string> out;
  for (auto& [k, _] : GetCache().atlases) out.push_back(k);
  return out;
}

// Sprites still held through a SpritePtr survive this; only the cache's own references go.
void Sprites::Clear() {
  GetCache().atlases.clear();
  GetCache().textures.clear();
}

}  // namespace eng
