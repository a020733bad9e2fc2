/*
 * Loads an image file into a row-by-row array of 32-bit ARGB values and answers questions about
 * its colours. Load has to succeed before At or Alpha is called, as they need at least one pixel
 * to clamp to. CountNear reads through At, and ShareNear divides that count by the area of the
 * same clipped rectangle.
 */
#include "e2e/PngImage.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <unordered_set>

namespace e2e {

Rgb Rgb::Hex(const char* hex) {
  unsigned v = 0;
  // Skips a leading '#', so "#FF8000" and "FF8000" both give 255, 128, 0. Text with no hex digits
  // leaves v at 0, which is black.
  std::sscanf(hex + (hex[0] == '#'), "%6x", &v);
  return {static_cast<int>((v >> 16) & 255), static_cast<int>((v >> 8) & 255), static_cast<int>(v & 255)};
}

bool PngImage::Load(const std::string& path) {
  SDL_Surface* raw = IMG_Load(path.c_str());
  if (!raw) return false;
  // With one fixed format, the shifts in At and Alpha hold whatever pixel layout the file had.
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(raw);
  if (!s) return false;
  w_ = s->w;
  h_ = s->h;
  pixels_.resize(static_cast<size_t>(w_) * h_);
  SDL_LockSurface(s);
  for (int y = 0; y < h_; ++y) {
    // The pitch is in bytes and may exceed four times the width, so the row start is worked out on
    // a byte pointer.
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < w_; ++x) pixels_[static_cast<size_t>(y) * w_ + x] = row[x];
  }
  SDL_UnlockSurface(s);
  SDL_FreeSurface(s);
  return true;
}

Rgb PngImage::At(int x, int y) const {
  // Outside coordinates read the nearest edge pixel: in an image 540 wide, x = 600 reads column
  // 539.
  x = std::clamp(x, 0, w_ - 1);
  y = std::clamp(y, 0, h_ - 1);
  uint32_t p = pixels_[static_cast<size_t>(y) * w_ + x];
  return {static_cast<int>((p >> 16) & 255), static_cast<int>((p >> 8) & 255), static_cast<int>(p & 255)};
}

int PngImage::Alpha(int x, int y) const {
  x = std::clamp(x, 0, w_ - 1);
  y = std::clamp(y, 0, h_ - 1);
  return static_cast<int>(pixels_[static_cast<size_t>(y) * w_ + x] >> 24);
}

size_t PngImage::DistinctColours() const {
  std::unordered_set<uint32_t> seen;
  // The mask drops alpha, so pixels that differ only in opacity count as one colour.
  for (uint32_t p : pixels_) seen.insert(p & 0xFFFFFF);
  return seen.size();
}

int PngImage::CountNear(Rgb c, int x0, int y0, int x1, int y1, int tolerance) const {
  int n = 0;
  for (int y = std::max(0, y0); y < std::min(h_, y1); ++y)
    for (int x = std::max(0, x0); x < std::min(w_, x1); ++x) {
      Rgb p = At(x, y);
      if (std::abs(p.r - c.r) <= tolerance && std::abs(p.g - c.g) <= tolerance && std::abs(p.b - c.b) <= tolerance)
        ++n;
    }
  return n;
}

double PngImage::ShareNear(Rgb c, int x0, int y0, int x1, int y1, int tolerance) const {
  // Only the part inside the image counts: x 500 to 600 and y 0 to 10 on a 540 x 960 image give 40
  // * 10 = 400 pixels. An empty rectangle yields 0.0 instead of a division by zero.
  int area = (std::min(w_, x1) - std::max(0, x0)) * (std::min(h_, y1) - std::max(0, y0));
  return area > 0 ? static_cast<double>(CountNear(c, x0, y0, x1, y1, tolerance)) / area : 0.0;
}

}  // namespace e2e
