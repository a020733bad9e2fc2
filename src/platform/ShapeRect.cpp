/*
 * Keeps a node's portrait values as the baseline and rewrites the node from them for the current
 * canvas. Of attaches the component and captures at that moment; until a capture has happened,
 * Apply does nothing. Apply works from the stored values, so running it again after each canvas
 * change does not pile up adjustments.
 */
#include "platform/ShapeRect.h"

#include <algorithm>

#include "platform/Engine.h"

namespace eng {

void ShapeRect::CapturePortrait() {
  Node* n = GetNode();
  Portrait = n->RectInfo();
  PortraitScale = n->LocalScale();
  PortraitActive = n->ActiveSelf();
  captured_ = true;
}

bool ShapeRect::CanvasIsLandscape() {
  Engine* e = Engine::Current();
  return e && e->IsLandscape();
}

// Ignores orientation, so Apply rules out landscape itself. A 1080 by 2400 canvas gives 2.22 and
// counts as long; 1080 by 1920 gives 1.78 and does not.
bool ShapeRect::CanvasIsLong() {
  Engine* e = Engine::Current();
  if (!e) return false;
  Vec2 s = e->CanvasSize();
  float lo = std::min(s.x, s.y), hi = std::max(s.x, s.y);
  return lo > 0 && hi / lo > LongScreenRatio;
}

void ShapeRect::Apply() {
  Node* n = GetNode();
  if (!n || !captured_) return;
  bool landscape = CanvasIsLandscape();
  const RectData& base = landscape && Landscape ? *Landscape : Portrait;
  // The whole rect goes in first, because it would overwrite the long-screen values set below.
  if (Landscape) {
    n->SetAnchors(base.AnchorMin, base.AnchorMax);
    n->SetPivot(base.Pivot);
    n->SetSizeDelta(base.SizeDelta);
    n->SetAnchoredPosition(base.AnchoredPosition);
  }
  if (LandscapeScale) n->SetLocalScale(landscape ? *LandscapeScale : PortraitScale);
  bool long_screen = !landscape && CanvasIsLong();
  if (LongAnchoredY) {
    float y = long_screen ? *LongAnchoredY : base.AnchoredPosition.y;
    n->SetAnchoredPosition({n->AnchoredPosition().x, y});
  }
  if (LongAnchoredX) {
    float x = long_screen ? *LongAnchoredX : base.AnchoredPosition.x;
    n->SetAnchoredPosition({x, n->AnchoredPosition().y});
  }
  if (LongOffsetMaxY) {
    // Off long screens the upper offset is worked out from the base rect: position -10, height 100
    // and pivot 0.5 give 40.
    float y = long_screen ? *LongOffsetMaxY : base.AnchoredPosition.y + base.SizeDelta.y * (1 - base.Pivot.y);
    n->SetOffsetMax({n->OffsetMax().x, y});
  }
  if (LandscapeActive) n->SetActive(landscape ? *LandscapeActive : PortraitActive);
}

std::unique_ptr<Component> ShapeRect::CloneComponent() const {
  auto c = std::make_unique<ShapeRect>();
  c->Portrait = Portrait;
  c->PortraitScale = PortraitScale;
  c->Landscape = Landscape;
  c->LandscapeScale = LandscapeScale;
  c->LandscapeActive = LandscapeActive;
  c->PortraitActive = PortraitActive;
  c->LongAnchoredY = LongAnchoredY;
  c->LongOffsetMaxY = LongOffsetMaxY;
  c->LongAnchoredX = LongAnchoredX;
  c->captured_ = captured_;
  return c;
}

ShapeRect* ShapeRect::Of(Node* n) {
  if (!n) return nullptr;
  if (auto* s = n->GetComponent<ShapeRect>()) return s;
  auto* s = n->AddComponent<ShapeRect>();
  s->CapturePortrait();
  return s;
}

}  // namespace eng
