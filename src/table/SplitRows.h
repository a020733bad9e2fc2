#pragma once
// Where the two rows of a split pair lie once the first hand is finished: the
// finished hand to the left, the hand in play at its stake. Every card shows
// its index while the rows fit: the hand in play keeps its full spacing and
// moves right only as far as the finished hand needs, and the finished hand
// closes up only when both rows at full spacing would not fit. The finished
// row moves left first, the hand in play right only when the band's edge
// stops the finished row. All figures are canvas x, in canvas units.
#include <cstddef>

namespace split_rows {

struct Room {
  float Left = 0, Right = 0;  // the free band the rows must stay in
  float CardWidth = 100;
  float Spacing = 50;         // a row's own spacing
  float ClosedSpacing = 20;   // the least a finished hand closes up to
  float Gap = 10;             // between the two rows
};

struct Want {
  size_t FinishedCards = 0, PlayingCards = 0;
  float FinishedCentre = 0, PlayingCentre = 0;  // where each row stands when nothing is in the way
};

struct Rows {
  float FinishedCentre = 0, FinishedSpacing = 0;
  float PlayingCentre = 0;
};

// A row of n cards at the spacing, left edge to right edge.
float Width(size_t cards, float spacing, float card_width);
Rows Fit(const Room& room, const Want& want);

}  // namespace split_rows
