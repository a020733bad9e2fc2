#pragma once
// Canvas rectangles of table nodes, for placing prompts and tags clear of the
// cards and labels (and for the tests that check they are).
#include <vector>

#include "platform/Button.h"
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
// What a note on the felt must leave clear besides: the chip stacks, the bet
// rings, the hand tag, the result's banner and line, every control and the
// table's fittings.
std::vector<eng::Rect> KeepClearOfNotes();
// The buttons under the canvas's shown nodes, and the table's fittings by name
// ("Shoe", "Discard", "ChipsTray", "LogoImage", "Soft17Back", ...; null when
// it has none). Both are searched for again only when the tree changed.
const std::vector<eng::Button*>& ShownButtons();
const eng::Node* Fitting(const char* name);
// Each player's hand with the stake below it, where its chips lie or are
// paid while they are not all on the stack's lists.
std::vector<eng::Rect> HandColumns();
// The first of the places (canvas centres of a note of the given size) that
// lies on the canvas and over none of the rects; -1 when none does.
int FirstClear(const std::vector<eng::Vec3>& places, eng::Vec2 size, const std::vector<eng::Rect>& taken);

}  // namespace table_rects
