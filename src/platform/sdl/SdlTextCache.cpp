/*
 * Turns strings into white textures in two steps: SDL_ttf rasterises a surface on the CPU, then
 * the renderer makes a texture of it. Prepare and FitSize stop after the first step and leave the
 * surface in ready_; Get takes it from there, or rasterises it itself, and stores the texture in
 * entries_. The string built by KeyOf indexes both maps, so a request finds whichever form exists.
 * Adopt moves the surfaces and fonts of a second cache into this one.
 */
#include "platform/sdl/SdlTextCache.h"

#include <algorithm>
#include <vector>

#include "platform/Assets.h"
#include "platform/Log.h"

namespace eng {

SdlTextCache::SdlTextCache(SDL_Renderer* renderer, size_t capacity)
    : renderer_(renderer), capacity_(std::max<size_t>(capacity, 1)) {}

// Clear leaves the fonts open, so they are closed here. That has to happen before TTF_Quit.
SdlTextCache::~SdlTextCache() {
  Clear();
  for (auto& [file, font] : fonts_) TTF_CloseFont(font.Font);
}

// Pointers returned by Get dangle after this. Fonts stay open, and files known to be missing are
// not looked for again.
void SdlTextCache::Clear() {
  for (auto& [key, slot] : entries_) SDL_DestroyTexture(slot.Value.Texture);
  entries_.clear();
  for (auto& [key, surface] : ready_) SDL_FreeSurface(surface);
  ready_.clear();
  ages_.clear();
  fits_.clear();
}

// All sizes of a file share one TTF_Font, so the result holds its size until the next call for
// that file; render with it before asking for another size.
TTF_Font* SdlTextCache::Font(const std::string& file, int pixel_size) {
  auto it = fonts_.find(file);
  if (it != fonts_.end()) {
    // One font per file, set to the size asked for: a face open per size
    // would hold its tables and shaping data once per size.
    if (it->second.PixelSize != pixel_size) {
      if (TTF_SetFontSize(it->second.Font, pixel_size) != 0) {
        Log::Error("font size " + std::to_string(pixel_size) + " refused: " + file + " (" + TTF_GetError() + ")");
        return nullptr;
      }
      // Recorded after the change succeeds, so a refused size is tried again next time.
      it->second.PixelSize = pixel_size;
    }
    return it->second.Font;
  }
  if (missing_fonts_.count(file)) return nullptr;
  auto full = Assets::Resolve(file);
  TTF_Font* font = full ? TTF_OpenFont(full->c_str(), pixel_size) : nullptr;
  if (!font) {
    // Once per file: the labels stay empty but the game goes on.
    missing_fonts_.insert(file);
    Log::Error("font missing: " + file + " (" + TTF_GetError() + ")");
    return nullptr;
  }
  fonts_.emplace(file, OpenFont{font, pixel_size});
  return font;
}

SdlTextCache::Key SdlTextCache::KeyOf(const std::string& text, const std::string& face, bool bold, int pixel_size,
                                      int wrap_px, TextAlign align) {
  Key k;
  k.PixelSize = std::clamp(pixel_size, 1, 512);
  k.WrapPx = wrap_px;
  k.MultiLine = wrap_px > 0 || text.find('\n') != std::string::npos;
  if (k.MultiLine) {  // the alignment only matters for several lines
    switch (align) {
      case TextAlign::Upper: case TextAlign::Center: case TextAlign::Lower: k.HAlign = 1; break;
      case TextAlign::UpperRight: case TextAlign::Right: case TextAlign::LowerRight: k.HAlign = 2; break;
      default: k.HAlign = 0; break;
    }
  }
  k.File = "Fonts/" + (face.empty() ? std::string("DejaVuSans") : face) + (bold ? "-Bold" : "") + ".ttf";
  // Bold "Play" at 24 px without a face or wrapping gives Fonts/DejaVuSans-Bold.ttf, 24, 0, 0 and
  // Play, joined by the separator; TextAt is then 33, where Play starts.
  k.Text = k.File + '\x1f' + std::to_string(k.PixelSize) + '\x1f' + std::to_string(wrap_px) + '\x1f' +
           std::to_string(k.HAlign) + '\x1f';
  k.TextAt = k.Text.size();
  k.Text += text;
  return k;
}

SDL_Surface* SdlTextCache::Rasterise(const Key& k) {
  TTF_Font* font = Font(k.File, k.PixelSize);
  if (!font) return nullptr;
  const char* text = k.Text.c_str() + k.TextAt;
  SDL_Color white{255, 255, 255, 255};
  ++renders_;
  if (!k.MultiLine) return TTF_RenderUTF8_Blended(font, text, white);
  TTF_SetFontWrappedAlign(font, k.HAlign == 1 ? TTF_WRAPPED_ALIGN_CENTER
                                : k.HAlign == 2 ? TTF_WRAPPED_ALIGN_RIGHT
                                                : TTF_WRAPPED_ALIGN_LEFT);
  // A width of 0 breaks at newlines alone; a negative one would turn into a huge unsigned width,
  // hence the max.
  return TTF_RenderUTF8_Blended_Wrapped(font, text, white, static_cast<Uint32>(std::max(k.WrapPx, 0)));
}

void SdlTextCache::Prepare(const std::string& text, const std::string& face, bool bold, int pixel_size, int wrap_px,
                           TextAlign align) {
  if (text.empty()) return;
  Key k = KeyOf(text, face, bold, pixel_size, wrap_px, align);
  // A second surface under the same key would not be stored by emplace and would leak.
  if (entries_.count(k.Text) || ready_.count(k.Text)) return;
  if (SDL_Surface* surface = Rasterise(k)) ready_.emplace(std::move(k.Text), surface);
}

int SdlTextCache::FitSize(const std::string& text, const std::string& face, bool bold, int max_px, int min_px,
                          int wrap_px, int box_w_px, int box_h_px, TextAlign align) {
  // The minimum is settled first because it bounds the second clamp: a max_px below min_px is
  // raised to min_px.
  min_px = std::clamp(min_px, 1, 512);
  max_px = std::clamp(max_px, min_px, 512);
  if (text.empty() || max_px == min_px) return max_px;
  const std::string at = '\x1f' + std::to_string(min_px) + '\x1f' + std::to_string(box_w_px) + '\x1f' +
                         std::to_string(box_h_px);
  const std::string memo = KeyOf(text, face, bold, max_px, wrap_px, align).Text + at;
  if (auto it = fits_.find(memo); it != fits_.end()) return it->second;
  // Sizes tried and rasterised here; all but the one chosen are let go.
  std::vector<std::string> tried;
  auto fits = [&](int px) {
    Key k = KeyOf(text, face, bold, px, wrap_px, align);
    int w = 0, h = 0;
    if (auto e = entries_.find(k.Text); e != entries_.end()) {
      w = e->second.Value.Width, h = e->second.Value.Height;
    } else if (auto r = ready_.find(k.Text); r != ready_.end()) {
      w = r->second->w, h = r->second->h;
    } else if (SDL_Surface* surface = Rasterise(k)) {
      w = surface->w, h = surface->h;
      tried.push_back(k.Text);
      ready_.emplace(std::move(k.Text), surface);
    } else {
      return true;  // nothing to draw: any size will do
    }
    return w <= box_w_px && h <= box_h_px;
  };
  // The type shrinks as the size does, and the lines with it: halve the range.
  int best = min_px;
  if (fits(max_px)) {
    best = max_px;
  } else {
    // With sizes 10 to 40 and 22 the largest that fits, 40 fails, then 24 fails, 16, 20 and 22 fit
    // and 23 fails: six renderings. If none fits, best keeps min_px.
    int lo = min_px, hi = max_px - 1;
    while (lo <= hi) {
      const int mid = (lo + hi) / 2;
      if (fits(mid)) best = mid, lo = mid + 1;
      else hi = mid - 1;
    }
  }
  const std::string chosen = KeyOf(text, face, bold, best, wrap_px, align).Text;
  // Surfaces that were waiting before this call are not in tried, so they survive.
  for (const std::string& key : tried)
    if (key != chosen)
      if (auto r = ready_.find(key); r != ready_.end()) {
        SDL_FreeSurface(r->second);
        ready_.erase(r);
      }
  if (fits_.size() >= capacity_) fits_.clear();
  fits_.emplace(memo, best);
  return best;
}

// Ownership moves pointer by pointer: what this cache already has is freed, the rest is kept, and
// the other's maps are cleared without freeing. Its textures stay behind in its entries_.
void SdlTextCache::Adopt(SdlTextCache& other) {
  for (auto& [key, surface] : other.ready_)
    if (!ready_.emplace(key, surface).second) SDL_FreeSurface(surface);
  other.ready_.clear();
  for (auto& [file, font] : other.fonts_)
    if (!fonts_.emplace(file, font).second) TTF_CloseFont(font.Font);
  other.fonts_.clear();
  fits_.insert(other.fits_.begin(), other.fits_.end());
  other.fits_.clear();
  renders_ += other.renders_;
}

// The returned pointer stays valid until its entry is evicted or Clear runs; adding other entries
// does not move it.
const SdlTextCache::Rendered* SdlTextCache::Get(const std::string& text, const std::string& face, bool bold,
                                                int pixel_size, int wrap_px, TextAlign align) {
  if (text.empty()) return nullptr;
  Key k = KeyOf(text, face, bold, pixel_size, wrap_px, align);
  auto it = entries_.find(k.Text);
  if (it != entries_.end()) {
    // splice relinks the node without invalidating iterators, so the stored Age stays right.
    ages_.splice(ages_.begin(), ages_, it->second.Age);
    return &it->second.Value;
  }
  SDL_Surface* surface = nullptr;
  if (auto ready = ready_.find(k.Text); ready != ready_.end()) {
    surface = ready->second;
    ready_.erase(ready);
  } else {
    surface = Rasterise(k);
  }
  if (!surface) return nullptr;
  Rendered r;
  r.Texture = SDL_CreateTextureFromSurface(renderer_, surface);
  r.Width = surface->w;
  r.Height = surface->h;
  SDL_FreeSurface(surface);
  if (!r.Texture) return nullptr;
  SDL_SetTextureBlendMode(r.Texture, SDL_BLENDMODE_BLEND);

  // Room is made before inserting, so the new entry cannot be evicted: at a capacity of 512 with
  // 512 held, the least recently used goes and the count returns to 512.
  while (entries_.size() >= capacity_ && !ages_.empty()) {
    auto old = entries_.find(ages_.back());
    if (old != entries_.end()) {
      SDL_DestroyTexture(old->second.Value.Texture);
      entries_.erase(old);
    }
    ages_.pop_back();
  }
  ages_.push_front(k.Text);
  auto [pos, _] = entries_.emplace(std::move(k.Text), Slot{r, ages_.begin()});
  return &pos->second.Value;
}

}  // namespace eng
