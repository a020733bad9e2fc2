#pragma once
// On touch up: back to ReleaseScale, OnPointerUpEvent, and DragAction with
// 0 for a tap, -1 for a release right of the press point, 1 otherwise.
#include <functional>

#include "platform/Node.h"

class Button_Release : public eng::Component {
 public:
  bool IsEnable = true;
  bool IsAutoScale = true;
  float ReleaseScale = 1;
  std::function<void()> OnPointerUpEvent;
  std::function<void(int)> DragAction;

  bool HandlesPointer() const override { return true; }
  void OnPointerDown(eng::Vec2 canvas, eng::Vec2 screen) override;
  void OnPointerDrag(eng::Vec2 canvas, eng::Vec2 screen) override;
  void OnPointerUp(eng::Vec2 canvas, eng::Vec2 screen, bool inside) override;

 private:
  eng::Vec2 down_;
  bool dragged_ = false;
};
