#pragma once
// A dragged viewport over a content child. The content may overshoot while it
// is dragged and springs back when released; a release with speed keeps it
// moving and slows it down.
#include <functional>
#include <string>

#include "platform/Node.h"

namespace eng {

class ScrollArea : public Component, public Cloneable {
 public:
  std::string ContentName = "Content";
  bool Horizontal = true;
  bool Vertical = true;
  bool Inertia = true;
  float DecelerationRate = 0.135f;  // fraction of speed kept per second
  float Elasticity = 0.1f;          // seconds to spring back
  std::function<void(Vec2)> OnValueChanged;  // the content's anchored position
  std::function<void()> OnDragEnd;
  // The wheel, before the area moves: true when it was handled there (the
  // lobby steps room by room).
  std::function<bool(Vec2 notches)> WheelOverride;
  static constexpr float WheelStep = 90;  // canvas units per notch

  Node* Content() const;
  Vec2 ContentPosition() const;
  void SetContentPosition(Vec2 p);  // raises OnValueChanged
  void StopMovement() { velocity_ = {0, 0}; }
  // One step of the mouse wheel: a vertical wheel scrolls a vertical area
  // (down shows what is below) and a horizontal-only one sideways (down
  // shows what is to the right). False when it could not move that way.
  bool Wheel(Vec2 notches);
  bool Dragging() const { return dragging_; }
  Vec2 Velocity() const { return velocity_; }

  bool HandlesPointer() const override { return true; }
  bool WantsDrag() const override { return true; }
  bool WantsUpdate() const override { return true; }
  void OnPointerDown(Vec2 canvas, Vec2 screen) override;
  void OnPointerDrag(Vec2 canvas, Vec2 screen) override;
  void OnPointerUp(Vec2 canvas, Vec2 screen, bool inside) override;
  bool OnWheel(Vec2, Vec2 notches) override { return Wheel(notches); }
  void Update() override;
  std::unique_ptr<Component> CloneComponent() const override;

 protected:
  // Ends a drag without a release: no inertia, no OnDragEnd.
  void CancelDrag() { dragging_ = false; velocity_ = {0, 0}; }

 private:
  Vec2 BoundsOffset(Vec2 pos) const;  // how far `pos` lies outside the allowed range
  Vec2 ToLocal(Vec2 canvas) const;
  bool dragging_ = false;
  Vec2 press_local_;
  Vec2 press_content_;
  Vec2 last_local_;
  Vec2 velocity_;
  double last_time_ = 0;
};

}  // namespace eng
