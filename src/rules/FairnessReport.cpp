/*
 * Replays kept rounds against the cards left in their shoes and measures how far the results stray
 * from the odds. Each round takes its chances from copies of its shoe's counts, books outcomes
 * with their probabilities in tallies, and only then removes its own cards from the shoe. Once the
 * rounds are through, MakeLine turns the tallies that have trials into report lines, and the
 * smallest P among them gives the overall verdict. The order of rounds within a shoe matters,
 * because each one's chances rest on the removals before it.
 */
#include "FairnessReport.h"

#include "DealerOdds.h"
#include "ShoeCounts.h"

#include <array>
#include <cassert>
#include <cmath>
#include <map>

namespace rules {

namespace {

using Counts = ShoeCounts;

Counts FreshCounts(int32_t decks) { return ShoeCounts::Fresh(decks); }
int32_t Total(const Counts& c) { return c.Total(); }
// A history that does not match its shoe (a damaged row) can show more of a
// card than is left; Remove then leaves the count at 0.
void Remove(Counts& c, Card card) { c.Remove(card.Value()); }

// Trials is raised by the caller and not by Add, because one trial may be booked in two steps, as
// the losses are with their dealer-blackjack share.
struct Tally {
  int64_t Trials = 0;
  int64_t Observed = 0;
  double Expected = 0;
  double Variance = 0;

