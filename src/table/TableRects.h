#pragma once
// Canvas rectangles of table nodes, for placing prompts and tags clear of the
// cards and labels (and for the tests that check they are).
#include <vector>

#include "platform/Node.h"

namespace table_rects {

// The node's rect in canvas units (scale and position of its parents applied).
eng::Rect OnCanvas(const eng::Node* node);
inline bool Overlap(const eng::Rect& a, const eng::Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}
// Puts the node at a canvas point; nothing is marked to redraw when it is there already.
void PlaceAt(eng::Node* node, eng::Vec3 canvas);
// What a prompt on the table must leave visible: every card in a hand, the
// hands' totals and the stake labels on show.
std::vector<eng::Rect> KeepClear();

}  // namespace table_rects
