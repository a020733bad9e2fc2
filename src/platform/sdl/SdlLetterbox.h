#pragma once
// Where the canvas sits in the output. The canvas takes the output's shape
// (CanvasShape), so it fills the window; only aspects beyond the supported
// range leave black bars around the largest centred area. All conversions
// between canvas units (centre origin, y up) and output pixels (top-left
// origin, y down) go here.
#include <algorithm>
#include <cmath>

#include "platform/CanvasShape.h"
#include "platform/Math.h"
#include "platform/Node.h"

namespace eng {

class SdlLetterbox {
 public:
  void Update(int out_w, int out_h) {
    out_w_ = std::max(out_w, 1);
    out_h_ = std::max(out_h, 1);
    canvas_ = CanvasShape::For(out_w_, out_h_);
    scale_ = std::min(out_w_ / canvas_.x, out_h_ / canvas_.y);
    off_x_ = (out_w_ - canvas_.x * scale_) * 0.5f;
    off_y_ = (out_h_ - canvas_.y * scale_) * 0.5f;
  }

  float Scale() const { return scale_; }  // output pixels per canvas unit
  float OffsetX() const { return off_x_; }
  float OffsetY() const { return off_y_; }
  int OutputWidth() const { return out_w_; }
  int OutputHeight() const { return out_h_; }
  Vec2 CanvasSize() const { return canvas_; }
  // The whole canvas in canvas units.
  Rect CanvasRect() const { return {-canvas_.x / 2, -canvas_.y / 2, canvas_.x, canvas_.y}; }
  // Pixel size of the canvas area.
  int AreaWidth() const { return static_cast<int>(std::lround(canvas_.x * scale_)); }
  int AreaHeight() const { return static_cast<int>(std::lround(canvas_.y * scale_)); }

  Vec2 CanvasToPixel(Vec2 c) const {
    return {(c.x + canvas_.x / 2) * scale_ + off_x_, (canvas_.y / 2 - c.y) * scale_ + off_y_};
  }
  Vec2 PixelToCanvas(Vec2 p) const {
    return {(p.x - off_x_) / scale_ - canvas_.x / 2, canvas_.y / 2 - (p.y - off_y_) / scale_};
  }
  // Pixels within the canvas area, origin bottom-left, y up.
  Vec2 PixelToAreaScreen(Vec2 p) const { return {p.x - off_x_, canvas_.y * scale_ - (p.y - off_y_)}; }
  bool InsideArea(Vec2 p) const {
    return p.x >= off_x_ && p.x < off_x_ + canvas_.x * scale_ && p.y >= off_y_ && p.y < off_y_ + canvas_.y * scale_;
  }

 private:
  int out_w_ = 720, out_h_ = 1280;
  Vec2 canvas_{CanvasShape::PortraitWidth, CanvasShape::PortraitHeight};
  float scale_ = 1, off_x_ = 0, off_y_ = 0;
};

}  // namespace eng
