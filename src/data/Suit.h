#pragma once
// Card suits. The numbers are part of the saved card text, never renumber them.
#include <cstdint>
#include <optional>
#include <string_view>

enum class Suit : int32_t { Club = 0, Diamond = 1, Spade = 2, Heart = 3 };

inline constexpr int32_t SuitCount = 4;

inline constexpr std::string_view SuitName(Suit suit) {
  switch (suit) {
    case Suit::Club: return "Club";
    case Suit::Diamond: return "Diamond";
    case Suit::Spade: return "Spade";
    case Suit::Heart: return "Heart";
  }
  return "";
}

// Exact member name ("Spade"); nullopt for anything else.
inline constexpr std::optional<Suit> SuitFromName(std::string_view name) {
  for (int32_t i = 0; i < SuitCount; ++i) {
    if (SuitName(static_cast<Suit>(i)) == name) return static_cast<Suit>(i);
  }
  return std::nullopt;
}
