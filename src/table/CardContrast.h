#pragma once
// High contrast on the table: every card face, of every set, gets a dark edge
// and a large index on a white plate in its suit's colour (black and red, or
// the four colours of the four-colour set); the score badges grow. The marks
// live under each card's face node, so they show and hide with the face.
#include "platform/Math.h"
#include "data/Suit.h"

class NewGamePage;
class PokerCard;

namespace CardContrast {
inline constexpr float BadgeScale = 1.35f;
inline constexpr int32_t FourColourFace = 3;  // the card set whose suits have four colours
inline constexpr const char* MarkName = "ContrastMark";

// The index's colour of `suit` with the card set `face`.
eng::Color SuitColour(Suit suit, int32_t face);
// "A", "2" .. "10", "J", "Q", "K".
const char* IndexText(int32_t number);
// Shows or hides the card's mark as high contrast is on or off (built the first time).
void Mark(PokerCard& card, int32_t face);
// Every card and badge of the table, after the setting changed.
void Refresh(NewGamePage& page);
}  // namespace CardContrast
