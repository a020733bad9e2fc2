/*
 * Finds a button in a headless run of the game, records its canvas rectangle and drawn quads, then
 * presses it and records the screen that follows. Start comes first, since it creates the game
 * that Probe queries and advances; without it Probe returns nullopt. A second Probe on the same
 * object begins on whatever screen the earlier press led to.
 */
#include "e2e/LayoutProbe.h"

#include <algorithm>
#include <cmath>

#include "app/HeadlessGame.h"
#include "platform/Button.h"
#include "platform/Engine.h"

namespace e2e {
namespace {
// Points less than half a unit apart on both axes count as equal, so float rounding in the
// transforms does not spoil a match.
bool Near(eng::Vec2 a, eng::Vec2 b) { return std::fabs(a.x - b.x) < 0.5f && std::fabs(a.y - b.y) < 0.5f; }
bool Inside(const eng::Rect& r, eng::Vec2 p) {
  return p.x >= r.x - 0.5f && p.x <= r.x + r.w + 0.5f && p.y >= r.y - 0.5f && p.y <= r.y + r.h + 0.5f;
}
}  // namespace

LayoutProbe::LayoutProbe() = default;
LayoutProbe::~LayoutProbe() = default;

bool LayoutProbe::Start(const std::string& assets_dir, float seconds, int width, int height) {
  HeadlessGame::Config config;
  config.AssetsDir = assets_dir;
  config.ScreenWidth = width;
  config.ScreenHeight = height;
  game_ = std::make_unique<HeadlessGame>(config);
  game_->Seconds(seconds);
  return !game_->Screen().empty();
}

std::optional<ProbedButton> LayoutProbe::Probe(const std::vector<std::string>& names) {
  if (!game_) return std::nullopt;
  eng::Engine& engine = game_->Engine();
  for (const auto& name : names) {
    // Names are tried in order and one that cannot be pressed now is passed over; the first that
    // can ends the search.
    if (!engine.CanPress(name)) continue;
    eng::Button* button = engine.FindButton(name);
    eng::Node* node = button->GetNode();
    ProbedButton out;
    out.Name = name;
    eng::Affine m = node->LocalToCanvas();
    eng::Rect local = node->LocalRect();
    eng::Vec2 a = m.Apply({local.x, local.y}), b = m.Apply({local.x + local.w, local.y + local.h});
    // Keeps the size positive when the transform flips an axis: a = (10, 40) and b = (4, 20) give
    // x 4, y 20, width 6, height 20.
    out.CanvasRect = {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
    // The button's own image: the run of quads that starts at its rect's
    // bottom-left corner and stays inside it with one texture.
    eng::DrawList list;
    engine.BuildDrawList(list);
    eng::Vec2 bottom_left{out.CanvasRect.x, out.CanvasRect.y};
    for (size_t i = 0; i < list.size() && out.Quads.empty(); ++i) {
      if (list[i].Type != eng::DrawItem::Kind::Quad || !Near(list[i].Quad.Corners[0], bottom_left)) continue;
      const eng::Sprite* tex = list[i].Quad.Tex;
      for (size_t j = i; j < list.size() && list[j].Type == eng::DrawItem::Kind::Quad && list[j].Quad.Tex == tex;
           ++j) {
        const auto& q = list[j].Quad;
        // A quad reaching outside the rectangle ends the run. If that is the very first one, Quads
        // stays empty and the outer loop goes on looking for a later start.
        if (!std::all_of(std::begin(q.Corners), std::end(q.Corners), [&](eng::Vec2 p) { return Inside(out.CanvasRect, p); }))
          break;
        out.Quads.push_back(q);
        out.QuadPaths.push_back(tex ? tex->Path : "");
      }
    }
    out.ScreenBefore = game_->Screen();
    game_->Press(name);
    game_->Seconds(1.0f);
    out.ScreenAfter = game_->Screen();
    return out;
  }
  return std::nullopt;
}

}  // namespace e2e
