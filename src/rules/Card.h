#pragma once
// A playing card as a value. Two bytes, so a shoe of eight decks is 832 bytes.
#include <cstdint>

namespace rules {

// Stored values; never renumber.
enum class Suit : uint8_t { Club = 0, Diamond = 1, Spade = 2, Heart = 3 };

struct Card {
  Suit CardSuit = Suit::Spade;
  uint8_t CardNumber = 1;  // 1 = ace, 2..10, 11 = jack, 12 = queen, 13 = king

  // Blackjack value: an ace is 1 here (the hand adds the soft 10), faces are 10.
  constexpr int32_t Value() const { return CardNumber < 10 ? CardNumber : 10; }
  constexpr bool operator==(const Card&) const = default;
};

}  // namespace rules
