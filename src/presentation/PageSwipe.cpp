/*
 * Turns press, drag and release into page movement: the press records a start point and a page,
 * drags place the page relative to them, and the release picks a step or the slide back.
 */
#include "presentation/PageSwipe.h"

#include "platform/Tween.h"

float PageSwipe::Travel(eng::Vec2 canvas) const {
  // Measured in node units: under a scale of 2, 200 canvas units count as 100.
  eng::Affine inv = GetNode()->LocalToCanvas().Inverse();
  return inv.Apply(canvas).x - inv.Apply(press_).x;
}

void PageSwipe::OnPointerDown(eng::Vec2 canvas, eng::Vec2) {
  down_ = true;
  press_ = canvas;
  page_ = CurrentPage ? CurrentPage() : nullptr;
  if (eng::Node* page = page_.Get()) {
    // A tween still running would compete with the finger, so it stops before page_x_ is read.
    eng::Tweens::KillAll(page, false);
    page_x_ = page->AnchoredPosition().x;
  }
}

void PageSwipe::OnPointerDrag(eng::Vec2 canvas, eng::Vec2) {
  if (!down_) return;
  if (eng::Node* page = page_.Get()) page->SetAnchoredPosition({page_x_ + Travel(canvas), page->AnchoredPosition().y});
}

void PageSwipe::OnPointerUp(eng::Vec2 canvas, eng::Vec2, bool) {
  if (!down_) return;
  down_ = false;
  float travel = Travel(canvas);
  eng::Node* page = page_.Get();
  page_ = nullptr;
  // The limits are inclusive: -90 gives +1, 90 gives -1, 89 gives 0.
  int step = travel <= -TurnDistance ? +1 : travel >= TurnDistance ? -1 : 0;
  if (step != 0 && OnTurn) {
    OnTurn(step);  // the owner slides the pages from where they are
  } else if (page) {
    eng::Tweens::AnchorMoveX(page, page_x_, SnapBackTime);
  }
}
