/*
 * Finds the texture and source rectangle of each sprite, loading on the first Get. Get looks in
 * entries_, then loads the sprite's atlas, then the sprite alone; both loaders prefer a pack from
 * the current pack folder and fall back to decoding pictures. Pictures go to the GPU at once,
 * while a pack's sprites get entries that point to a LazyPack until Get has UploadPage send their
 * page. Since entries_ holds plain pointers into lazy_ and to textures, Clear empties them
 * together.
 */
#include "platform/sdl/SdlTextureCache.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/Assets.h"
#include "platform/Log.h"
#include "platform/sdl/SdlImageLibrary.h"

namespace eng {
namespace {
// Empty pixels on each side of a packed sprite, so that filtering at an edge does not pick up a
// neighbour's colour.
constexpr int Padding = 1;

SDL_Surface* LoadRgba(const std::string& relative) {
  auto full = Assets::Resolve(relative);
  if (!full) return nullptr;
  const ImageLibrary* images = Images();
  SDL_Surface* raw = images ? images->Load(full->c_str()) : nullptr;
  if (!raw) {
    Log::Error("texture unreadable: " + relative + " (" + SDL_GetError() + ")");
    return nullptr;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  if (!rgba) Log::Error("texture conversion failed: " + relative);
  return rgba;
}
}  // namespace

// With the 0.99 tolerance, 1.01 px per unit counts as 0.9999 and still takes Packs/1; 1.02 counts
// as 1.0098 and takes Packs/1.5; 1.6 counts as 1.584 and takes Packs/2.
std::string SdlTextureCache::PackDirFor(float px_per_unit) {
  // As tools/CMakeLists.txt makes them; a hair of tolerance for rounded window
  // sizes. The 2 pack is the art itself: nothing finer exists for denser outputs.
  for (const char* scale : {"0.75", "1", "1.5"})
    if (std::atof(scale) >= px_per_unit * 0.99f) return std::string("Packs/") + scale;
  return "Packs/2";
}

void SdlTextureCache::SetOutputScale(float px_per_unit) {
  std::string dir = PackDirFor(px_per_unit);
  if (dir == pack_dir_) return;
  Clear();
  pack_dir_ = dir;
  Log::Info("textures: " + (dir.empty() ? std::string("the art at 2 px per unit") : "the packs of " + dir));
}

std::shared_ptr<const TexturePack> SdlTextureCache::FindPack(const std::string& relative, bool* early) {
  if (early) *early = false;
  if (pack_dir_.empty()) return nullptr;
  auto full = Assets::Resolve(pack_dir_ + "/" + relative);
  if (!full) return nullptr;
  if (loader_)
    if (auto pack = loader_->Take(*full)) {
      if (early) *early = true;
      return pack;
    }
  std::string why;
  auto pack = TexturePack::Read(*full, &why);
  if (!pack) Log::Error("texture pack " + *full + ": " + why);
  return pack;
}

// Registers entries without sending pixels. Offsets and sizes of the pages are copied, so a page
// can be read from the file after Pack is dropped.
void SdlTextureCache::UploadPack(std::shared_ptr<const TexturePack> pack, const std::string& prefix,
                                 const std::string& file) {
  auto lazy = std::make_unique<LazyPack>();
  lazy->File = file;
  lazy->Prefix = prefix;
  for (const auto& page : pack->Pages) lazy->Pages.push_back({page.Offset, page.Width, page.Height, false, nullptr});
  for (const auto& e : pack->Sprites) {
    Entry entry;
    entry.Source = {e.X, e.Y, e.Width, e.Height};
    entry.TextureWidth = pack->Pages[e.Page].Width;
    entry.TextureHeight = pack->Pages[e.Page].Height;
    // The LazyPack is heap-allocated, so this pointer survives its move into lazy_ and any growth
    // of that vector.
    entry.Lazy = lazy.get();
    entry.Page = e.Page;
    entries_[prefix + e.Name + ".png"] = entry;
    lazy->Sprites.emplace_back(e.Name, e.Page);
  }
  lazy->Pack = std::move(pack);
  lazy_.push_back(std::move(lazy));
}

// Off-screen sprites are not drawn, so a page none of whose sprites has
// shown yet (the rooms further along the lobby) is not uploaded.
void SdlTextureCache::UploadPage(LazyPack& lazy, int page) {
  LazyPack::PageAt& at = lazy.Pages[static_cast<size_t>(page)];
  // Set even if the upload fails, so ReleasePackPages also puts failed pages back to waiting.
  at.Uploaded = true;
  const unsigned char* pixels = nullptr;
  std::vector<unsigned char> read;
  const size_t bytes = static_cast<size_t>(at.Width) * static_cast<size_t>(at.Height) * 4;
  if (lazy.Pack) {
    pixels = lazy.Pack->Pages[static_cast<size_t>(page)].Pixels;
  } else if (FILE* f = std::fopen(lazy.File.c_str(), "rb")) {
    read.resize(bytes);
    if (std::fseek(f, static_cast<long>(at.Offset), SEEK_SET) == 0 && std::fread(read.data(), 1, bytes, f) == bytes)
      pixels = read.data();
    std::fclose(f);
  }
  SDL_Texture* t = pixels ? SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, at.Width,
                                              at.Height)
                          : nullptr;
  if (t && SDL_UpdateTexture(t, nullptr, pixels, at.Width * 4) != 0) {
    SDL_DestroyTexture(t);
    t = nullptr;
  }
  // The renderer holds its own copy now.
  if (lazy.Pack) lazy.Pack->ReleasePage(page);
  if (!t) {
    Log::Error("texture upload failed: " + lazy.File + " (" + (pixels ? SDL_GetError() : "unreadable") + ")");
  } else {
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  }
  at.Texture = t;
  // The page's waiting sprites are switched over together. With Lazy cleared, later Gets are plain
  // lookups, and after a failure they return a null texture instead of retrying each frame.
  for (const auto& [name, on] : lazy.Sprites) {
    if (on != page) continue;
    auto it = entries_.find(lazy.Prefix + name + ".png");
    // Another load may have replaced the entry for this path; one that does not wait on this pack
    // is left alone.
    if (it == entries_.end() || it->second.Lazy != &lazy) continue;
    it->second.Texture = t;
    it->second.Lazy = nullptr;
    it->second.Page = -1;
  }
}

// Reverses UploadPage: the entries keep their source rectangles and wait for their page again.
// Texture pointers copied out of them earlier are invalid afterwards.
void SdlTextureCache::ReleasePackPages() {
  for (auto& lazy : lazy_) {
    for (int page = 0; page < static_cast<int>(lazy->Pages.size()); ++page) {
      LazyPack::PageAt& at = lazy->Pages[static_cast<size_t>(page)];
      // Pages not uploaded are waiting already, and without a file there would be nothing to read
      // them from again.
      if (!at.Uploaded || lazy->File.empty()) continue;
      if (at.Texture) SDL_DestroyTexture(at.Texture);
      at.Texture = nullptr;
      at.Uploaded = false;
      for (const auto& [name, on] : lazy->Sprites) {
        if (on != page) continue;
        auto it = entries_.find(lazy->Prefix + name + ".png");
        if (it == entries_.end()) continue;
        it->second.Texture = nullptr;
        it->second.Lazy = lazy.get();
        it->second.Page = page;
      }
    }
  }
}

void SdlTextureCache::DropWaitingPixels() {
  for (auto& lazy : lazy_) lazy->Pack.reset();
}

SdlTextureCache::SdlTextureCache(SDL_Renderer* renderer) : renderer_(renderer) {
  SDL_RendererInfo info;
  // max_size_ keeps its default of 4096 when the renderer reports no limits; limits of 1024 x 2048
  // give 1024, and 8192 x 8192 gives 4096.
  if (SDL_GetRendererInfo(renderer_, &info) == 0 && info.max_texture_width > 0 && info.max_texture_height > 0)
    max_size_ = std::min({info.max_texture_width, info.max_texture_height, 4096});
  SDL_Surface* white = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32);
  if (white) {
    SDL_FillRect(white, nullptr, SDL_MapRGBA(white->format, 255, 255, 255, 255));
    white_ = SDL_CreateTextureFromSurface(renderer_, white);
    SDL_FreeSurface(white);
  }
  if (white_) SDL_SetTextureBlendMode(white_, SDL_BLENDMODE_BLEND);
}

