#pragma once
// Where the first window goes: the last window's place when it still fits the
// display's usable area, else the largest window of the reference shape
// (portrait or landscape, by the shape of the area) inside most of that area,
// centred. Never larger than the usable area. Kept in the store under a key
// of its own as "x,y,w,h" in screen coordinates.
#include <optional>
#include <string>

namespace eng {

struct WindowRect {
  int X = 0, Y = 0, W = 0, H = 0;
  bool operator==(const WindowRect&) const = default;
};

class WindowPlacement {
 public:
  static constexpr const char* StoreKey = "WindowPlacement";
  static constexpr float ScreenShare = 0.9f;  // of the usable area a new window may take, each way
  static constexpr int MinSide = 200;         // smaller remembered windows are not taken back

  // "x,y,w,h"; none when malformed or not of a positive size.
  static std::optional<WindowRect> Parse(const std::string& text);
  static std::string Format(const WindowRect& r);
  static WindowRect First(const WindowRect& usable, const std::optional<WindowRect>& last);
};

}  // namespace eng
