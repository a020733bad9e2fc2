/*
 * Turns a remembered window rectangle to and from text and picks the rectangle for the first
 * window. First takes the optional result of Parse, so unreadable text leads to a freshly sized
 * window.
 */
#include "platform/WindowPlacement.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/CanvasShape.h"

namespace eng {

std::optional<WindowRect> WindowPlacement::Parse(const std::string& text) {
  WindowRect r;
  char tail = 0;
  // The extra %c catches trailing text: "10,20,800,600" converts 4 items, "10,20,800,600x"
  // converts 5 and is refused.
  if (text.size() > 64 || std::sscanf(text.c_str(), "%d,%d,%d,%d%c", &r.X, &r.Y, &r.W, &r.H, &tail) != 4)
    return std::nullopt;
  if (r.W <= 0 || r.H <= 0) return std::nullopt;
  return r;
}

std::string WindowPlacement::Format(const WindowRect& r) {
  return std::to_string(r.X) + "," + std::to_string(r.Y) + "," + std::to_string(r.W) + "," + std::to_string(r.H);
}

WindowRect WindowPlacement::First(const WindowRect& usable, const std::optional<WindowRect>& last) {
  if (usable.W <= 0 || usable.H <= 0) {
    // No display facts: the portrait reference at three quarters, wherever the system puts it.
    return {0, 0, static_cast<int>(CanvasShape::PortraitWidth * 0.75f), static_cast<int>(CanvasShape::PortraitHeight * 0.75f)};
  }
  if (last && last->W >= MinSide && last->H >= MinSide && last->W <= usable.W && last->H <= usable.H) {
    // Taken back whole, moved inside the area where it hangs over an edge (a display that shrank).
    WindowRect r = *last;
    // The size test above keeps the upper bound at or above the lower, as clamp requires. In an
    // area from 0 that is 1920 wide, an 800 wide window at X 1800 moves to 1120.
    r.X = std::clamp(r.X, usable.X, usable.X + usable.W - r.W);
    r.Y = std::clamp(r.Y, usable.Y, usable.Y + usable.H - r.H);
    return r;
  }
  bool landscape = usable.W > usable.H;
  float aspect = landscape ? CanvasShape::LandscapeWidth / CanvasShape::LandscapeHeight
                           : CanvasShape::PortraitWidth / CanvasShape::PortraitHeight;
  float room_w = usable.W * ScreenShare, room_h = usable.H * ScreenShare;
  // The tighter side decides. With an aspect of 0.5 and room of 900 by 1080, the width is min(900,
  // 540) = 540.
  float w = std::min(room_w, room_h * aspect);
  WindowRect r;
  r.W = static_cast<int>(std::floor(w));
  r.H = static_cast<int>(std::floor(w / aspect));
  r.X = usable.X + (usable.W - r.W) / 2;
  r.Y = usable.Y + (usable.H - r.H) / 2;
  return r;
}

}  // namespace eng
