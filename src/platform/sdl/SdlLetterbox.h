#pragma once
// Where the 720 x 1280 canvas sits in the output: the largest centred area of
// its aspect, black bars around it. All conversions between canvas units
// (centre origin, y up) and output pixels (top-left origin, y down) go here.
#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/Math.h"

namespace eng {

class SdlLetterbox {
 public:
  void Update(int out_w, int out_h) {
    out_w_ = std::max(out_w, 1);
    out_h_ = std::max(out_h, 1);
    scale_ = std::min(out_w_ / Engine::CanvasWidth, out_h_ / Engine::CanvasHeight);
    off_x_ = (out_w_ - Engine::CanvasWidth * scale_) * 0.5f;
    off_y_ = (out_h_ - Engine::CanvasHeight * scale_) * 0.5f;
  }

  float Scale() const { return scale_; }
  float OffsetX() const { return off_x_; }
  float OffsetY() const { return off_y_; }
  int OutputWidth() const { return out_w_; }
  int OutputHeight() const { return out_h_; }
  // Pixel size of the canvas area.
  int AreaWidth() const { return static_cast<int>(std::lround(Engine::CanvasWidth * scale_)); }
  int AreaHeight() const { return static_cast<int>(std::lround(Engine::CanvasHeight * scale_)); }

  Vec2 CanvasToPixel(Vec2 c) const {
    return {(c.x + Engine::CanvasWidth / 2) * scale_ + off_x_, (Engine::CanvasHeight / 2 - c.y) * scale_ + off_y_};
  }
  Vec2 PixelToCanvas(Vec2 p) const {
    return {(p.x - off_x_) / scale_ - Engine::CanvasWidth / 2, Engine::CanvasHeight / 2 - (p.y - off_y_) / scale_};
  }
  // Pixels within the canvas area, origin bottom-left, y up.
  Vec2 PixelToAreaScreen(Vec2 p) const { return {p.x - off_x_, Engine::CanvasHeight * scale_ - (p.y - off_y_)}; }
  bool InsideArea(Vec2 p) const {
    return p.x >= off_x_ && p.x < off_x_ + Engine::CanvasWidth * scale_ && p.y >= off_y_ &&
           p.y < off_y_ + Engine::CanvasHeight * scale_;
  }

 private:
  int out_w_ = 720, out_h_ = 1280;
  float scale_ = 1, off_x_ = 0, off_y_ = 0;
};

}  // namespace eng
