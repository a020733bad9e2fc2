#pragma once
// The order a shoe is dealt in. The cards go down in one fixed order and the
// selection shuffle picks from them, so a shoe depends on its picks and its
// deck count alone, never on the order the discard pile was collected in.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Card.h"
#include "RandomSource.h"
#include "ShoeSeed.h"

namespace rules {

// For each deck, for each suit Spade, Diamond, Club, Heart, numbers 1 to 13.
std::vector<Card> FreshDecks(int32_t decks);

// Selection shuffle of FreshDecks(decks): while cards remain, pick index
// picks.Below(remaining), append that card to `out` and remove it from the
// remaining cards (the others keep their order). out[0] is dealt first.
void ShoeOrder(RandomSource& picks, int32_t decks, std::vector<Card>& out);
// The same with the picks of SeededStream(seed).
void ShoeOrder(const ShoeSeed& seed, int32_t decks, std::vector<Card>& out);

// Two characters: rank A 2-9 T J Q K, then suit S H D C ("AS", "TD").
std::string CardCode(Card card);
// The card of a code in either case; nullopt for anything else.
std::optional<Card> CardFromCode(std::string_view code);

}  // namespace rules
