#pragma once
// One round of Blackjack without the scene: the deal, insurance, the player's
// hands, the dealer's play and the settlement. Commands change the state at
// once and leave events in a small buffer that the caller drains; the table
// plays them as movements with its own delays. Fixed storage: a round never
// allocates, and the only virtual calls are the shuffle's picks.
#include <array>
#include <cstdint>
#include <span>

#include "Card.h"
#include "Hand.h"
#include "RandomSource.h"
#include "RuleSet.h"
#include "Shoe.h"

namespace rules {

enum class Seat : uint8_t { Main = 0, Split = 1, Dealer = 2 };

enum class RoundPhase : uint8_t {
  Idle = 0,   // no round on the table: before the first deal, or after Collect
  Insurance,  // dealt; the insurance question is open
  Playing,    // the player's hands are being played
  Over,       // settled; the cards still lie on the table
};

enum class EventKind : uint8_t {
  Washed,            // the shoe was rewashed before this deal
  CardDealt,         // Where, Dealt, Index in the hand, FaceDown for the hole card
  PairDealt,         // the main hand holds two cards of the same rank (Dealt: the first)
  SplitMade,         // the main hand's second card (Dealt) moved to the split hand
  InsuranceOffered,  // EvenMoney: the player holds a blackjack
  InsuranceSettled,  // Result: Win (paid, a dealer blackjack) or Lost; Amount: +/- the insurance stake
  HandEnded,         // Where: the hand takes no more actions
  DealerRevealed,    // the hole card is turned up
  HandSettled,       // Where, Result, Amount (net change of the balance for that hand)
  RoundSettled,      // Amount: the net of the round's hands, insurance apart
};

struct Event {
  EventKind Kind = EventKind::CardDealt;
  Seat Where = Seat::Main;
  Card Dealt{};  // the card of CardDealt, PairDealt and SplitMade
  uint8_t Index = 0;
  bool FaceDown = false;
  bool EvenMoney = false;
  Outcome Result = Outcome::None;
  int64_t Amount = 0;
};

enum class DealResult : uint8_t {
  Dealt = 0,
  InRound,       // a round is under way
  BelowMinimum,  // no stake, or less than the room's minimum
  AboveMaximum,  // more than the room's maximum
  NotCovered,    // the balance does not cover the stake
};

class Round {
 public:
  // Enough for a whole round: four cards, two hands of at most 22 cards, the
  // dealer's draws, and the rest. A caller that drains once per round is safe.
  static constexpr int32_t MaxEvents = 96;

  Round(Shoe& shoe, RandomSource& random) : shoe_(&shoe), random_(&random) {}

  // Collects the last round's cards, washes when the shoe asks for it, fixes
  // `rules` for the whole round and deals: main, dealer, main, dealer (face
  // down). `balance` is the player's balance, stakes not taken. Clears the
  // event buffer first.
  DealResult Deal(const RuleSet& rules, int64_t stake, int64_t balance);

  // The player's commands; each acts on the active hand and returns false,
  // changing nothing, when it is not open now. `balance` as for Deal, with
  // whatever has been booked since.
  bool Hit();
  bool Stand();
  bool Double(int64_t balance);
  bool Split(int64_t balance);
  bool Surrender();
  bool Insure();
  bool Decline();

  bool CanHit() const { return phase_ == RoundPhase::Playing && Active().Phase == HandPhase::Playing; }
  bool CanStand() const { return CanHit(); }
  // Two cards, and the balance at least twice the hand's stake and twice the main hand's.
  bool CanDouble(int64_t balance) const;
  // The main hand's first two cards of equal value, and the balance at least twice its stake.
  bool CanSplit(int64_t balance) const;
  // The option on, the first decision of the unsplit hand, the dealer's up card not an ace.
  bool CanSurrender() const;
  // Whether insurance is offered at a deal with this balance and stake.
  static bool InsuranceOffered(const RuleSet& rules, Card up_card, int64_t stake, int64_t balance) {
    return rules.Insurance && up_card.Value() == 1 && balance - stake >= stake / 2;
  }

  // Back to the discard pile in the table's order: main hand, dealer, split
  // hand. Cards of a shoe that has been rebuilt since the deal are dropped.
  void Collect();

  RoundPhase Phase() const { return phase_; }
  bool InRound() const { return phase_ == RoundPhase::Insurance || phase_ == RoundPhase::Playing; }
  bool IsSplit() const { return main_.IsSplit; }
  Seat ActiveSeat() const { return main_.IsDone() && main_.IsSplit ? Seat::Split : Seat::Main; }
  const Hand& Main() const { return main_; }
  const Hand& SplitHand() const { return split_; }
  const Hand& Dealer() const { return dealer_; }
  const Hand& Of(Seat seat) const { return seat == Seat::Main ? main_ : seat == Seat::Split ? split_ : dealer_; }
  const RuleSet& Rules() const { return rules_; }
  bool HoleRevealed() const { return revealed_; }
  bool InsuranceTaken() const { return insured_; }
  int64_t InsuranceAmount() const { return insurance_amount_; }

  // Stakes of the hands not yet settled: what leaving the table now forfeits.
  int64_t StakeAtRisk() const;
  // Net of every settled hand and the insurance: what is decided and owed.
  int64_t SettledAmount() const;
  // The stakes on the table: both hands, doubles included.
  int64_t StakeOnTable() const { return main_.Stake + split_.Stake; }

  std::span<const Event> Events() const { return {events_.data(), static_cast<size_t>(event_count_)}; }
  void ClearEvents() { event_count_ = 0; }
  bool EventsOverflowed() const { return overflowed_; }
  // Grows with every event, drained or not: a caller can tell that the round moved.
  uint32_t Revision() const { return revision_; }

  // nullptr when the round's state holds together; else what is wrong.
  const char* Inconsistency() const;

 private:
  Hand& Active() { return ActiveSeat() == Seat::Split ? split_ : main_; }
  const Hand& Active() const { return ActiveSeat() == Seat::Split ? split_ : main_; }
  Hand& Mutable(Seat seat) { return seat == Seat::Main ? main_ : seat == Seat::Split ? split_ : dealer_; }

  void Push(const Event& event);
  void DealTo(Seat seat, bool face_down = false);
  // A player hand just took a card: 21 stands, over 21 busts and is settled.
  void AfterCard(Seat seat);
  void EndHand(Seat seat, HandPhase phase);
  void Settle(Seat seat, Outcome result, int64_t amount);
  void CountPair();
  // Blackjacks are settled right after the deal, once insurance is answered.
  void BlackjackStep();
  // Moves play on: the split hand's second card, then the dealer and the settlement.
  void Advance();
  void DealerPlay();
  bool DealerStands() const;

  Shoe* shoe_;
  RandomSource* random_;
  RuleSet rules_{};
  Hand main_{};
  Hand split_{};
  Hand dealer_{};
  RoundPhase phase_ = RoundPhase::Idle;
  bool revealed_ = false;
  bool insured_ = false;
  bool collected_ = true;
  int64_t insurance_amount_ = 0;
  uint32_t generation_ = 0;
  std::array<Event, MaxEvents> events_{};
  int32_t event_count_ = 0;
  uint32_t revision_ = 0;
  bool overflowed_ = false;
};

}  // namespace rules
