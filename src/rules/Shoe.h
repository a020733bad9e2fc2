#pragma once
// The shoe: 1 to 8 decks of 52, dealt from the top, and the discard pile the
// table's cards go back to between rounds. Fixed storage: no allocation.
#include <array>
#include <cassert>
#include <cstdint>
#include <span>

#include "Card.h"
#include "RandomSource.h"

namespace rules {

class Shoe {
 public:
  static constexpr int32_t MaxDecks = 8;
  static constexpr int32_t CardsPerDeck = 52;
  static constexpr int32_t MaxCards = MaxDecks * CardsPerDeck;
  // A deal from the shoe needs more than this many cards per deck left.
  static constexpr int32_t HalfShoePerDeck = 26;

  Shoe() = default;
  // A new shoe of `decks` decks, built and shuffled at once.
  Shoe(int32_t decks, RandomSource& random) { Build(decks, random); }

  // Destroys whatever the shoe, the discard pile and the table held, builds
  // `decks` decks (Spade, Diamond, Club, Heart; 1 to 13 each) and shuffles them
  // with one pick per card. Cards still on the table from before are forgotten:
  // the generation changes, and a round dealt from the old shoe returns nothing.
  void Build(int32_t decks, RandomSource& random);

  // The rewash of a deal: with the same deck count, the cards left in the shoe
  // and the discard pile are laid out again in the build order and shuffled
  // together (with nothing on the table, exactly a new shoe); with another
  // count, a new shoe is built. Cards on the table stay out.
  void Wash(int32_t decks, RandomSource& random);
  // A deal must wash first: another deck count is asked for, or half the shoe is used.
  bool NeedsWash(int32_t decks) const { return decks != decks_ || Count() <= HalfShoePerDeck * decks_; }

  // Removes and returns the top card. The deal test keeps more than half a shoe
  // at every deal, so this never runs dry in play; an empty shoe asserts.
  Card Draw() {
    assert(top_ < end_ && "the shoe is empty: the deal test should have washed first");
    if (top_ == end_) return Card{};
    ++out_;
    return cards_[static_cast<size_t>(top_++)];
  }
  bool Empty() const { return top_ == end_; }
  // A card back from the table, on top of the discard pile.
  void Discard(Card card) {
    assert(out_ > 0 && discard_count_ < MaxCards && "only a card drawn from this shoe can be discarded");
    if (out_ == 0 || discard_count_ >= MaxCards) return;
    --out_;
    discard_[static_cast<size_t>(discard_count_++)] = card;
  }

  int32_t Decks() const { return decks_; }
  int32_t Count() const { return end_ - top_; }               // cards in the shoe
  int32_t DiscardCount() const { return discard_count_; }     // cards in the discard pile
  int32_t OutCount() const { return out_; }                   // cards drawn and not yet discarded
  int32_t Total() const { return Count() + DiscardCount() + OutCount(); }  // always 52 x decks
  uint32_t Generation() const { return generation_; }         // changes with every Build
  // Index 0 is the top, the next card dealt.
  Card At(int32_t index) const { return cards_[static_cast<size_t>(top_ + index)]; }
  std::span<const Card> Cards() const { return {cards_.data() + top_, static_cast<size_t>(Count())}; }
  std::span<const Card> Discards() const { return {discard_.data(), static_cast<size_t>(discard_count_)}; }

  // Tests and scripted deals: moves each listed card, found from the top down,
  // to the top in the order given. A card not left in the shoe is skipped.
  // Returns how many were placed.
  int32_t StackTop(std::span<const Card> cards);

  // nullptr when the counts hold: 52 x decks cards, each once per deck.
  const char* Inconsistency() const;

 private:
  // Picks `count` cards of `from` one by one (an index below what is left,
  // order of the rest kept) and lays them into the shoe in the order picked.
  void SelectInto(Card* from, int32_t count, RandomSource& random);

  std::array<Card, MaxCards> cards_{};
  std::array<Card, MaxCards> discard_{};
  int32_t decks_ = 0;
  int32_t top_ = 0;
  int32_t end_ = 0;
  int32_t discard_count_ = 0;
  int32_t out_ = 0;
  uint32_t generation_ = 0;
};

}  // namespace rules
