#include "Shoe.h"

#include <cassert>
#include <cstring>

#include "BitSelect.h"

namespace rules {

namespace {
constexpr Suit BuildOrder[] = {Suit::Spade, Suit::Diamond, Suit::Club, Suit::Heart};
}  // namespace

void Shoe::Build(int32_t decks, RandomSource& random) {
  assert(decks >= 1 && decks <= MaxDecks && "a shoe holds 1 to 8 decks");
  if (decks < 1) decks = 1;
  if (decks > MaxDecks) decks = MaxDecks;
  decks_ = decks;
  discard_count_ = 0;
  out_ = 0;
  ++generation_;
  std::array<Card, MaxCards> built;
  int32_t n = 0;
  for (int32_t deck = 0; deck < decks; ++deck) {
    for (Suit suit : BuildOrder) {
      for (uint8_t number = 1; number <= 13; ++number) built[static_cast<size_t>(n++)] = Card{suit, number};
    }
  }
  SelectInto(built.data(), n, random);
}

void Shoe::Wash(int32_t decks, RandomSource& random) {
  if (decks != decks_) {
    Build(decks, random);
    return;
  }
  // The cards back from the table and the rest of the shoe are laid out again
  // in the build order (less any card still on the table) before the picks, so
  // the new shoe depends on the picks alone: the order the discard pile was
  // collected in changes nothing, and a shoe can be re-dealt from its seed.
  std::array<int32_t, 4 * 14> have{};
  auto slot = [](Card c) { return static_cast<size_t>(static_cast<int>(c.CardSuit) * 14 + c.CardNumber); };
  for (int32_t i = 0; i < discard_count_; ++i) ++have[slot(discard_[static_cast<size_t>(i)])];
  for (int32_t i = top_; i < end_; ++i) ++have[slot(cards_[static_cast<size_t>(i)])];
  std::array<Card, MaxCards> pile;
  int32_t n = 0;
  for (int32_t deck = 0; deck < decks_; ++deck) {
    for (Suit suit : BuildOrder) {
      for (uint8_t number = 1; number <= 13; ++number) {
        const Card card{suit, number};
        if (have[slot(card)] == 0) continue;
        --have[slot(card)];
        pile[static_cast<size_t>(n++)] = card;
      }
    }
  }
  discard_count_ = 0;
  SelectInto(pile.data(), n, random);
}

void Shoe::SelectInto(Card* from, int32_t count, RandomSource& random) {
  // A pick is an index into what is left, in the order it was laid out, as if
  // each card picked were erased from a list. What is left is a bit set over
  // `from`, so a pick finds its card in a few word operations and moves nothing.
  random.BeginShuffle();
  constexpr int32_t Words = (MaxCards + 63) / 64;
  std::array<uint64_t, Words> left{};
  // before[w]: cards left in the words ahead of w; words past the end never match.
  std::array<int32_t, Words> before{};
  for (int32_t w = 0; w < Words; ++w) {
    const int32_t n = count - w * 64 < 0 ? 0 : count - w * 64 < 64 ? count - w * 64 : 64;
    left[static_cast<size_t>(w)] = n == 64 ? ~0ULL : (1ULL << n) - 1;
    before[static_cast<size_t>(w)] = n > 0 ? w * 64 : MaxCards + 1;
  }
  for (int32_t i = 0; i < count; ++i) {
    auto k = static_cast<int32_t>(random.Below(static_cast<uint32_t>(count - i)));
    assert(k >= 0 && k < count - i && "RandomSource::Below(n) must return a value below n");
    // Fixed-length loops without branches: the picks are random, a branch on them would miss.
    size_t w = 0;
    for (size_t j = 1; j < Words; ++j) w += static_cast<size_t>(k >= before[j]);
    const int32_t bit = SelectBit(left[w], k - before[w]);
    cards_[static_cast<size_t>(i)] = from[w * 64 + static_cast<size_t>(bit)];
    left[w] &= ~(1ULL << bit);
    for (size_t j = 1; j < Words; ++j) before[j] -= static_cast<int32_t>(j > w);
  }
  top_ = 0;
  end_ = count;
}

int32_t Shoe::StackTop(std::span<const Card> cards) {
  int32_t placed = 0;
  for (Card want : cards) {
    int32_t found = -1;
    for (int32_t i = top_ + placed; i < end_; ++i) {
      if (cards_[static_cast<size_t>(i)] == want) {
        found = i;
        break;
      }
    }
    if (found < 0) continue;
    const int32_t dest = top_ + placed;
    std::memmove(&cards_[static_cast<size_t>(dest + 1)], &cards_[static_cast<size_t>(dest)],
                 static_cast<size_t>(found - dest) * sizeof(Card));
    cards_[static_cast<size_t>(dest)] = want;
    ++placed;
  }
  return placed;
}

const char* Shoe::Inconsistency() const {
  if (decks_ == 0) return Total() == 0 ? nullptr : "cards in a shoe never built";
  if (Total() != CardsPerDeck * decks_) return "the shoe, the discard pile and the table do not hold 52 x decks cards";
  // Each card at most once per deck among the shoe and the discard pile (the
  // table's cards are the rest).
  std::array<int32_t, 4 * 14> seen{};
  auto count = [&](Card c) -> bool {
    if (c.CardNumber < 1 || c.CardNumber > 13 || static_cast<int>(c.CardSuit) > 3) return false;
    return ++seen[static_cast<size_t>(static_cast<int>(c.CardSuit) * 14 + c.CardNumber)] <= decks_;
  };
  for (Card c : Cards())
    if (!count(c)) return "a card is in the shoe more often than there are decks";
  for (Card c : Discards())
    if (!count(c)) return "a card is in the discard pile more often than there are decks";
  return nullptr;
}

}  // namespace rules
