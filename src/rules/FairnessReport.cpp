#include "rules/FairnessReport.h"

#include <array>
#include <cassert>
#include <cmath>
#include <map>

namespace rules {

namespace {

// Cards left by Blackjack value: index 0 = ace, 9 = any ten-valued card.
using Counts = std::array<int32_t, 10>;

Counts FreshCounts(int32_t decks) {
  Counts c{};
  for (size_t v = 0; v < 9; ++v) c[v] = 4 * decks;
  c[9] = 16 * decks;
  return c;
}

int32_t Total(const Counts& c) {
  int32_t n = 0;
  for (int32_t x : c) n += x;
  return n;
}

void Remove(Counts& c, Card card) {
  int32_t& slot = c[static_cast<size_t>(card.Value() - 1)];
  if (slot > 0) --slot;  // a short history can show more of a card than a fresh shoe of its size holds
}

// Final totals of the dealer: 17..21, bust.
struct Finals {
  std::array<double, 5> Total{};  // index = total - 17
  double Bust = 0;
};

bool DealerStands(int hard, bool has_ace, bool h17) {
  const int best = (has_ace && hard + 10 <= 21) ? hard + 10 : hard;
  if (h17) return hard > 16 || best > 17;
  return best > 16;
}

void Draw(Counts& left, int32_t n, int hard, bool has_ace, double p, bool h17, Finals& out) {
  if (hard > 21) {
    out.Bust += p;
    return;
  }
  if (DealerStands(hard, has_ace, h17)) {
    const int best = (has_ace && hard + 10 <= 21) ? hard + 10 : hard;
    out.Total[static_cast<size_t>(best - 17)] += p;
    return;
  }
  for (int v = 1; v <= 10; ++v) {
    int32_t& c = left[static_cast<size_t>(v - 1)];
    if (c == 0) continue;
    const double q = p * c / n;
    --c;
    Draw(left, n - 1, hard + v, has_ace || v == 1, q, h17, out);
    ++c;
  }
}

// The dealer's finals given that it holds no blackjack; `left` holds the
// hole card and every card the dealer may draw.
Finals DealerFinalsNoBlackjack(Counts left, int up, bool h17) {
  Finals out;
  const int32_t n = Total(left);
  double no_blackjack = 0;
  for (int v = 1; v <= 10; ++v) {
    int32_t& c = left[static_cast<size_t>(v - 1)];
    if (c == 0) continue;
    if ((up == 1 && v == 10) || (up == 10 && v == 1)) continue;
    const double q = static_cast<double>(c) / n;
    no_blackjack += q;
    --c;
    Draw(left, n - 1, up + v, up == 1 || v == 1, q, h17, out);
    ++c;
  }
  if (no_blackjack > 0) {
    for (double& t : out.Total) t /= no_blackjack;
    out.Bust /= no_blackjack;
  }
  return out;
}

struct Tally {
  int64_t Trials = 0;
  int64_t Observed = 0;
  double Expected = 0;
  double Variance = 0;

  void Add(bool happened, double p) {
    Observed += happened ? 1 : 0;
    Expected += p;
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
    if (round.Dealer.size() < 2 || round.Hands.empty() || round.Hands[0].Cards.size() < 2) continue;
    ++summary.Rounds;
    auto [it, fresh] = shoes.try_emplace(round.Commitment, FreshCounts(round.Decks));
    Counts& shoe = it->second;
    if (round.Commitment.empty()) shoe = FreshCounts(round.Decks);  // no shoe to follow

    const KeptHand& main = round.Hands[0];
    const int up = round.Dealer[0].Value();

    // The player's first two cards, before any card of the round is out.
    {
      const double n = Total(shoe);
      const double p = n > 1 ? 2.0 * shoe[0] * shoe[9] / (n * (n - 1)) : 0;
      ++blackjacks.Trials;
      blackjacks.Add(Natural(main.Cards) && !main.Split, p);
    }

    // The hole card, once the player's two cards and the up card are out.
    Counts seen = shoe;
    Remove(seen, main.Cards[0]);
    Remove(seen, main.Cards[1]);
    Remove(seen, round.Dealer[0]);
    const int32_t n_hole = Total(seen);
    double q_blackjack = 0;
    if (n_hole > 0) {
      if (up == 1) q_blackjack = static_cast<double>(seen[9]) / n_hole;
      if (up == 10) q_blackjack = static_cast<double>(seen[0]) / n_hole;
    }
    const bool dealer_blackjack = Natural(round.Dealer);
    const bool player_natural = Natural(main.Cards) && !main.Split;

    if (player_natural) {
      ++wins.Trials;
      ++pushes.Trials;
      ++losses.Trials;
      wins.Add(main.Result == HandResult::Win, 1 - q_blackjack);
      pushes.Add(main.Result == HandResult::Push, q_blackjack);
      losses.Add(main.Result == HandResult::Loss, 0);
    } else if (dealer_blackjack) {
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
      const Finals finals = DealerFinalsNoBlackjack(before_dealer, up, round.DealerHitsSoft17);

      for (const KeptHand& hand : round.Hands) {
        ++wins.Trials;
        ++pushes.Trials;
        ++losses.Trials;
        const int total = BestTotal(hand.Cards);
        double p_win = 0, p_push = 0, p_loss = 1;
        if (!hand.Surrendered && total <= 21) {
          p_win = finals.Bust;
          p_push = 0;
          for (int t = 17; t <= 21; ++t) {
            const double pt = finals.Total[static_cast<size_t>(t - 17)];
            if (t < total) p_win += pt;
            if (t == total) p_push += pt;
          }
          p_loss = std::max(0.0, 1 - p_win - p_push);
        }
        wins.Add(hand.Result == HandResult::Win, p_win);
        pushes.Add(hand.Result == HandResult::Push, p_push);
        losses.Add(hand.Result == HandResult::Loss, p_loss);
      }
      if (round.DealerPlayed) {
        Tally& t = busts[static_cast<size_t>(up - 1)];
        ++t.Trials;
        t.Add(HardTotal(round.Dealer) > 21, finals.Bust);
      }
    }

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
  summary.WorstP = std::min(1.0, worst * static_cast<double>(summary.Lines.size()));
  return summary;
}

}  // namespace rules
