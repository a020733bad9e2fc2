#include "rules/FairnessReport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/ShoeOrder.h"
#include "rules/ShoeSeed.h"

namespace {

using rules::Card;
using rules::FairnessMeasure;
using rules::HandResult;
using rules::KeptHand;
using rules::KeptRound;
using rules::Suit;

Card C(int number, Suit suit = Suit::Club) { return Card{suit, static_cast<uint8_t>(number)}; }

KeptRound Round(std::string shoe, int32_t decks, std::vector<Card> player, std::vector<Card> dealer, HandResult result,
                bool dealer_played = false) {
  KeptRound r;
  r.Commitment = std::move(shoe);
  r.Decks = decks;
  r.Dealer = std::move(dealer);
  r.DealerPlayed = dealer_played;
  KeptHand h;
  h.Cards = std::move(player);
  h.Result = result;
  r.Hands.push_back(h);
  return r;
}

const rules::FairnessLine* Line(const rules::FairnessSummary& s, FairnessMeasure m, int up = 0) {
  for (const auto& line : s.Lines)
    if (line.Measure == m && line.Up == up) return &line;
  return nullptr;
}

// One round that takes every card of a one-deck shoe except `keep` (by
// value, count), so the next round of that shoe is dealt from a few cards
// whose odds can be worked out by hand.
KeptRound DrainTo(const std::string& shoe, std::vector<std::pair<int, int>> keep) {
  std::vector<Card> out;
  for (int v = 1; v <= 13; ++v) {
    int left = 4;
    for (auto [value, count] : keep)
      if (value == std::min(v, 10)) {
        const int take = std::min(left, count);
        left -= take;
        for (auto& k : keep)
          if (k.first == value) k.second -= take;
      }
    for (int i = 0; i < left; ++i) out.push_back(C(v));
  }
  std::vector<Card> dealer(out.end() - 2, out.end());
  out.resize(out.size() - 2);
  return Round(shoe, 1, out, dealer, HandResult::Loss);
}

TEST(FairnessReportTest, ExpectationsOfAKnownHistory) {
  std::vector<KeptRound> h;
  // Fresh one-deck shoe: a blackjack comes 2 * 4/52 * 16/51 of the time.
  h.push_back(Round("a", 1, {C(1), C(13)}, {C(5), C(9)}, HandResult::Win));
  // Same shoe, four cards later: 3 aces and 15 tens among 48 cards.
  // Ten and seven against an ace that hides a ten: lost to a blackjack,
  // which the 14 tens left among the 45 unseen cards make likely.
  h.push_back(Round("a", 1, {C(10), C(7)}, {C(1), C(12)}, HandResult::Loss));
  // A shoe drained to four sixes and fourteen tens: six and ten stand on 16
  // against a ten. The hole card (3 sixes, 12 tens left) is a ten 4 times in
  // 5 (dealer 20); a six makes 16, and any card then busts it.
  h.push_back(DrainTo("b", {{6, 4}, {10, 14}}));
  h.push_back(Round("b", 1, {C(6), C(10)}, {C(10), C(10)}, HandResult::Loss, true));

  const auto s = rules::BuildFairnessReport(h);
  EXPECT_EQ(s.Rounds, 4);

  const auto* bj = Line(s, FairnessMeasure::PlayerBlackjack);
  ASSERT_TRUE(bj);
  EXPECT_EQ(bj->Trials, 4);
  EXPECT_EQ(bj->Observed, 1);
  const double p1 = 2.0 * 4 * 16 / (52 * 51);
  const double p2 = 2.0 * 3 * 15 / (48 * 47);
  // The drain round is the first of shoe b (fresh); the round after it has no ace to draw.
  EXPECT_NEAR(bj->Expected, p1 + p2 + p1 + 0, 1e-12);

  const auto* loss = Line(s, FairnessMeasure::Loss);
  const auto* win = Line(s, FairnessMeasure::Win);
  const auto* push = Line(s, FairnessMeasure::Push);
  ASSERT_TRUE(loss && win && push);
  // Round 1: a win, certain (no blackjack hides under a five). Round 2: the
  // peek, 14 tens in 45. The drain round opens with two aces against a king
  // (the peek: 2 aces in 49), then busts for sure. Round 4: 0.8.
  const double q2 = 14.0 / 45, q_drain = 2.0 / 49;
  EXPECT_NEAR(win->Expected, 1 + 0 + 0 + 0.2, 1e-12);
  EXPECT_NEAR(loss->Expected, 0 + q2 + (q_drain + 1) + 0.8, 1e-12);
  EXPECT_NEAR(push->Expected, 0, 1e-12);
  EXPECT_EQ(win->Observed, 1);
  EXPECT_EQ(loss->Observed, 3);
  EXPECT_NEAR(loss->Sd * loss->Sd, q2 * (1 - q2) + q_drain * (1 - q_drain) + 0.8 * 0.2, 1e-12);

  const auto* bust10 = Line(s, FairnessMeasure::DealerBust, 10);
  ASSERT_TRUE(bust10);
  EXPECT_EQ(bust10->Trials, 1);
  EXPECT_NEAR(bust10->Expected, 0.2, 1e-12);
  EXPECT_FALSE(Line(s, FairnessMeasure::DealerBust, 5)) << "the dealer of round 1 never drew";
}

int Best(const std::vector<Card>& cards) {
  int hard = 0;
  bool ace = false;
  for (Card c : cards) {
    hard += c.Value();
    ace = ace || c.Value() == 1;
  }
  return ace && hard + 10 <= 21 ? hard + 10 : hard;
}

// Plays `shoes` six-deck shoes: the player hits below 17, the dealer stands
// on every 17. A crooked dealer never takes a card that would bust it: it
// burns that card unseen and draws the next.
std::vector<KeptRound> PlayShoes(int shoes, bool crooked) {
  std::vector<KeptRound> history;
  std::vector<Card> shoe;
  for (int k = 0; k < shoes; ++k) {
    const rules::ShoeSeed seed = rules::ShoeSeed::Derived(77, static_cast<uint64_t>(k));
    rules::ShoeOrder(seed, 6, shoe);
    size_t next = 0;
    while (shoe.size() - next > 26 * 6) {
      KeptRound r;
      r.Commitment = seed.ToText();
      r.Decks = 6;
      KeptHand hand;
      hand.Cards = {shoe[next], shoe[next + 2]};
      r.Dealer = {shoe[next + 1], shoe[next + 3]};
      next += 4;
      const bool player_bj = Best(hand.Cards) == 21, dealer_bj = Best(r.Dealer) == 21;
      if (player_bj || dealer_bj) {
        hand.Result = player_bj && dealer_bj ? HandResult::Push : player_bj ? HandResult::Win : HandResult::Loss;
      } else {
        while (Best(hand.Cards) < 17) hand.Cards.push_back(shoe[next++]);
        if (Best(hand.Cards) > 21) {
          hand.Result = HandResult::Loss;
        } else {
          r.DealerPlayed = true;
          while (Best(r.Dealer) < 17) {
            std::vector<Card> tried = r.Dealer;
            tried.push_back(shoe[next++]);
            if (crooked && Best(tried) > 21) continue;
            r.Dealer = tried;
          }
          const int p = Best(hand.Cards), d = Best(r.Dealer);
          hand.Result = d > 21 || p > d ? HandResult::Win : p == d ? HandResult::Push : HandResult::Loss;
        }
      }
      r.Hands.push_back(hand);
      history.push_back(r);
    }
  }
  return history;
}

TEST(FairnessReportTest, FairShoesPassAndACrookedDealerIsCaught) {
  const auto fair = rules::BuildFairnessReport(PlayShoes(60, false));
  EXPECT_GT(fair.Rounds, 1000);
  EXPECT_TRUE(fair.WithinChance()) << "worst p " << fair.WorstP;
  for (const auto& line : fair.Lines) {
    EXPECT_GT(line.P, 0.001) << static_cast<int>(line.Measure) << " up " << line.Up << ": " << line.Observed
                             << " against " << line.Expected;
  }

  const auto crooked = rules::BuildFairnessReport(PlayShoes(60, true));
  EXPECT_FALSE(crooked.WithinChance());
  EXPECT_LT(crooked.WorstP, 1e-6);
  const auto* bust6 = Line(crooked, FairnessMeasure::DealerBust, 6);
  ASSERT_TRUE(bust6);
  EXPECT_FALSE(bust6->Inside);
  EXPECT_EQ(bust6->Observed, 0);
}

}  // namespace
