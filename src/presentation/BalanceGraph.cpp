/*
 * Turns a series of balances into a normalised line graph and builds it from tinted image nodes.
 * Make does the arithmetic without touching a node; Draw scales its 0..1 points by the area's size
 * at that moment, so a resized area needs another Draw. DrawBar stands apart and restretches a
 * child that already exists.
 */
#include "presentation/BalanceGraph.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/Image.h"

namespace BalanceGraph {

Shape Make(std::span<const int64_t> balances, std::span<const size_t> starts) {
  Shape shape;
  const size_t n = balances.size();
  if (n == 0) return shape;
  const auto [low, high] = std::minmax_element(balances.begin(), balances.end());
  shape.Low = *low;
  shape.High = *high;
  const double span = static_cast<double>(shape.High - shape.Low);
  auto x_of = [n](size_t i) { return n == 1 ? 0.5f : static_cast<float>(i) / static_cast<float>(n - 1); };
  // A flat history has no span to divide by, so it runs along the middle at 0.5.
  auto y_of = [&](int64_t b) { return span <= 0 ? 0.5f : static_cast<float>((b - shape.Low) / span); };
  // Thinned evenly, first and last kept, so a long history stays a few
  // hundred nodes and its ends are exact.
  const size_t count = std::min(n, MaxPoints);
  for (size_t k = 0; k < count; ++k) {
    // Rounds to the nearest index: 320 balances thinned to 160 points give index (319 + 79) / 159
    // = 2 for k = 1 and 319 for k = 159. Without thinning, i equals k. A count of 1 is split off
    // because the divisor would be 0.
    const size_t i = count == 1 ? 0 : (k * (n - 1) + (count - 1) / 2) / (count - 1);
    shape.Points.push_back({x_of(i), y_of(balances[i])});
  }
  // Ticks go by the unthinned index, so they share the line's scale even where the balance itself
  // was thinned out.
  for (size_t s : starts)
    if (s > 0 && s < n) shape.Ticks.push_back(x_of(s));
  return shape;
}

namespace {

eng::Node* Piece(eng::Node* area, const std::string& name, const eng::SpritePtr& plain, eng::Color color) {
  eng::Node* n = eng::Node::Create(name, area);
  n->SetAnchors({0, 0}, {0, 0});
  n->SetPivot({0.5f, 0.5f});
  auto* image = n->AddComponent<eng::Image>();
  image->SetSprite(plain);
  image->SetColor(color);
  image->RaycastTarget = false;
  return n;
}

}  // namespace

void Draw(eng::Node* area, const Shape& shape, const eng::SpritePtr& plain, eng::Color line, eng::Color tick) {
  if (!area) return;
  // Backwards, so the remaining indexes hold if Destroy takes the child out at once.
  for (size_t i = area->ChildCount(); i-- > 0;) area->Child(i)->Destroy();
  const eng::Vec2 size = area->Size();
  for (size_t i = 0; i < shape.Ticks.size(); ++i) {
    eng::Node* t = Piece(area, "Tick" + std::to_string(i), plain, tick);
    t->SetAnchoredPosition({shape.Ticks[i] * size.x, size.y / 2});
    t->SetSizeDelta({TickWidth, size.y});
  }
  auto at = [size](eng::Vec2 p) { return eng::Vec2{p.x * size.x, p.y * size.y}; };
  if (shape.Points.size() == 1) {
    eng::Node* dot = Piece(area, "Line0", plain, line);
    dot->SetAnchoredPosition(at(shape.Points[0]));
    dot->SetSizeDelta({LineWidth * 2, LineWidth * 2});
  }
  for (size_t i = 1; i < shape.Points.size(); ++i) {
    const eng::Vec2 a = at(shape.Points[i - 1]), b = at(shape.Points[i]);
    const float dx = b.x - a.x, dy = b.y - a.y;
    eng::Node* seg = Piece(area, "Line" + std::to_string(i - 1), plain, line);
    // Piece pivots at the centre, so the midpoint places the segment and it turns about its own
    // middle. From (0, 0) to (30, 40) it is 52 long at about 53 degrees.
    seg->SetAnchoredPosition({(a.x + b.x) / 2, (a.y + b.y) / 2});
    // A little longer than the gap, so the joints close.
    seg->SetSizeDelta({std::sqrt(dx * dx + dy * dy) + LineWidth * 0.5f, LineWidth});
    seg->SetLocalEuler({0, 0, std::atan2(dy, dx) * 180.0f / 3.14159265f});
  }
}

void DrawBar(eng::Node* bar, double fraction) {
  if (!bar) return;
  eng::Node* best = bar->Find("Best");
  if (!best) return;
  const float f = static_cast<float>(std::clamp(fraction, 0.0, 1.0));
  // With both offsets at zero the anchors alone set the size: 0.25 covers the left quarter.
  best->SetAnchors({0, 0}, {f, 1});
  best->SetOffsetMin({0, 0});
  best->SetOffsetMax({0, 0});
  best->SetActive(f > 0);
}

}  // namespace BalanceGraph
