#pragma once
// Rendered text. A font file is opened once and set to each pixel size as it
// is used; each rendered string is kept as a white texture (tinted when
// drawn), keyed by text, face, size, wrap width and alignment, so unchanged
// labels are not rendered again. The
// least recently used textures go once the cap is reached.
#include <SDL.h>
#include <SDL_ttf.h>

#include <list>
#include <map>
#include <set>
#include <string>
#include <unordered_map>

#include "platform/Text.h"

namespace eng {

class SdlTextCache {
 public:
  struct Rendered {
    SDL_Texture* Texture = nullptr;
    int Width = 0, Height = 0;  // pixels
  };
  static constexpr size_t DefaultCapacity = 512;

  explicit SdlTextCache(SDL_Renderer* renderer, size_t capacity = DefaultCapacity);
  ~SdlTextCache();
  SdlTextCache(const SdlTextCache&) = delete;
  SdlTextCache& operator=(const SdlTextCache&) = delete;

  // wrap_px 0: one line per "\n". Null when the font is missing or the text empty.
  const Rendered* Get(const std::string& text, const std::string& face, bool bold, int pixel_size, int wrap_px,
                      TextAlign align);
  // Rasterises a string ahead of its first Get, with no renderer needed: a
  // window whose renderer is still being made readies its first labels so.
  void Prepare(const std::string& text, const std::string& face, bool bold, int pixel_size, int wrap_px,
               TextAlign align);
  // The largest pixel size from max_px down to min_px at which the string,
  // wrapped at wrap_px (0: one line per "\n"), fits box_w_px x box_h_px;
  // min_px when none does. Remembered per string and box; the size chosen is
  // left rasterised for its Get or Prepare.
  int FitSize(const std::string& text, const std::string& face, bool bold, int max_px, int min_px, int wrap_px,
              int box_w_px, int box_h_px, TextAlign align);
  // Takes over the strings `other` readied and the fonts it opened.
  void Adopt(SdlTextCache& other);
  size_t Size() const { return entries_.size(); }
  size_t Renders() const { return renders_; }  // strings rendered so far (cache misses)
  void Clear();

 private:
  TTF_Font* Font(const std::string& file, int pixel_size);
  // The font file, the cache key and the line alignment of a string.
  struct Key {
    std::string File, Text;  // Text: the cache key, the string itself from TextAt
    size_t TextAt = 0;
    bool MultiLine = false;
    int HAlign = 0, PixelSize = 0, WrapPx = 0;
  };
  static Key KeyOf(const std::string& text, const std::string& face, bool bold, int pixel_size, int wrap_px,
                   TextAlign align);
  SDL_Surface* Rasterise(const Key& k);

  struct Slot {
    Rendered Value;
    std::list<std::string>::iterator Age;
  };
  SDL_Renderer* renderer_;
  size_t capacity_;
  size_t renders_ = 0;
  std::list<std::string> ages_;  // most recent first
  std::unordered_map<std::string, Slot> entries_;
  struct OpenFont {
    TTF_Font* Font = nullptr;
    int PixelSize = 0;  // the size it is set to now
  };
  std::map<std::string, OpenFont> fonts_;  // by file
  std::set<std::string> missing_fonts_;
  std::unordered_map<std::string, SDL_Surface*> ready_;  // rasterised by Prepare, by cache key
  std::unordered_map<std::string, int> fits_;            // FitSize's answers
};

}  // namespace eng