  void Add(bool happened, double p) {
    Observed += happened ? 1 : 0;
    Expected += p;
    // The variance of a yes-or-no event: p = 0.3 adds 0.21, while a certain outcome (p of 0 or 1)
    // adds nothing.
    Variance += p * (1 - p);
  }
};

int HardTotal(const std::vector<Card>& cards) {
  int t = 0;
  for (Card c : cards) t += c.Value();
  return t;
}

int BestTotal(const std::vector<Card>& cards) {
  const int hard = HardTotal(cards);
  bool ace = false;
  for (Card c : cards) ace = ace || c.Value() == 1;
  return (ace && hard + 10 <= 21) ? hard + 10 : hard;
}

bool Natural(const std::vector<Card>& cards) { return cards.size() == 2 && BestTotal(cards) == 21; }

FairnessLine MakeLine(FairnessMeasure measure, int32_t up, const Tally& t) {
  FairnessLine line;
  line.Measure = measure;
  line.Up = up;
  line.Trials = t.Trials;
  line.Observed = t.Observed;
  line.Expected = t.Expected;
  line.Sd = std::sqrt(t.Variance);
  const double diff = static_cast<double>(t.Observed) - t.Expected;
  // With almost no variance a z-score would divide by zero, so the count either matches its
  // expectation (P = 1) or contradicts it (P = 0). Otherwise P is the two-sided normal tail: a
  // difference of 1.96 Sd gives about 0.05.
  if (line.Sd > 1e-12) {
    line.P = std::erfc(std::fabs(diff / line.Sd) / std::sqrt(2.0));
  } else {
    line.P = std::fabs(diff) < 1e-9 ? 1.0 : 0.0;
  }
  line.Inside = std::fabs(diff) <= 1.96 * line.Sd + 1e-9;
  return line;
}

}  // namespace

FairnessSummary BuildFairnessReport(const std::vector<KeptRound>& rounds) {
  FairnessSummary summary;
  Tally blackjacks, wins, pushes, losses;
  std::array<Tally, 10> busts{};  // by up card value - 1
  std::map<std::string, Counts> shoes;  // the cards left in each shoe so far

  for (const KeptRound& round : rounds) {
    // The code below indexes the first two cards of the main hand and of the dealer, so a round
    // without them is passed over.
    if (round.Dealer.size() < 2 || round.Hands.empty() || round.Hands[0].Cards.size() < 2) continue;
    ++summary.Rounds;
    // try_emplace keeps the counts already stored, so only the first round of a commitment starts
    // from a full shoe.
    auto [it, fresh] = shoes.try_emplace(round.Commitment, FreshCounts(round.Decks));
    Counts& shoe = it->second;
    if (round.Commitment.empty()) shoe = FreshCounts(round.Decks);  // no shoe to follow

    const KeptHand& main = round.Hands[0];
    const int up = round.Dealer[0].Value();

    // The player's first two cards, before any card of the round is out.
    {
      const double n = Total(shoe);
      // Ace then ten or ten then ace, hence the 2. With 4 aces and 16 tens in 52 cards: 2 x 4 x 16
      // / (52 x 51) = 0.048.
      const double p = n > 1 ? 2.0 * shoe.Of(1) * shoe.Of(10) / (n * (n - 1)) : 0;
      ++blackjacks.Trials;
      blackjacks.Add(Natural(main.Cards) && !main.Split, p);
    }

    // The hole card, once the player's two cards and the up card are out.
    Counts seen = shoe;
    Remove(seen, main.Cards[0]);
    Remove(seen, main.Cards[1]);
    Remove(seen, round.Dealer[0]);
    const int32_t n_hole = Total(seen);
    // Stays 0 for an up card of 2 to 9, which can't be part of a blackjack.
    double q_blackjack = 0;
    if (n_hole > 0) {
      if (up == 1) q_blackjack = static_cast<double>(seen.Of(10)) / n_hole;
      if (up == 10) q_blackjack = static_cast<double>(seen.Of(1)) / n_hole;
    }
    const bool dealer_blackjack = Natural(round.Dealer);
    const bool player_natural = Natural(main.Cards) && !main.Split;

    // A natural can only win or push, and which one depends on the hole card alone, so the
    // dealer's draws don't enter.
    if (player_natural) {
      ++wins.Trials;
      ++pushes.Trials;
      ++losses.Trials;
      wins.Add(main.Result == HandResult::Win, 1 - q_blackjack);
      pushes.Add(main.Result == HandResult::Push, q_blackjack);
      losses.Add(main.Result == HandResult::Loss, 0);
    } else if (dealer_blackjack) {
      // The loss is booked against q, its chance before the hole card was known. The last branch
      // books the same q with no loss and no trial. With q = 0.3 the differences are +0.7 here and
      // -0.3 there, which average to zero: 0.3 x 0.7 - 0.7 x 0.3.
      ++wins.Trials;
      ++pushes.Trials;
      ++losses.Trials;
      wins.Add(main.Result == HandResult::Win, 0);
      pushes.Add(main.Result == HandResult::Push, 0);
      losses.Add(main.Result == HandResult::Loss, q_blackjack);
    } else {
      // The peek found nothing: the round's share of the dealer-blackjack risk.
      losses.Add(false, q_blackjack);
      // Every player card is out before the dealer draws.
      Counts before_dealer = shoe;
      for (const KeptHand& hand : round.Hands)
        for (Card c : hand.Cards) Remove(before_dealer, c);
      Remove(before_dealer, round.Dealer[0]);
      // Play went on, so the hole card makes no blackjack, and the dealer's finals are taken given
      // that.
      const DealerTotals finals =
          DealerOdds::For(round.DealerHitsSoft17).Finals(before_dealer, up).GivenNoBlackjack();
      const double p_bust = finals.Of(DealerFinal::Bust);

      for (const KeptHand& hand : round.Hands) {
        ++wins.Trials;
        ++pushes.Trials;
        ++losses.Trials;
        const int total = BestTotal(hand.Cards);
        double p_win = 0, p_push = 0, p_loss = 1;
        // A surrendered or bust hand keeps p_loss = 1 whatever the dealer draws.
        if (!hand.Surrendered && total <= 21) {
          p_win = p_bust;
          p_push = 0;
          // A total of 19 wins against a bust, 17 or 18 and pushes against 19. A total below 17
          // wins only when the dealer busts.
          for (int t = 17; t <= 21; ++t) {
            const double pt = finals.Of(static_cast<DealerFinal>(t - 17));
            if (t < total) p_win += pt;
            if (t == total) p_push += pt;
          }
          // The floor keeps rounding from leaving a tiny negative probability.
          p_loss = std::max(0.0, 1 - p_win - p_push);
        }
        wins.Add(hand.Result == HandResult::Win, p_win);
        pushes.Add(hand.Result == HandResult::Push, p_push);
        losses.Add(hand.Result == HandResult::Loss, p_loss);
      }
      if (round.DealerPlayed) {
        Tally& t = busts[static_cast<size_t>(up - 1)];
        ++t.Trials;
        t.Add(HardTotal(round.Dealer) > 21, p_bust);
      }
    }

    // The shoe itself changes only here, after the odds of the round were taken from copies.
    for (const KeptHand& hand : round.Hands)
      for (Card c : hand.Cards) Remove(shoe, c);
    for (Card c : round.Dealer) Remove(shoe, c);
  }

  auto add = [&](FairnessMeasure m, int32_t up, const Tally& t) {
    if (t.Trials > 0) summary.Lines.push_back(MakeLine(m, up, t));
  };
  add(FairnessMeasure::PlayerBlackjack, 0, blackjacks);
  for (int up = 2; up <= 10; ++up) add(FairnessMeasure::DealerBust, up, busts[static_cast<size_t>(up - 1)]);
  add(FairnessMeasure::DealerBust, 1, busts[0]);
  add(FairnessMeasure::Win, 0, wins);
  add(FairnessMeasure::Push, 0, pushes);
  add(FairnessMeasure::Loss, 0, losses);

  double worst = 1;
  for (const FairnessLine& line : summary.Lines) worst = std::min(worst, line.P);
  // Multiplying by the number of lines allows for having looked at several: a worst P of 0.01
  // among 7 lines becomes 0.07.
  summary.WorstP = std::min(1.0, worst * static_cast<double>(summary.Lines.size()));
  return summary;
}

}  // namespace rules
