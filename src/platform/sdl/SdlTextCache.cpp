/*
 * Get builds a key from the values that shape the image and returns a hit at once; on a miss it
 * takes an open font from Font, renders, makes room and inserts. entries_ and ages_ hold the same
 * keys and must change together, as each slot keeps an iterator to its place in ages_. A returned
 * pointer lasts only until its entry is evicted or Clear runs, while fonts stay open until
 * destruction.
 */
#include "platform/sdl/SdlTextCache.h"

#include <algorithm>

#include "platform/Assets.h"
#include "platform/Log.h"

namespace eng {

SdlTextCache::SdlTextCache(SDL_Renderer* renderer, size_t capacity)
    : renderer_(renderer), capacity_(std::max<size_t>(capacity, 1)) {}

// The renderer and SDL_ttf must both still be up when this runs.
SdlTextCache::~SdlTextCache() {
  Clear();
  for (auto& [key, font] : fonts_) TTF_CloseFont(font);
}

void SdlTextCache::Clear() {
  for (auto& [key, slot] : entries_) SDL_DestroyTexture(slot.Value.Texture);
  entries_.clear();
  ages_.clear();
}

TTF_Font* SdlTextCache::Font(const std::string& file, int pixel_size) {
  auto key = std::make_pair(file, pixel_size);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  // Keyed by file alone, so a failure at one size stops later attempts at other sizes too.
  if (missing_fonts_.count(file)) return nullptr;
  auto full = Assets::Resolve(file);
  TTF_Font* font = full ? TTF_OpenFont(full->c_str(), pixel_size) : nullptr;
  if (!font) {
    // Once per file: the labels stay empty but the game goes on.
    missing_fonts_.insert(file);
    Log::Error("font missing: " + file + " (" + TTF_GetError() + ")");
    return nullptr;
  }
  fonts_.emplace(key, font);
  return font;
}

const SdlTextCache::Rendered* SdlTextCache::Get(const std::string& text, const std::string& face, bool bold,
                                                int pixel_size, int wrap_px, TextAlign align) {
  if (text.empty()) return nullptr;
  pixel_size = std::clamp(pixel_size, 1, 512);
  bool multi_line = wrap_px > 0 || text.find('\n') != std::string::npos;
  // Stays 0 for a single line, so all alignments share one texture.
  int h_align = 0;  // only matters for several lines
  if (multi_line) {
    switch (align) {
      case TextAlign::Upper: case TextAlign::Center: case TextAlign::Lower: h_align = 1; break;
      case TextAlign::UpperRight: case TextAlign::Right: case TextAlign::LowerRight: h_align = 2; break;
      default: h_align = 0; break;
    }
  }
  std::string file = "Fonts/" + (face.empty() ? std::string("DejaVuSans") : face) + (bold ? "-Bold" : "") + ".ttf";
  // The separators keep size 1, wrap 23 apart from size 12, wrap 3.
  std::string key = file + '\x1f' + std::to_string(pixel_size) + '\x1f' + std::to_string(wrap_px) + '\x1f' +
                    std::to_string(h_align) + '\x1f' + text;
  auto it = entries_.find(key);
  if (it != entries_.end()) {
    // splice moves the node without invalidating the stored iterator.
    ages_.splice(ages_.begin(), ages_, it->second.Age);
    return &it->second.Value;
  }
  TTF_Font* font = Font(file, pixel_size);
  if (!font) return nullptr;

  SDL_Color white{255, 255, 255, 255};
  SDL_Surface* surface = nullptr;
  if (multi_line) {
    // Alignment is state on the shared font, so it is set before each wrapped render.
    TTF_SetFontWrappedAlign(font, h_align == 1 ? TTF_WRAPPED_ALIGN_CENTER
                                  : h_align == 2 ? TTF_WRAPPED_ALIGN_RIGHT
                                                 : TTF_WRAPPED_ALIGN_LEFT);
    surface = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, static_cast<Uint32>(std::max(wrap_px, 0)));
  } else {
    surface = TTF_RenderUTF8_Blended(font, text.c_str(), white);
  }
  ++renders_;
  if (!surface) return nullptr;
  Rendered r;
  r.Texture = SDL_CreateTextureFromSurface(renderer_, surface);
  r.Width = surface->w;
  r.Height = surface->h;
  SDL_FreeSurface(surface);
  // Failures are not cached, so the next call tries again.
  if (!r.Texture) return nullptr;
  SDL_SetTextureBlendMode(r.Texture, SDL_BLENDMODE_BLEND);

  while (entries_.size() >= capacity_ && !ages_.empty()) {
    auto old = entries_.find(ages_.back());
    if (old != entries_.end()) {
      SDL_DestroyTexture(old->second.Value.Texture);
      entries_.erase(old);
    }
    ages_.pop_back();
  }
  // Pushed first because the new slot stores ages_.begin().
  ages_.push_front(key);
  auto [pos, _] = entries_.emplace(key, Slot{r, ages_.begin()});
  return &pos->second.Value;
}

}  // namespace eng
