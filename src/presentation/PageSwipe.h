#pragma once
// Sideways swipes over a row of pages: while the finger moves, the page in
// view follows it; on release a swipe longer than TurnDistance asks for the
// next or previous page, a shorter one slides the page back. The owner moves
// the pages; this only reads the finger.
#include <functional>

#include "platform/Node.h"

class PageSwipe : public eng::Component {
 public:
  static constexpr float TurnDistance = 90;  // canvas units of sideways travel that turn a page
  static constexpr float SnapBackTime = 0.2f;  // seconds

  // The page that follows the finger (null: none).
  std::function<eng::Node*()> CurrentPage;
  // +1 for the next page (a swipe to the left), -1 for the previous one.
  std::function<void(int)> OnTurn;

  bool HandlesPointer() const override { return true; }
  bool WantsDrag() const override { return true; }
  void OnPointerDown(eng::Vec2 canvas, eng::Vec2 screen) override;
  void OnPointerDrag(eng::Vec2 canvas, eng::Vec2 screen) override;
  void OnPointerUp(eng::Vec2 canvas, eng::Vec2 screen, bool inside) override;

 private:
  float Travel(eng::Vec2 canvas) const;  // sideways, in the node's own units
  bool down_ = false;
  eng::Vec2 press_;
  eng::NodeRef page_;
  float page_x_ = 0;  // the page's anchored x when the press began
};
