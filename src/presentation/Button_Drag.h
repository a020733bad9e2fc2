#pragma once
// Follows a drag: touch positions are converted to layout units and each
// step's delta goes to OnDragDelta, which moves the widget unless overridden.
#include <functional>

#include "platform/Math.h"
#include "platform/Node.h"

class Button_Drag : public eng::Component {
 public:
  bool IsEnable = true;
  bool IsAutoScale = false;
  float DragScale = 1;
  std::function<void()> OnDragEvent;
  bool draging = false;  // spelling is the game's fixed name
  eng::Vec3 startDragPos;
  eng::Vec3 firstStartDragPos;

  virtual void OnDragDelta(eng::Vec3 delta);

  // Screen pixels to layout units around the screen centre (reference width
  // 720 in portrait, 1280 in landscape).
  static eng::Vec3 ScreenToLayout(eng::Vec3 screen);

  bool HandlesPointer() const override { return true; }
  bool WantsDrag() const override { return true; }
  void OnPointerDown(eng::Vec2 canvas, eng::Vec2 screen) override;
  void OnPointerDrag(eng::Vec2 canvas, eng::Vec2 screen) override;
  void OnPointerUp(eng::Vec2 canvas, eng::Vec2 screen, bool inside) override;

 private:
  eng::Vec2 down_canvas_;
  bool past_tap_ = false;
};
