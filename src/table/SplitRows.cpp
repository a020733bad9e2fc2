#include "table/SplitRows.h"

#include <algorithm>

namespace split_rows {

float Width(size_t cards, float spacing, float card_width) {
  return cards == 0 ? 0 : static_cast<float>(cards - 1) * spacing + card_width;
}

Rows Fit(const Room& room, const Want& want) {
  Rows out;
  const float playing = Width(want.PlayingCards, room.Spacing, room.CardWidth);
  // The hand in play stays inside the band; it never closes up.
  const float playing_max = std::max(room.Left + playing / 2, room.Right - playing / 2);
  auto finished_width = [&](float spacing) { return Width(want.FinishedCards, spacing, room.CardWidth); };

  // At full spacing, the finished row at its own place or further left, clear
  // of the row in play at its stake, as far as the band allows...
  float width = finished_width(room.Spacing);
  const float clear_of_playing = want.PlayingCentre - playing / 2 - room.Gap - width;
  float left = std::clamp(std::min(want.FinishedCentre - width / 2, clear_of_playing), room.Left,
                          std::max(room.Left, room.Right - width));
  // ...and the row in play right of it, moved no further than it must.
  float playing_centre = std::max(want.PlayingCentre, left + width + room.Gap + playing / 2);
  out.FinishedSpacing = room.Spacing;
  if (playing_centre > playing_max) {
    // Both at full spacing do not fit: the row in play goes as far right as it
    // can, and the finished row closes up into what is left.
    playing_centre = std::max(want.PlayingCentre, playing_max);
    const float room_left = playing_centre - playing / 2 - room.Gap - room.Left;
    float spacing = room.ClosedSpacing;
    if (want.FinishedCards > 1)
      spacing = (room_left - room.CardWidth) / static_cast<float>(want.FinishedCards - 1);
    out.FinishedSpacing = std::clamp(spacing, room.ClosedSpacing, room.Spacing);
    width = finished_width(out.FinishedSpacing);
    left = std::clamp(want.FinishedCentre - width / 2, room.Left,
                      std::max(room.Left, playing_centre - playing / 2 - room.Gap - width));
  }
  out.FinishedCentre = left + width / 2;
  out.PlayingCentre = playing_centre;
  return out;
}

}  // namespace split_rows
