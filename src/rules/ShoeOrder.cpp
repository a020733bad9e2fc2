/*
 * Lays out decks in one fixed order, draws a dealing order from them by index picks, and turns
 * cards into two-character codes and back. The seed overload builds a SeededStream and hands it to
 * the picks overload, so both share one selection loop. That loop never calls BeginShuffle, so the
 * source passed in must already stand at the first pick of the wanted shoe.
 */
#include "ShoeOrder.h"

#include <array>
#include <cassert>

#include "SeededStream.h"

namespace rules {

std::vector<Card> FreshDecks(int32_t decks) {
  assert(decks >= 1 && "a shoe needs at least one deck");
  static constexpr std::array<Suit, 4> kBuildOrder{Suit::Spade, Suit::Diamond, Suit::Club, Suit::Heart};
  std::vector<Card> cards;
  cards.reserve(static_cast<size_t>(decks) * 52);
  for (int32_t deck = 0; deck < decks; ++deck) {
    for (Suit suit : kBuildOrder) {
      for (uint8_t number = 1; number <= 13; ++number) cards.push_back(Card{suit, number});
    }
  }
  return cards;
}

void ShoeOrder(RandomSource& picks, int32_t decks, std::vector<Card>& out) {
  std::vector<Card> remaining = FreshDecks(decks);
  out.clear();
  out.reserve(remaining.size());
  // One deck asks for bounds 52, 51, down to 1, the same calls Shoe::SelectInto makes; other
  // bounds would re-deal a different shoe.
  while (!remaining.empty()) {
    const uint32_t index = picks.Below(static_cast<uint32_t>(remaining.size()));
    assert(index < remaining.size() && "a RandomSource returned a pick out of range");
    out.push_back(remaining[index]);
    // Swapping in the last card instead would change later picks: from A, 2, 3, pick 1 takes the
    // 2, and pick 1 again must take the 3.
    remaining.erase(remaining.begin() + index);
  }
}

void ShoeOrder(const ShoeSeed& seed, int32_t decks, std::vector<Card>& out) {
  SeededStream picks(seed);
  ShoeOrder(picks, decks, out);
}

std::string CardCode(Card card) {
  static constexpr char kRanks[] = "A23456789TJQK";
  // Indexed by the stored Suit value: Club, Diamond, Spade, Heart.
  static constexpr std::array<char, 4> kSuits{'C', 'D', 'S', 'H'};
  assert(card.CardNumber >= 1 && card.CardNumber <= 13 && "a card number is 1 to 13");
  return {kRanks[card.CardNumber - 1], kSuits[static_cast<size_t>(card.CardSuit)]};
}

std::optional<Card> CardFromCode(std::string_view code) {
  static constexpr std::string_view kRanks = "A23456789TJQK";
  static constexpr std::string_view kSuits = "CDSH";
  if (code.size() != 2) return std::nullopt;
  auto upper = [](char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; };
  const size_t rank = kRanks.find(upper(code[0]));
  const size_t suit = kSuits.find(upper(code[1]));
  if (rank == std::string_view::npos || suit == std::string_view::npos) return std::nullopt;
  // A position in kSuits is cast straight to Suit, so its order must match the stored values.
  return Card{static_cast<Suit>(suit), static_cast<uint8_t>(rank + 1)};
}

}  // namespace rules
