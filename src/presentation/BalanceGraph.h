#pragma once
// The coach's pictures: the balance over the rounds kept, with a tick where
// each play session begins, and the bar of best and other decisions. The
// shape is worked out apart from the nodes, so it is tested without them;
// Draw lays it out as plain images under a node whose size it fills.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/Math.h"
#include "platform/Node.h"
#include "platform/Sprite.h"

namespace BalanceGraph {

struct Shape {
  std::vector<eng::Vec2> Points;  // 0..1 across and up, left to right
  std::vector<float> Ticks;       // 0..1 across: where a play session begins
  int64_t Low = 0;                // the balances at the bottom and the top
  int64_t High = 0;
};

constexpr size_t MaxPoints = 160;       // more balances than this are thinned evenly, the last kept
constexpr float LineWidth = 4;          // canvas units
constexpr float TickWidth = 2;

// `balances` in order of play; `starts` the indexes of `balances` where a
// session begins (none at 0: the graph begins there anyway).
Shape Make(std::span<const int64_t> balances, std::span<const size_t> starts = {});

// Replaces the children of `area` by the line ("Line<i>") and the ticks ("Tick<i>").
// `plain` is a plain white sprite, tinted for each piece.
void Draw(eng::Node* area, const Shape& shape, const eng::SpritePtr& plain, eng::Color line, eng::Color tick);

// The best/other bar: `bar`'s child "Best" fills `fraction` (0..1) of its width.
void DrawBar(eng::Node* bar, double fraction);

}  // namespace BalanceGraph
