#pragma once
// Scales the widget while it is pressed and raises OnPointerDownEvent.
#include <functional>

#include "platform/Node.h"

class Button_Press : public eng::Component {
 public:
  bool IsEnable = true;
  bool IsAutoScale = true;
  float PressScale = 1.1f;
  std::function<void()> OnPointerDownEvent;

  bool HandlesPointer() const override { return true; }
  void OnPointerDown(eng::Vec2 canvas, eng::Vec2 screen) override;
};
