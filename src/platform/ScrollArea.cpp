/*
 * Moves a content child inside the node's viewport by dragging, by the wheel and by the per-frame
 * Update. All three ask BoundsOffset how far a position lies outside the range and write through
 * SetContentPosition, which notifies the listener on a real change. A drag also builds up the
 * velocity that Update spends after release; until then Update and Wheel leave the content alone.
 */
#include "platform/ScrollArea.h"

#include <cmath>

#include "platform/Time.h"

namespace eng {

Node* ScrollArea::Content() const { return GetNode() ? GetNode()->Find(ContentName) : nullptr; }

Vec2 ScrollArea::ContentPosition() const {
  Node* c = Content();
  return c ? c->AnchoredPosition() : Vec2{};
}

void ScrollArea::SetContentPosition(Vec2 p) {
  Node* c = Content();
  if (!c) return;
  if (c->AnchoredPosition() == p) return;
  c->SetAnchoredPosition(p);
  if (OnValueChanged) OnValueChanged(p);
}

Vec2 ScrollArea::ToLocal(Vec2 canvas) const { return GetNode()->LocalToCanvas().Inverse().Apply(canvas); }

Vec2 ScrollArea::BoundsOffset(Vec2 pos) const {
  Node* c = Content();
  if (!c) return {};
  Rect view = GetNode()->LocalRect();
  Vec2 anchored_now = c->AnchoredPosition();
  Vec3 local_now = c->LocalPosition();
  // Content rect in viewport coordinates if its anchored position were `pos`.
  Rect cr = c->LocalRect();
  // Finds where the content would lie without moving it: the change in anchored position is added
  // to its current local position.
  float cx = local_now.x + (pos.x - anchored_now.x) + cr.x;
  float cy = local_now.y + (pos.y - anchored_now.y) + cr.y;
  Vec2 off{0, 0};
  // For a view from 0 to 300 and a content 1000 wide, a start at 40 gives -40, and a start at -750
  // ends at 250 and gives 50.
  auto axis = [](float cmin, float csize, float vmin, float vsize) -> float {
    if (csize <= vsize) return vmin - cmin;  // pin a small content to the start
    if (cmin > vmin) return vmin - cmin;
    if (cmin + csize < vmin + vsize) return (vmin + vsize) - (cmin + csize);
    return 0;
  };
  if (Horizontal) off.x = axis(cx, cr.w, view.x, view.w);
  if (Vertical) {
    // Vertical lists start at the top.
    if (cr.h <= view.h) {
      // The top edge is y + h, so a content 200 high at 0 in a view from 0 to 500 gets 300.
      off.y = (view.y + view.h) - (cy + cr.h);
    } else {
      off.y = axis(cy, cr.h, view.y, view.h);
    }
  }
  return off;
}

void ScrollArea::OnPointerDown(Vec2 canvas, Vec2) {
  dragging_ = true;
  press_local_ = last_local_ = ToLocal(canvas);
  press_content_ = ContentPosition();
  velocity_ = {0, 0};
  last_time_ = Time::RealtimeSinceStartup();
}

void ScrollArea::OnPointerDrag(Vec2 canvas, Vec2) {
  if (!dragging_) return;
  Vec2 local = ToLocal(canvas);
  Vec2 delta = local - press_local_;
  // Measured from the press, not the last event, so the halving below does not compound from event
  // to event.
  Vec2 target = press_content_;
  if (Horizontal) target.x += delta.x;
  if (Vertical) target.y += delta.y;
  // Rubber band: overshoot is halved.
  Vec2 off = BoundsOffset(target);
  target = target + off * 0.5f;
  double now = Time::RealtimeSinceStartup();
  float dt = static_cast<float>(now - last_time_);
  // The clock stands still within a frame, so a second event in the same frame would divide by
  // zero.
  if (dt > 1e-4f) {
    Vec2 v = (local - last_local_) * (1.0f / dt);
    velocity_ = velocity_ * 0.5f + v * 0.5f;
  }
  last_time_ = now;
  last_local_ = local;
  SetContentPosition(target);
}

void ScrollArea::OnPointerUp(Vec2 canvas, Vec2 screen, bool) {
  if (!dragging_) return;
  dragging_ = false;
  if (!Inertia) velocity_ = {0, 0};
  // Speed is measured on both axes, and Update would move the content along a locked one.
  if (!Horizontal) velocity_.x = 0;
  if (!Vertical) velocity_.y = 0;
  if (OnDragEnd) OnDragEnd();
}

bool ScrollArea::Wheel(Vec2 notches) {
  if (!Content() || dragging_) return false;
  if (WheelOverride && WheelOverride(notches)) return true;
  Vec2 step{0, 0};
  if (Vertical) step.y = -notches.y * WheelStep;
  // One notch down (y = -1) on a horizontal-only area gives -90: the content moves left.
  if (Horizontal) step.x = -(notches.x + (Vertical ? 0 : -notches.y)) * WheelStep;
  Vec2 from = ContentPosition();
  Vec2 to = from + step;
  to = to + BoundsOffset(to);  // never past an end
  if (std::fabs(to.x - from.x) < 0.5f && std::fabs(to.y - from.y) < 0.5f) return false;
  velocity_ = {0, 0};
  SetContentPosition(to);
  return true;
}

void ScrollArea::Update() {
  if (dragging_ || !Content()) return;
  float dt = Time::UnscaledDeltaTime();
  if (dt <= 0) return;
  Vec2 pos = ContentPosition();
  Vec2 off = BoundsOffset(pos);
  bool moved = false;
  if (std::fabs(off.x) > 0.01f || std::fabs(off.y) > 0.01f) {
    // With an elasticity of 0.1, a frame of 0.016 s removes 16% of the remaining offset; the cap
    // stops a long frame from overshooting.
    float k = std::min(1.0f, dt / Elasticity);
    pos = pos + off * k;
    velocity_ = {0, 0};
    moved = true;
  } else if (std::fabs(velocity_.x) > 1 || std::fabs(velocity_.y) > 1) {
    pos = pos + velocity_ * dt;
    // The power of dt keeps the slowdown independent of frame rate: at 0.135, a speed of 1000
    // falls to 135 after one second.
    velocity_ = velocity_ * std::pow(DecelerationRate, dt);
    moved = true;
  } else {
    velocity_ = {0, 0};
  }
  if (moved) SetContentPosition(pos);
}

std::unique_ptr<Component> ScrollArea::CloneComponent() const {
  auto c = std::make_unique<ScrollArea>();
  c->ContentName = ContentName;
  c->Horizontal = Horizontal;
  c->Vertical = Vertical;
  c->Inertia = Inertia;
  c->DecelerationRate = DecelerationRate;
  c->Elasticity = Elasticity;
  c->WheelOverride = WheelOverride;
  return c;
}

}  // namespace eng
