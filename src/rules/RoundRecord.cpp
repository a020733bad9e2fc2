/*
 * Turns a finished round into plain data by reading its hands, changing nothing in it. One
 * function rebuilds the order in which the cards left the shoe; the other copies hands, flags and
 * results into a record that outlives the round.
 */
#include "RoundRecord.h"

namespace rules {

namespace {
void AppendFrom(std::vector<Card>& out, const Hand& hand, int32_t from) {
  for (int32_t i = from; i < hand.Count(); ++i) out.push_back(hand.At(i));
}
}  // namespace

std::vector<Card> DealtOrder(const Round& round) {
  std::vector<Card> out;
  const Hand& main = round.Main();
  const Hand& split = round.SplitHand();
  const Hand& dealer = round.Dealer();
  // Without two cards in both hands the fixed reads below would run past them, so the list stays
  // empty.
  if (main.Count() < 2 || dealer.Count() < 2) return out;
  out.push_back(main.At(0));
  out.push_back(dealer.At(0));
  if (round.IsSplit() && split.Count() >= 1) {
    // Main 8 5, split 8 K, dealer 6 10 gives 8 6 8 10 5 K.
    out.push_back(split.At(0));
    out.push_back(dealer.At(1));
    AppendFrom(out, main, 1);
    AppendFrom(out, split, 1);
  } else {
    out.push_back(main.At(1));
    out.push_back(dealer.At(1));
    AppendFrom(out, main, 2);
  }
  AppendFrom(out, dealer, 2);
  return out;
}

KeptRound KeepRound(const Round& round, std::string commitment) {
  KeptRound kept;
  kept.Commitment = std::move(commitment);
  kept.Decks = round.Rules().Decks;
  kept.DealerHitsSoft17 = round.Rules().DealerHitsSoft17;
  const Hand& dealer = round.Dealer();
  kept.Dealer.assign(dealer.Cards().begin(), dealer.Cards().end());
  bool some_hand_stood = false;
  auto keep = [&](const Hand& hand) {
    KeptHand h;
    h.Cards.assign(hand.Cards().begin(), hand.Cards().end());
    h.Split = hand.IsSplit;
    h.Doubled = hand.Doubled;
    h.Surrendered = hand.Phase == HandPhase::Surrendered;
    switch (hand.Result) {
      case Outcome::Win: h.Result = HandResult::Win; break;
      case Outcome::Push: h.Result = HandResult::Push; break;
      // Everything but a win or push lands here, even Outcome::None, so the round must be settled
      // first.
      default: h.Result = HandResult::Loss; break;
    }
    // Busted or surrendered hands don't count.
    some_hand_stood = some_hand_stood || hand.Phase == HandPhase::Stood;
    kept.Hands.push_back(std::move(h));
  };
  keep(round.Main());
  if (round.IsSplit()) keep(round.SplitHand());
  // The dealer draws out its hand only when it holds no blackjack and some
  // hand of the player still stands waiting for it.
  kept.DealerPlayed = !dealer.IsBlackjack() && some_hand_stood && round.HoleRevealed();
  return kept;
}

}  // namespace rules
