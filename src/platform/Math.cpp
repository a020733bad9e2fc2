/*
 * Parses hex colour text into float channels, falling back to white for a null pointer, a wrong
 * length or a non-hex digit.
 */
#include "platform/Math.h"

#include <cstring>

namespace eng {

Color Color::FromHex(const char* hex) {
  if (!hex) return White();
  if (*hex == '#') ++hex;
  size_t len = std::strlen(hex);
  if (len != 6 && len != 8) return White();
  auto nib = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  // Alpha stays 1 when only six digits are given; the pair 80 becomes 128 / 255, about 0.502.
  float ch[4] = {1, 1, 1, 1};
  for (size_t i = 0; i < len / 2; ++i) {
    int hi = nib(hex[i * 2]), lo = nib(hex[i * 2 + 1]);
    if (hi < 0 || lo < 0) return White();
    ch[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  return {ch[0], ch[1], ch[2], ch[3]};
}

}  // namespace eng
