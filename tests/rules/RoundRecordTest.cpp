// Rounds played from seeded shoes, recorded as the table keeps them, re-dealt
// from their seeds: nothing but the seed decides the cards.
#include "rules/RoundRecord.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "rules/BasicStrategy.h"
#include "rules/Shoe.h"
#include "rules/ShoeOrder.h"
#include "rules/ShoeStream.h"

namespace {

using rules::BasicStrategy;
using rules::Card;

// Plays the open hand by basic strategy until the round is settled.
void PlayOut(rules::Round& round, const rules::RuleSet& rules, int64_t balance) {
  // Declining can end the round, when the dealer has a blackjack, or open the play, so the loop
  // below tests the phase afresh.
  if (round.Phase() == rules::RoundPhase::Insurance) round.Decline();
  // The guard bounds the loop at 64 commands. A round that never settles then fails the caller's
  // check for Over instead of hanging the test.
  for (int guard = 0; round.Phase() == rules::RoundPhase::Playing && guard < 64; ++guard) {
    const rules::Hand& hand = round.Of(round.ActiveSeat());
    std::vector<int> numbers;
    for (Card c : hand.Cards()) numbers.push_back(c.CardNumber);
    // The dealer's card 0 is the up card. The two-card test is held to hands of an unsplit round,
    // and the three Can flags keep the strategy to actions the round would accept now.
    const auto action = BasicStrategy::Decide(numbers, round.Dealer().At(0).CardNumber, rules.DealerHitsSoft17,
                                              hand.IsSplit, !round.IsSplit() && hand.Count() == 2,
                                              round.CanDouble(balance), round.CanSplit(balance), round.CanSurrender());
    bool done = false;
    switch (action) {
      case BasicStrategy::Action::Hit: done = round.Hit(); break;
      case BasicStrategy::Action::Stand: done = round.Stand(); break;
      case BasicStrategy::Action::Double: done = round.Double(balance); break;
      case BasicStrategy::Action::Split: done = round.Split(balance); break;
      case BasicStrategy::Action::Surrender: done = round.Surrender(); break;
    }
    // When the round refuses the chosen action the hand stands, so the loop moves on instead of
    // asking for the same thing again.
    if (!done) round.Stand();
  }
}

// Plays 3000 rounds for each deck count and files every dealt card under the seed of its shoe.
// Each shoe is then rebuilt from the seed's text alone and must begin with exactly those cards.
TEST(RoundRecordTest, PlayedShoesAreTheirSeedsShoes) {
  for (int32_t decks : {1, 6}) {
    rules::RuleSet rules;
    rules.Decks = decks;
    rules.Surrender = true;
    rules.DealerHitsSoft17 = decks == 1;
    rules::ShoeStream stream(2026);
    rules::Shoe shoe(decks, stream);
    rules::Round round(shoe, stream);
    // The cards each shoe dealt, in order, keyed by the seed's text.
    std::map<std::string, std::vector<Card>> dealt;
    // Read once the shoe is built and before the first deal, so the first rounds have a key and
    // the first wash shows up as a change of text.
    std::string current = stream.Current().ToText();
    std::vector<rules::KeptRound> kept;
    int splits = 0, washes = 0;
    for (int i = 0; i < 3000; ++i) {
      ASSERT_EQ(round.Deal(rules, 10, 1'000'000), rules::DealResult::Dealt);
      // A new seed right after the deal means that the deal washed the shoe first. Looking here,
      // before the play, files the whole round under the seed its cards came from.
      if (stream.Current().ToText() != current) {
        current = stream.Current().ToText();
        ++washes;
      }
      PlayOut(round, rules, 1'000'000);
      ASSERT_EQ(round.Phase(), rules::RoundPhase::Over);
      splits += round.IsSplit() ? 1 : 0;
      const std::vector<Card> cards = rules::DealtOrder(round);
      kept.push_back(rules::KeepRound(round, current));
      // Rounds are appended in playing order, so the list must be an unbroken run from the shoe's
      // first card. One card left out or swapped would shift the later ones and fail the
      // comparison below.
      auto& list = dealt[current];
      list.insert(list.end(), cards.begin(), cards.end());
    }
    EXPECT_GT(washes, 3) << decks << " decks";
    // Basic strategy with doubles, splits and surrender, judged by the report.
    const rules::FairnessSummary report = rules::BuildFairnessReport(kept);
    EXPECT_EQ(report.Rounds, 3000);
    EXPECT_TRUE(report.WithinChance()) << "worst p " << report.WorstP << " with " << decks << " decks";
    EXPECT_GT(splits, 0);
    for (const auto& [seed_text, cards] : dealt) {
      std::vector<Card> shoe_order;
      rules::ShoeOrder(*rules::ShoeSeed::FromText(seed_text), decks, shoe_order);
      // Dealing stops short of the shoe's end, so the list may be shorter than the order. It may
      // not be longer, or the loop would index past the end.
      ASSERT_LE(cards.size(), shoe_order.size());
      for (size_t k = 0; k < cards.size(); ++k)
        ASSERT_EQ(cards[k], shoe_order[k]) << "card " << k << " of shoe " << seed_text << ", " << decks << " decks";
    }
  }
}

TEST(RoundRecordTest, KeptRoundReadsTheSettledHands) {
  rules::RuleSet rules;
  rules.Decks = 1;
  rules::ShoeStream stream(1);
  rules::Shoe shoe(1, stream);
  rules::Round round(shoe, stream);
  // Eight, eight against a six: split, each hand stands on its next card.
  const Card top[] = {{rules::Suit::Spade, 8}, {rules::Suit::Club, 6},  {rules::Suit::Heart, 8},
                      {rules::Suit::Club, 10}, {rules::Suit::Club, 13}, {rules::Suit::Heart, 12},
                      {rules::Suit::Diamond, 9}};
  // All seven cards must be placed, since the round uses each of them: four at the deal, one for
  // each split hand and one for the dealer.
  ASSERT_EQ(shoe.StackTop(top), 7);
  ASSERT_EQ(round.Deal(rules, 10, 1000), rules::DealResult::Dealt);
  ASSERT_TRUE(round.Split(1000));
  ASSERT_TRUE(round.Stand());  // 8 + K = 18
  ASSERT_TRUE(round.Stand());  // 8 + Q = 18
  ASSERT_EQ(round.Phase(), rules::RoundPhase::Over);
  // Dealer 6 + 10 = 16 draws the 9: bust.
  const std::vector<Card> order = rules::DealtOrder(round);
  // The order must be rebuilt across three hands: the king went to the first hand, the queen to
  // the second and the nine to the dealer, after the play.
  ASSERT_EQ(order.size(), 7u);
  for (size_t i = 0; i < order.size(); ++i) EXPECT_EQ(order[i], top[i]) << i;

  const rules::KeptRound kept = rules::KeepRound(round, "c");
  EXPECT_EQ(kept.Commitment, "c");
  EXPECT_EQ(kept.Decks, 1);
  ASSERT_EQ(kept.Hands.size(), 2u);
  EXPECT_TRUE(kept.Hands[0].Split);
  EXPECT_EQ(kept.Hands[0].Result, rules::HandResult::Win);
  EXPECT_EQ(kept.Hands[1].Result, rules::HandResult::Win);
  EXPECT_EQ(kept.Dealer.size(), 3u);
  EXPECT_TRUE(kept.DealerPlayed);
}

}  // namespace
