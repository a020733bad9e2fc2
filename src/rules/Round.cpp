/*
 * Runs one round as a state machine. Deal opens it and leaves it at the insurance question, at the
 * first play, or already over after a blackjack. A play changes the active hand and then calls
 * Advance, which starts the split hand or lets the dealer finish; DealerPlay settles what is still
 * open and closes the round. Events are pushed along the way, so the order of calls is the order
 * their reader sees. The cards stay on the table until Collect.
 */
#include "Round.h"

#include <cassert>

#include "HandValue.h"
#include "Settlement.h"

namespace rules {

DealResult Round::Deal(const RuleSet& rules, int64_t stake, int64_t balance) {
  if (InRound()) return DealResult::InRound;
  if (stake <= 0 || stake < rules.MinBet) return DealResult::BelowMinimum;
  if (rules.MaxBet > 0 && stake > rules.MaxBet) return DealResult::AboveMaximum;
  if (balance < stake) return DealResult::NotCovered;

  // The old cards go back to the shoe before the wash test, so a wash finds none of them still on
  // the table.
  Collect();
  ClearEvents();
  overflowed_ = false;
  rules_ = rules;
  if (shoe_->NeedsWash(rules_.Decks)) {
    shoe_->Wash(rules_.Decks, *random_);
    Push({.Kind = EventKind::Washed});
  }
  // Read after the wash: Collect compares it to tell whether the cards still belong to this shoe.
  generation_ = shoe_->Generation();
  collected_ = false;
  revealed_ = false;
  insured_ = false;
  insurance_amount_ = 0;
  main_.Stake = stake;
  main_.Phase = HandPhase::Playing;
  dealer_.Phase = HandPhase::Playing;
  phase_ = RoundPhase::Playing;

  DealTo(Seat::Main);
  DealTo(Seat::Dealer);
  DealTo(Seat::Main);
  DealTo(Seat::Dealer, true);
  if (main_.Total() == 21) EndHand(Seat::Main, HandPhase::Blackjack);
  // The hole card counts from the moment it lands: a dealer blackjack is known now.
  if (dealer_.Total() == 21) dealer_.Phase = HandPhase::Blackjack;
  CountPair();

  if (InsuranceOffered(rules_, dealer_.At(0), stake, balance)) {
    phase_ = RoundPhase::Insurance;
    Push({.Kind = EventKind::InsuranceOffered, .EvenMoney = main_.IsBlackjack()});
    return DealResult::Dealt;
  }
  BlackjackStep();
  return DealResult::Dealt;
}

bool Round::Hit() {
  if (!CanHit()) return false;
  const Seat seat = ActiveSeat();
  DealTo(seat);
  AfterCard(seat);
  Advance();
  return true;
}

bool Round::Stand() {
  if (!CanStand()) return false;
  EndHand(ActiveSeat(), HandPhase::Stood);
  Advance();
  return true;
}

bool Round::CanDouble(int64_t balance) const {
  if (!CanHit()) return false;
  const Hand& hand = Active();
  return hand.Count() == 2 && balance >= 2 * hand.Stake && balance >= 2 * main_.Stake;
}

bool Round::Double(int64_t balance) {
  if (!CanDouble(balance)) return false;
  const Seat seat = ActiveSeat();
  Hand& hand = Mutable(seat);
  // Doubled before the card is dealt, because a bust settles inside AfterCard: a stake of 100 then
  // loses 200.
  hand.Stake *= 2;
  hand.Doubled = true;
  DealTo(seat);
  AfterCard(seat);
  // AfterCard has already ended a bust or a 21; any other total stands here, since a double takes
  // one card only.
  if (!hand.IsDone()) EndHand(seat, HandPhase::Stood);
  Advance();
  return true;
}

bool Round::CanSplit(int64_t balance) const {
  return CanHit() && ActiveSeat() == Seat::Main && !main_.IsSplit && main_.IsPair() && balance >= 2 * main_.Stake;
}

bool Round::Split(int64_t balance) {
  if (!CanSplit(balance)) return false;
  split_.Clear();
  split_.Stake = main_.Stake;
  split_.IsSplit = true;
  main_.IsSplit = true;
  const Card moved = main_.RemoveLast();
  split_.Add(moved);
  split_.Phase = HandPhase::Waiting;
  Push({.Kind = EventKind::SplitMade, .Where = Seat::Split, .Dealt = moved});
  // The main hand takes its second card first; split aces take one card each.
  DealTo(Seat::Main);
  CountPair();
  // Split aces stand whatever card came, and a 21 here is Stood, not Blackjack, so it is not paid
  // as one.
  if (main_.At(0).Value() == 1) {
    EndHand(Seat::Main, HandPhase::Stood);
  } else {
    AfterCard(Seat::Main);
  }
  Advance();
  return true;
}

bool Round::CanSurrender() const {
  return rules_.Surrender && CanHit() && ActiveSeat() == Seat::Main && !main_.IsSplit && main_.Count() == 2 &&
         dealer_.At(0).Value() != 1;
}

bool Round::Surrender() {
  if (!CanSurrender()) return false;
  EndHand(Seat::Main, HandPhase::Surrendered);
  Settle(Seat::Main, Outcome::Surrender, -Settlement::SurrenderLost(main_.Stake));
  Advance();
  return true;
}

// Settles the side bet at once, since the dealer's blackjack is known from the deal. The amount is
// kept apart from the hand's own, and SettledAmount adds them up.
bool Round::Insure() {
  if (phase_ != RoundPhase::Insurance) return false;
  insured_ = true;
  const int64_t stake = Settlement::InsuranceStake(main_.Stake);
  insurance_amount_ = dealer_.IsBlackjack() ? stake : -stake;
  // The outcome is said apart from the amount: an insurance of 0 chips has no sign.
  Push({.Kind = EventKind::InsuranceSettled,
        .Result = dealer_.IsBlackjack() ? Outcome::Win : Outcome::Lost,
        .Amount = insurance_amount_});
  // Must come before BlackjackStep, which may close the round: set afterwards, it would reopen a
  // round that is Over.
  phase_ = RoundPhase::Playing;
  BlackjackStep();
  return true;
}

bool Round::Decline() {
  if (phase_ != RoundPhase::Insurance) return false;
  phase_ = RoundPhase::Playing;
  BlackjackStep();
  return true;
}

void Round::Collect() {
  if (collected_) return;
  // Cards of a shoe rebuilt since the deal are not this shoe's to take back.
  if (shoe_->Generation() == generation_) {
    for (Card c : main_.Cards()) shoe_->Discard(c);
    for (Card c : dealer_.Cards()) shoe_->Discard(c);
    for (Card c : split_.Cards()) shoe_->Discard(c);
  }
  main_.Clear();
  split_.Clear();
  dealer_.Clear();
  phase_ = RoundPhase::Idle;
  revealed_ = false;
  insured_ = false;
  insurance_amount_ = 0;
  collected_ = true;
}

// The split hand counts only once a split was made, and a settled hand drops out: two hands of 100
// with the first bust leave 100 at risk. The insurance bet is not included.
int64_t Round::StakeAtRisk() const {
  if (!InRound()) return 0;
  int64_t at_risk = main_.IsSettled() ? 0 : main_.Stake;
  if (main_.IsSplit && !split_.IsSettled()) at_risk += split_.Stake;
  return at_risk;
}

int64_t Round::SettledAmount() const {
  int64_t amount = insurance_amount_;
  if (main_.IsSettled()) amount += main_.Amount;
  if (main_.IsSplit && split_.IsSettled()) amount += split_.Amount;
  return amount;
}

// The revision moves even when the buffer is full; the new event is then dropped, the earlier ones
// kept, and the flag set for Inconsistency to report.
void Round::Push(const Event& event) {
  ++revision_;
  if (event_count_ >= MaxEvents) {
    overflowed_ = true;
    return;
  }
  events_[static_cast<size_t>(event_count_++)] = event;
}

void Round::DealTo(Seat seat, bool face_down) {
  if (shoe_->Empty()) {
    // Only a round of extraordinary length gets here (the deal test leaves
    // more than half a shoe): the discard pile is shuffled back in.
    shoe_->Wash(shoe_->Decks(), *random_);
    Push({.Kind = EventKind::Washed});
    if (shoe_->Empty()) return;
  }
  Hand& hand = Mutable(seat);
  const Card card = shoe_->Draw();
  hand.Add(card);
  Push({.Kind = EventKind::CardDealt,
        .Where = seat,
        .Dealt = card,
        .Index = static_cast<uint8_t>(hand.Count() - 1),
        .FaceDown = face_down});
}

// A bust is settled at once and loses whatever the dealer later gets; a 21 only stands and waits
// for the dealer. The bust test uses the hard total, so ace, 6, 10 is 17 and plays on.
void Round::AfterCard(Seat seat) {
  Hand& hand = Mutable(seat);
  if (hand.IsBust()) {
    EndHand(seat, HandPhase::Bust);
    Settle(seat, Outcome::Bust, -hand.Stake);
  } else if (hand.Total() == 21) {
    EndHand(seat, HandPhase::Stood);  // every 21 stands at once
  }
}

void Round::EndHand(Seat seat, HandPhase phase) {
  Mutable(seat).Phase = phase;
  Push({.Kind = EventKind::HandEnded, .Where = seat});
}

// The amount is signed as the balance moves. A result other than None marks the hand settled, and
// DealerPlay then leaves it alone.
void Round::Settle(Seat seat, Outcome result, int64_t amount) {
  Hand& hand = Mutable(seat);
  hand.Result = result;
  hand.Amount = amount;
  Push({.Kind = EventKind::HandSettled, .Where = seat, .Result = result, .Amount = amount});
}

// Compares card numbers, not values as IsPair does: a queen and a king can be split but push no
// PairDealt.
void Round::CountPair() {
  if (main_.Count() == 2 && main_.At(0).CardNumber == main_.At(1).CardNumber)
    Push({.Kind = EventKind::PairDealt, .Where = Seat::Main, .Dealt = main_.At(0)});
}

// Closes the round when either side has a blackjack; with neither it does nothing and the main
// hand plays. DealerPlay is called even though the hand is settled, to turn the hole card and end
// the round.
void Round::BlackjackStep() {
  if (dealer_.IsBlackjack()) {
    // The main hand is stood and judged at once: a blackjack pushes, anything else loses.
    if (main_.IsBlackjack()) {
      Settle(Seat::Main, Outcome::Push, 0);
    } else {
      EndHand(Seat::Main, HandPhase::Stood);
      Settle(Seat::Main, Outcome::Lost, -main_.Stake);
    }
    DealerPlay();
  } else if (main_.IsBlackjack()) {
    Settle(Seat::Main, Outcome::Win, Settlement::BlackjackWin(main_.Stake));
    DealerPlay();
  }
}

// Does nothing while the main hand still plays. Split aces run straight through: each hand stands
// on its one new card, and the dealer plays within the same Split call.
void Round::Advance() {
  if (phase_ != RoundPhase::Playing || !main_.IsDone()) return;
  if (main_.IsSplit && split_.Phase == HandPhase::Waiting) {
    // Set before the card, so that the Stood or Bust it may bring is not overwritten.
    split_.Phase = HandPhase::Playing;
    DealTo(Seat::Split);
    if (split_.At(0).Value() == 1) {
      EndHand(Seat::Split, HandPhase::Stood);
    } else {
      AfterCard(Seat::Split);
    }
  }
  if (main_.IsSplit && !split_.IsDone()) return;
  DealerPlay();
}

// Hard and best total together tell soft from hard: ace and 6 pass 7 and 17, ten and 7 pass 17 and
// 17.
bool Round::DealerStands() const {
  return dealer_.IsBust() || HandValue::DealerStands(dealer_.Hard(), dealer_.Total(), rules_.DealerHitsSoft17);
}

void Round::DealerPlay() {
  revealed_ = true;
  Push({.Kind = EventKind::DealerRevealed, .Where = Seat::Dealer});
  // The dealer draws only while some player hand still waits for its result.
  const bool any_open = !main_.IsSettled() || (main_.IsSplit && !split_.IsSettled());
  // A dealer blackjack is no longer Playing and skips the loop. With no open hand the dealer
  // stands on the two cards held, even on 12.
  while (dealer_.Phase == HandPhase::Playing) {
    if (DealerStands() || !any_open) {
      dealer_.Phase = dealer_.IsBust() ? HandPhase::Bust : HandPhase::Stood;
      break;
    }
    DealTo(Seat::Dealer);
  }

  Settlement::Hand dealer{dealer_.Total(), dealer_.Count(), dealer_.IsBlackjack()};
  auto judge = [&](Seat seat) {
    const Hand& hand = Of(seat);
    if (hand.IsSettled()) return;
    const Outcome result = Settlement::Judge({hand.Total(), hand.Count(), hand.IsBlackjack()}, dealer);
    int64_t amount = 0;
    if (result == Outcome::Win) amount = hand.IsBlackjack() ? Settlement::BlackjackWin(hand.Stake) : hand.Stake;
    if (result == Outcome::Lost || result == Outcome::Bust) amount = -hand.Stake;
    Settle(seat, result, amount);
  };
  // The split hand is judged first, as the table shows it.
  if (main_.IsSplit) judge(Seat::Split);
  judge(Seat::Main);
  phase_ = RoundPhase::Over;
  // The sum of the hands only: insurance was reported by its own event.
  Push({.Kind = EventKind::RoundSettled, .Amount = main_.Amount + (main_.IsSplit ? split_.Amount : 0)});
}

// Changes nothing; returns the text of the first check that fails, or nullptr when all hold.
const char* Round::Inconsistency() const {
  if (const char* shoe = shoe_->Inconsistency()) return shoe;
  if (overflowed_) return "the event buffer overflowed: drain it at least once per round";
  int32_t on_table = 0;
  for (const Hand* hand : {&main_, &split_, &dealer_}) {
    int32_t hard = 0;
    bool ace = false;
    for (Card c : hand->Cards()) {
      hard += c.Value();
      ace = ace || c.Value() == 1;
    }
    if (hard != hand->Hard() || ace != hand->HasAce()) return "a hand's running totals differ from its cards";
    if (hand->IsSettled() && !hand->IsDone()) return "a hand has a result but still plays";
    // A double needs two cards and deals one, so three is the only count.
    if (hand->Doubled && hand->Count() != 3) return "a doubled hand holds other than three cards";
    on_table += hand->Count();
  }
  if (!collected_ && shoe_->Generation() == generation_ && on_table != shoe_->OutCount())
    return "the cards on the table are not the cards drawn from the shoe";
  if (main_.IsSplit != split_.IsSplit) return "only one hand of a split pair is marked split";
  switch (phase_) {
    case RoundPhase::Idle:
      if (main_.Count() + split_.Count() + dealer_.Count() != 0) return "cards on a table with no round";
      break;
    case RoundPhase::Insurance:
      if (main_.Count() != 2 || dealer_.At(0).Value() != 1) return "insurance offered without an ace up";
      break;
    case RoundPhase::Playing:
      if (main_.Stake <= 0) return "a round dealt without a stake";
      // Advance runs after each play and moves on from a finished hand, so none may be left active
      // here.
      if (Active().IsDone()) return "the active hand is over but the round waits for it";
      break;
    case RoundPhase::Over:
      if (!main_.IsSettled() || (main_.IsSplit && !split_.IsSettled())) return "a round over with a hand unsettled";
      if (!revealed_) return "a round over with the hole card down";
      break;
  }
  for (const Hand* hand : {&main_, &split_}) {
    if (!hand->IsSettled()) continue;
    switch (hand->Result) {
      case Outcome::Lost:
      case Outcome::Bust:
        if (hand->Amount != -hand->Stake) return "a lost hand books other than its stake";
        break;
      case Outcome::Surrender:
        // Whole chips, rounded down: a stake of 25 loses 12.
        if (hand->Amount != -(hand->Stake / 2)) return "a surrender books other than half the stake";
        break;
      case Outcome::Push:
        if (hand->Amount != 0) return "a push books an amount";
        break;
      case Outcome::Win:
        if (hand->Amount < hand->Stake) return "a win pays less than the stake";
        break;
      case Outcome::None: break;
    }
  }
  return nullptr;
}

}  // namespace rules
