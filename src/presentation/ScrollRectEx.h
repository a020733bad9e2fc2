#pragma once
// A scroll area inside another one. A drag across the directions this area
// scrolls goes to the enclosing drag handlers (a vertical list inside a
// horizontal pager pages on a sideways swipe); any other drag scrolls here.
#include <vector>

#include "platform/ScrollArea.h"

class ScrollRectEx : public eng::ScrollArea {
 public:
  bool routeToParent = false;

  void OnPointerDown(eng::Vec2 canvas, eng::Vec2 screen) override;
  void OnPointerDrag(eng::Vec2 canvas, eng::Vec2 screen) override;
  void OnPointerUp(eng::Vec2 canvas, eng::Vec2 screen, bool inside) override;
  std::unique_ptr<eng::Component> CloneComponent() const override;

 private:
  std::vector<eng::Component*> Parents() const;  // enclosing drag handlers, nearest first
  eng::Vec2 press_canvas_;
  eng::Vec2 press_screen_;
  bool started_ = false;  // the press has moved far enough to count as a drag
};
