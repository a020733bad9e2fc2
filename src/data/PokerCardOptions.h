#pragma once
// One card of a round as a plain record, with its text form
// "Id_Suit_Number_Column_Isback_X_Y_Z_IsTemp" (suit as its number).
#include <cstdint>
#include <string>
#include <string_view>

#include "data/Suit.h"
#include "platform/Math.h"

class PokerCardOptions {
 public:
  int32_t Id = 0;
  Suit CardSuit = Suit::Club;
  int32_t CardNumber = 0;  // 1..13
  int32_t CardColumn = 0;
  eng::Vec3 CardPosition;
  bool Isback = false;  // face down
  bool IsTemp = false;

  // Isback comes before the position in the text, unlike the field order.
  std::string ToString() const;
  // Reverse of ToString; the suit may also be its name and the booleans any
  // letter case. Throws std::invalid_argument on fewer than nine parts or a part
  // that does not parse; parts after the ninth are ignored.
  static PokerCardOptions StringToPokerCard(std::string_view card_string);

  friend bool operator==(const PokerCardOptions&, const PokerCardOptions&) = default;
};
