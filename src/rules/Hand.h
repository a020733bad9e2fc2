#pragma once
// One hand of a round: its cards, its totals kept as the cards arrive, its
// stake and where it stands. The dealer's hand is a Hand with no stake.
#include <array>
#include <cstdint>
#include <span>

#include "Card.h"

namespace rules {

// Where a hand stands in its round; one value in place of a row of flags.
enum class HandPhase : uint8_t {
  Empty = 0,    // no card yet (the split hand before a split)
  Waiting,      // a split hand that owes its second card
  Playing,      // takes actions
  Stood,        // takes no more cards: Stand, 21, a double's card, a split ace, the dealer's rule
  Bust,         // over 21
  Blackjack,    // a natural: 21 with the first two cards of a hand that is not one of a split pair
  Surrendered,  // gave up half the stake
};

// The outcome against the dealer, once the hand is judged.
enum class Outcome : uint8_t { None = 0, Win, Push, Lost, Bust, Surrender };

class Hand {
 public:
  // 21 aces and one more card: the most a hand can ever hold.
  static constexpr int32_t MaxCards = 22;

  // Empties the hand; the card slots are left as they are (only Count() of them count).
  void Clear() {
    count_ = 0;
    hard_ = 0;
    has_ace_ = false;
    Phase = HandPhase::Empty;
    Result = Outcome::None;
    Doubled = false;
    IsSplit = false;
    Stake = 0;
    Amount = 0;
  }
  // Adds a card and keeps the totals; the phase is the round's business.
  void Add(Card card) {
    if (count_ < MaxCards) cards_[static_cast<size_t>(count_++)] = card;
    const int32_t v = card.Value();
    hard_ += v;
    has_ace_ = has_ace_ || v == 1;
  }
  // Takes the last card off (the second card of a pair that is split).
  Card RemoveLast() {
    const Card card = cards_[static_cast<size_t>(--count_)];
    hard_ -= card.Value();
    has_ace_ = false;
    for (int32_t i = 0; i < count_; ++i) has_ace_ = has_ace_ || cards_[static_cast<size_t>(i)].Value() == 1;
    return card;
  }

  std::span<const Card> Cards() const { return {cards_.data(), static_cast<size_t>(count_)}; }
  Card At(int32_t index) const { return cards_[static_cast<size_t>(index)]; }
  int32_t Count() const { return count_; }
  int32_t Hard() const { return hard_; }                 // every ace 1
  bool HasAce() const { return has_ace_; }
  // One ace counts 11 when that stays at 21 or less; at most one ever does.
  bool IsSoft() const { return has_ace_ && hard_ + 10 <= 21; }
  int32_t Total() const { return IsSoft() ? hard_ + 10 : hard_; }  // the best total
  bool IsBust() const { return hard_ > 21; }
  bool IsBlackjack() const { return Phase == HandPhase::Blackjack; }
  bool IsSurrendered() const { return Phase == HandPhase::Surrendered; }
  bool IsPair() const { return count_ == 2 && cards_[0].Value() == cards_[1].Value(); }
  // Takes no more actions.
  bool IsDone() const { return Phase != HandPhase::Playing && Phase != HandPhase::Waiting && Phase != HandPhase::Empty; }
  bool IsSettled() const { return Result != Outcome::None; }

  HandPhase Phase = HandPhase::Empty;
  Outcome Result = Outcome::None;
  bool Doubled = false;   // the stake was doubled: Stake holds the doubled amount
  bool IsSplit = false;   // one of a split pair
  int64_t Stake = 0;      // chips on the hand
  int64_t Amount = 0;     // net change of the balance once settled: + win, - loss, 0 push

 private:
  std::array<Card, MaxCards> cards_{};
  int32_t count_ = 0;
  int32_t hard_ = 0;
  bool has_ace_ = false;
};

}  // namespace rules