SdlTextureCache::~SdlTextureCache() {
  Clear();
  if (white_) SDL_DestroyTexture(white_);
}

size_t SdlTextureCache::TextureCount() const {
  size_t n = textures_.size();
  for (const auto& lazy : lazy_)
    for (const auto& page : lazy->Pages) n += page.Texture != nullptr;
  return n;
}

// References from Get end here. Emptying atlases_loaded_ lets each atlas be loaded again; the pack
// folder and white_ stay.
void SdlTextureCache::Clear() {
  for (SDL_Texture* t : textures_) SDL_DestroyTexture(t);
  textures_.clear();
  for (auto& lazy : lazy_)
    for (auto& page : lazy->Pages)
      if (page.Texture) SDL_DestroyTexture(page.Texture);
  entries_.clear();
  lazy_.clear();
  atlases_loaded_.clear();
}

SDL_Texture* SdlTextureCache::Upload(SDL_Surface* surface) {
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, surface);
  if (!t) {
    Log::Error(std::string("texture upload failed: ") + SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  textures_.push_back(t);
  return t;
}

const SdlTextureCache::Entry& SdlTextureCache::Get(const Sprite& sprite) {
  auto it = entries_.find(sprite.Path);
  if (it == entries_.end()) {
    if (!sprite.Atlas.empty() && !atlases_loaded_[sprite.Atlas]) {
      // Marked before loading, so an atlas that fails is not tried again for each of its sprites.
      atlases_loaded_[sprite.Atlas] = true;
      LoadAtlas(sprite.Atlas);
      it = entries_.find(sprite.Path);
    }
    // Loose textures, and atlas sprites the folder listing did not name.
    if (it == entries_.end()) {
      LoadLoose(sprite.Path);
      // emplace keeps an entry LoadLoose made and otherwise adds an empty one, so a missing
      // picture is not searched for on every draw.
      it = entries_.emplace(sprite.Path, Entry{}).first;
    }
  }
  if (it->second.Lazy) UploadPage(*it->second.Lazy, it->second.Page);
  return it->second;
}

void SdlTextureCache::LoadLoose(const std::string& path) {
  if (path.size() > 4 && path.compare(path.size() - 4, 4, ".png") == 0) {
    const std::string relative = path.substr(0, path.size() - 4) + ".pack";
    // For Sprites/Bg/Sky.png the pack is Sprites/Bg/Sky.pack and must hold one sprite named Sky,
    // so that prefix and name rebuild the same key. Without a slash rfind gives npos, and npos + 1
    // is 0: the prefix is empty and the name is the whole path.
    if (auto pack = FindPack(relative); pack && pack->Sprites.size() == 1 &&
                                        pack->Sprites[0].Name + ".png" == path.substr(path.rfind('/') + 1)) {
      UploadPack(pack, path.substr(0, path.rfind('/') + 1), *Assets::Resolve(pack_dir_ + "/" + relative));
      return;
    }
  }
  Entry e;
  SDL_Surface* s = LoadRgba(path);
  if (!s) return;
  e.Texture = Upload(s);
  e.Source = {0, 0, s->w, s->h};
  e.TextureWidth = s->w;
  e.TextureHeight = s->h;
  SDL_FreeSurface(s);
  entries_[path] = e;
}

void SdlTextureCache::LoadAtlas(const std::string& atlas) {
  bool early = false;
  if (auto pack = FindPack("Sprites/" + atlas + ".pack", &early)) {
    UploadPack(pack, "Sprites/" + atlas + "/", *Assets::Resolve(pack_dir_ + "/Sprites/" + atlas + ".pack"));
    Log::Info("atlas " + atlas + ": " + std::to_string(pack->Sprites.size()) + " sprites in " +
              std::to_string(pack->Pages.size()) + " page(s) of " + pack_dir_ +
              (early ? ", read while the window started" : ""));
    return;
  }
  const auto* sprites = Sprites::Atlas(atlas);
  if (!sprites) return;
  // The layout comes from the sizes the PNG headers gave; each image is then
  // loaded, copied into its page and freed, so at most one page and one image
  // are in memory at a time. Big images (backgrounds) would leave most of a
  // shelf empty: they get a texture of their own.
  const int page_limit = std::min(max_size_, 2048);
  std::vector<const Sprite*> items;
  int own = 0;
  for (const auto& [name, sprite] : *sprites) {
    int w = sprite->PixelWidth, h = sprite->PixelHeight;
    if (w <= 0 || h <= 0) continue;
    // What passes fits an empty page with its padding, so each page below takes at least one
    // sprite and the loop ends. A sprite of exactly 1024 px is still packed if the page limit
    // allows.
    if (w > BigSprite || h > BigSprite || w + 2 * Padding > page_limit || h + 2 * Padding > page_limit) {
      LoadLoose(sprite->Path);
      ++own;
      continue;
    }
    items.push_back(sprite.get());
  }
  // Tallest first keeps the shelves tight.
  std::sort(items.begin(), items.end(), [](const Sprite* a, const Sprite* b) {
    if (a->PixelHeight != b->PixelHeight) return a->PixelHeight > b->PixelHeight;
    // Breaking ties by path gives the same layout on each run.
    return a->Path < b->Path;
  });

  size_t next = 0;
  int pages = 0;
  while (next < items.size()) {
    struct Placed {
      const Sprite* sprite;
      int x, y;
    };
    std::vector<Placed> placed;
    int shelf_x = 0, shelf_y = 0, shelf_h = 0, used_w = 0;
    size_t i = next;
    for (; i < items.size(); ++i) {
      int w = items[i]->PixelWidth + 2 * Padding, h = items[i]->PixelHeight + 2 * Padding;
      // At a limit of 2048, sprites of 1000x500, 1000x400 and 1000x300 take 1002 px of width each:
      // the first two land at (1, 1) and (1003, 1), the third opens a shelf at y 502 and lands at
      // (1, 503). The page becomes 2004 x 804.
      if (shelf_x + w > page_limit) {
        shelf_y += shelf_h;
        shelf_x = 0;
        shelf_h = 0;
      }
      if (shelf_y + h > page_limit) break;
      placed.push_back({items[i], shelf_x + Padding, shelf_y + Padding});
      shelf_x += w;
      shelf_h = std::max(shelf_h, h);
      used_w = std::max(used_w, shelf_x);
    }
    // Advanced before the page is made, so a failed allocation skips these sprites instead of
    // looping; Get then loads them one by one.
    next = i;
    int page_w = std::max(used_w, 1), page_h = std::max(shelf_y + shelf_h, 1);
    SDL_Surface* page = SDL_CreateRGBSurfaceWithFormat(0, page_w, page_h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!page) {
      Log::Error("atlas " + atlas + ": no memory for a " + std::to_string(page_w) + "x" + std::to_string(page_h) +
                 " page");
      continue;
    }
    SDL_FillRect(page, nullptr, SDL_MapRGBA(page->format, 0, 0, 0, 0));
    std::vector<std::pair<const Sprite*, SDL_Rect>> done;
    for (const auto& p : placed) {
      SDL_Surface* s = LoadRgba(p.sprite->Path);
      if (!s) continue;
      // The header and the decoded image agree unless the file changed under us.
      SDL_Rect dst{p.x, p.y, std::min(s->w, p.sprite->PixelWidth), std::min(s->h, p.sprite->PixelHeight)};
      SDL_Rect src{0, 0, dst.w, dst.h};
      // Copies colour and alpha as they are; blending onto the transparent page would darken
      // half-transparent pixels.
      SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
      SDL_BlitSurface(s, &src, page, &dst);
      SDL_FreeSurface(s);
      done.emplace_back(p.sprite, SDL_Rect{p.x, p.y, dst.w, dst.h});
    }
    // If this fails, the entries are still stored with a null texture, so their sprites are not
    // retried until Clear.
    SDL_Texture* tex = Upload(page);
    SDL_FreeSurface(page);
    for (const auto& [sprite, rect] : done) {
      Entry e;
      e.Texture = tex;
      e.Source = rect;
      e.TextureWidth = page_w;
      e.TextureHeight = page_h;
      entries_[sprite->Path] = e;
    }
    ++pages;
  }
  Log::Info("atlas " + atlas + ": " + std::to_string(items.size()) + " sprites in " + std::to_string(pages) +
            " page(s), " + std::to_string(own) + " on their own");
}

}  // namespace eng
