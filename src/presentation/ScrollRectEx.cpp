/*
 * Decides for each press whether a drag scrolls this area or goes to the enclosing handlers. The
 * first drag past the threshold fixes routeToParent; later drags and the release follow that
 * choice, and OnPointerUp clears it.
 */
#include "presentation/ScrollRectEx.h"

#include <cmath>

#include "platform/Engine.h"

std::vector<eng::Component*> ScrollRectEx::Parents() const {
  std::vector<eng::Component*> out;
  for (eng::Node* p = GetNode() ? GetNode()->Parent() : nullptr; p; p = p->Parent())
    for (const auto& c : p->Components())
      if (c->Enabled() && c->HandlesPointer() && c->WantsDrag()) out.push_back(c.get());
  return out;
}

void ScrollRectEx::OnPointerDown(eng::Vec2 canvas, eng::Vec2 screen) {
  press_canvas_ = canvas;
  press_screen_ = screen;
  started_ = false;
  routeToParent = false;
  // A press may become a drag of either: both stop gliding.
  for (eng::Component* p : Parents())
    if (auto* area = dynamic_cast<eng::ScrollArea*>(p)) area->StopMovement();
  eng::ScrollArea::OnPointerDown(canvas, screen);
}

void ScrollRectEx::OnPointerDrag(eng::Vec2 canvas, eng::Vec2 screen) {
  if (!started_) {
    eng::Vec2 d = canvas - press_canvas_;
    if (std::sqrt(d.x * d.x + d.y * d.y) <= eng::Engine::DragThreshold) return;
    started_ = true;
    float dx = std::fabs(d.x), dy = std::fabs(d.y);
    // With Horizontal off and Vertical on, a move of (30, 10) goes to the parents and (10, 30)
    // stays here, as does an exact diagonal.
    routeToParent = (!Horizontal && dx > dy) || (!Vertical && dx < dy);
    if (routeToParent) {
      // The base class already received the press, so it lets go first; the parents then get it at
      // its original point, ahead of their first drag.
      CancelDrag();
      for (eng::Component* p : Parents()) p->OnPointerDown(press_canvas_, press_screen_);
    }
  }
  if (routeToParent) {
    for (eng::Component* p : Parents()) p->OnPointerDrag(canvas, screen);
  } else {
    eng::ScrollArea::OnPointerDrag(canvas, screen);
  }
}

void ScrollRectEx::OnPointerUp(eng::Vec2 canvas, eng::Vec2 screen, bool inside) {
  if (routeToParent) {
    for (eng::Component* p : Parents()) p->OnPointerUp(canvas, screen, inside);
  } else {
    eng::ScrollArea::OnPointerUp(canvas, screen, inside);
  }
  routeToParent = false;
  started_ = false;
}

std::unique_ptr<eng::Component> ScrollRectEx::CloneComponent() const {
  // Copies settings only, so the clone starts with no press in progress; a new setting must be
  // added here to survive cloning.
  auto c = std::make_unique<ScrollRectEx>();
  c->ContentName = ContentName;
  c->Horizontal = Horizontal;
  c->Vertical = Vertical;
  c->Inertia = Inertia;
  c->DecelerationRate = DecelerationRate;
  c->Elasticity = Elasticity;
  return c;
}
