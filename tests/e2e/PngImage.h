#pragma once
// A screenshot read back for checks: size and 8-bit RGB(A) pixels.
#include <cstdint>
#include <string>
#include <vector>

namespace e2e {

struct Rgb {
  int r = 0, g = 0, b = 0;
  static Rgb Hex(const char* hex);  // "#RRGGBB"
};

class PngImage {
 public:
  bool Load(const std::string& path);
  int Width() const { return w_; }
  int Height() const { return h_; }
  Rgb At(int x, int y) const;
  int Alpha(int x, int y) const;
  // Distinct RGB colours in the image.
  size_t DistinctColours() const;
  // Pixels of the rectangle within `tolerance` (per channel) of `c`.
  int CountNear(Rgb c, int x0, int y0, int x1, int y1, int tolerance) const;
  // Share (0..1) of the rectangle's pixels near `c`.
  double ShareNear(Rgb c, int x0, int y0, int x1, int y1, int tolerance) const;

 private:
  int w_ = 0, h_ = 0;
  std::vector<uint32_t> pixels_;  // 0xAARRGGBB
};

}  // namespace e2e
