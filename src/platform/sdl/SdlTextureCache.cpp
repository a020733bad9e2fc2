#include "platform/sdl/SdlTextureCache.h"

#include <SDL_image.h>

#include <algorithm>

#include "platform/Assets.h"
#include "platform/Log.h"

namespace eng {
namespace {
constexpr int Padding = 1;

SDL_Surface* LoadRgba(const std::string& relative) {
  auto full = Assets::Resolve(relative);
  if (!full) return nullptr;
  SDL_Surface* raw = IMG_Load(full->c_str());
  if (!raw) {
    Log::Error("texture unreadable: " + relative + " (" + IMG_GetError() + ")");
    return nullptr;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  if (!rgba) Log::Error("texture conversion failed: " + relative);
  return rgba;
}
}  // namespace

SdlTextureCache::SdlTextureCache(SDL_Renderer* renderer) : renderer_(renderer) {
  SDL_RendererInfo info;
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

void SdlTextureCache::Clear() {
  for (SDL_Texture* t : textures_) SDL_DestroyTexture(t);
  textures_.clear();
  entries_.clear();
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
  if (it != entries_.end()) return it->second;
  if (!sprite.Atlas.empty() && !atlases_loaded_[sprite.Atlas]) {
    atlases_loaded_[sprite.Atlas] = true;
    LoadAtlas(sprite.Atlas);
    it = entries_.find(sprite.Path);
    if (it != entries_.end()) return it->second;
  }
  // Loose textures, and atlas sprites the folder listing did not name.
  return entries_.emplace(sprite.Path, LoadLoose(sprite.Path)).first->second;
}

SdlTextureCache::Entry SdlTextureCache::LoadLoose(const std::string& path) {
  Entry e;
  SDL_Surface* s = LoadRgba(path);
  if (!s) return e;
  e.Texture = Upload(s);
  e.Source = {0, 0, s->w, s->h};
  e.TextureWidth = s->w;
  e.TextureHeight = s->h;
  SDL_FreeSurface(s);
  return e;
}

void SdlTextureCache::LoadAtlas(const std::string& atlas) {
  const auto* sprites = Sprites::Atlas(atlas);
  if (!sprites) return;
  struct Item {
    std::string path;
    SDL_Surface* surface;
  };
  std::vector<Item> items;
  for (const auto& [name, sprite] : *sprites) {
    SDL_Surface* s = LoadRgba(sprite->Path);
    if (!s) continue;
    if (s->w + 2 * Padding > max_size_ || s->h + 2 * Padding > max_size_) {
      // Too big to share a page: a texture of its own (it may still fail on small GPUs).
      Entry e;
      e.Texture = Upload(s);
      e.Source = {0, 0, s->w, s->h};
      e.TextureWidth = s->w;
      e.TextureHeight = s->h;
      entries_[sprite->Path] = e;
      SDL_FreeSurface(s);
      continue;
    }
    items.push_back({sprite->Path, s});
  }
  // Tallest first keeps the shelves tight.
  std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    if (a.surface->h != b.surface->h) return a.surface->h > b.surface->h;
    return a.path < b.path;
  });

  size_t next = 0;
  int pages = 0;
  while (next < items.size()) {
    // Place as many as fit on one page.
    struct Placed {
      size_t index;
      int x, y;
    };
    std::vector<Placed> placed;
    int shelf_x = 0, shelf_y = 0, shelf_h = 0, used_w = 0;
    size_t i = next;
    for (; i < items.size(); ++i) {
      int w = items[i].surface->w + 2 * Padding, h = items[i].surface->h + 2 * Padding;
      if (shelf_x + w > max_size_) {
        shelf_y += shelf_h;
        shelf_x = 0;
        shelf_h = 0;
      }
      if (shelf_y + h > max_size_) break;
      placed.push_back({i, shelf_x + Padding, shelf_y + Padding});
      shelf_x += w;
      shelf_h = std::max(shelf_h, h);
      used_w = std::max(used_w, shelf_x);
    }
    int page_w = std::max(used_w, 1), page_h = std::max(shelf_y + shelf_h, 1);
    SDL_Surface* page = SDL_CreateRGBSurfaceWithFormat(0, page_w, page_h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Texture* tex = nullptr;
    if (page) {
      SDL_FillRect(page, nullptr, SDL_MapRGBA(page->format, 0, 0, 0, 0));
      for (const auto& p : placed) {
        SDL_Surface* s = items[p.index].surface;
        SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
        SDL_Rect dst{p.x, p.y, s->w, s->h};
        SDL_BlitSurface(s, nullptr, page, &dst);
      }
      tex = Upload(page);
      SDL_FreeSurface(page);
    }
    for (const auto& p : placed) {
      SDL_Surface* s = items[p.index].surface;
      Entry e;
      e.Texture = tex;
      e.Source = {p.x, p.y, s->w, s->h};
      e.TextureWidth = page_w;
      e.TextureHeight = page_h;
      entries_[items[p.index].path] = e;
    }
    ++pages;
    next = i;
  }
  for (auto& item : items) SDL_FreeSurface(item.surface);
  Log::Info("atlas " + atlas + ": " + std::to_string(items.size()) + " sprites in " + std::to_string(pages) +
            " texture(s)");
}

}  // namespace eng
