// Rounds over the twenty rule sets (1, 2, 4, 6, 8 decks; dealer soft 17
// stands or hits; surrender off or on) through the rules alone, played half
// by the basic strategy and half by random legal commands, insurance taken
// at random. Every round: each card of the shoe exactly once in the shoe, the
// discards or on the table; the round's books add up; the balance follows
// them. BJ_SOAK_ROUNDS sets the rounds per rule set (default 2,500; 50,000
// gives the million of the long run).
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <vector>

#include "rules/BasicStrategy.h"
#include "rules/RandomSource.h"
#include "rules/Round.h"
#include "rules/RuleSet.h"
#include "rules/Shoe.h"

namespace {

using namespace rules;

// Wraps one mt19937 that is also handed out bare, so the shoe's picks, the stakes and the random
// commands share a single sequence. One seed then fixes a whole run, and an extra draw at one
// point shifts what comes after it.
class Mt : public RandomSource {
 public:
  explicit Mt(uint32_t seed) : engine_(seed) {}
  // n must be at least 1: at 0 the unsigned n - 1 wraps to 4294967295 and the result is no longer
  // below n.
  uint32_t Below(uint32_t n) override { return std::uniform_int_distribution<uint32_t>(0, n - 1)(engine_); }
  std::mt19937& Engine() { return engine_; }

 private:
  std::mt19937 engine_;
};

int64_t RoundsPerRuleSet() {
  const char* text = std::getenv("BJ_SOAK_ROUNDS");
  // atoll gives 0 for text without a leading number, so such a setting, like zero or a negative
  // one, plays one round per rule set.
  return text ? std::max(1LL, std::atoll(text)) : 2500;
}

// Each of the 52 cards exactly `decks` times over the shoe, the discards and the table.
bool CardsConserved(const Shoe& shoe, const Round& round, int32_t decks) {
  std::array<int32_t, 52> seen{};
  auto count = [&](Card c) {
    // Card numbers run from 1 to 13, hence the - 1: suit value 1 with number 1 lands on 13, suit
    // value 3 with number 13 on 51.
    const int index = static_cast<int>(c.CardSuit) * 13 + c.CardNumber - 1;
    if (index < 0 || index >= 52) return false;
    ++seen[static_cast<size_t>(index)];
    return true;
  };
  for (Card c : shoe.Cards()) if (!count(c)) return false;
  for (Card c : shoe.Discards()) if (!count(c)) return false;
  int32_t on_table = 0;
  if (round.Phase() != RoundPhase::Idle) {
    for (Seat seat : {Seat::Main, Seat::Split, Seat::Dealer}) {
      for (Card c : round.Of(seat).Cards()) if (!count(c)) return false;
      on_table += round.Of(seat).Count();
    }
  }
  // The shoe's own tally of cards drawn and not yet discarded must agree with what the hands hold.
  if (on_table != shoe.OutCount()) return false;
  for (int32_t n : seen) if (n != decks) return false;
  return true;
}

// What a settled hand may book, from its stake.
bool AmountFits(const Hand& h) {
  // A blackjack is only held to at least its stake here. For an odd stake a surrender may round
  // either way, so 25 accepts -12 and -13. None fits only a hand without a stake, such as the
  // split seat in a round that was not split.
  switch (h.Result) {
    case Outcome::Win:
      return h.IsBlackjack() ? h.Amount >= h.Stake : h.Amount == h.Stake;
    case Outcome::Push: return h.Amount == 0;
    case Outcome::Lost:
    case Outcome::Bust: return h.Amount == -h.Stake;
    case Outcome::Surrender: return h.Amount == -(h.Stake / 2) || h.Amount == -((h.Stake + 1) / 2);
    case Outcome::None: return h.Stake == 0;
  }
  return false;
}

// Plays a dealt round to its end. The balance is a copy that stays fixed meanwhile and only serves
// the checks on doubling and splitting; the caller books the result afterwards.
void PlayOne(Round& round, const RuleSet& rules, int64_t balance, std::mt19937& random, bool by_strategy) {
  if (round.Phase() == RoundPhase::Insurance) {
    if (random() % 2) round.Insure();
    else round.Decline();
  }
  const int32_t up = round.Dealer().At(0).Value();
  // A random command may be refused and leave the round as it was, so the loop could otherwise
  // spin. If 64 passes are not enough, the caller's check for the Over phase fails.
  for (int guard = 0; round.InRound() && guard < 64; ++guard) {
    // Fetched anew on each pass, because a split or a finished hand can move play to another seat.
    const Hand& hand = round.Of(round.ActiveSeat());
    if (by_strategy) {
      // The last field is the value of the paired card, or 0 when the hand is no pair.
      BasicStrategy::Shape shape{hand.Hard(), hand.HasAce(), hand.Count(), hand.IsPair() ? hand.At(0).Value() : 0};
      const bool first_unsplit = !round.IsSplit() && hand.Count() == 2;
      switch (BasicStrategy::DecideShape(shape, up, rules.DealerHitsSoft17, hand.IsSplit, first_unsplit,
                                         round.CanDouble(balance), round.CanSplit(balance), round.CanSurrender())) {
        case BasicStrategy::Action::Hit: round.Hit(); break;
        case BasicStrategy::Action::Stand: round.Stand(); break;
        case BasicStrategy::Action::Double: round.Double(balance); break;
        case BasicStrategy::Action::Split: round.Split(balance); break;
        case BasicStrategy::Action::Surrender: round.Surrender(); break;
      }
      continue;
    }
    // Any command, legal or not: an illegal one must change nothing.
    switch (random() % 6) {
      case 0: round.Hit(); break;
      case 1: round.Stand(); break;
      case 2: round.Double(balance); break;
      case 3: round.Split(balance); break;
      case 4: round.Surrender(); break;
      // The insurance question was answered before the loop, so this command always comes too
      // late.
      default: round.Insure(); break;
    }
  }
}

TEST(RulesSoakTest, EveryRoundConservesTheCardsAndBalancesItsBooks) {
  const int64_t rounds = RoundsPerRuleSet();
  int64_t played = 0;
  for (int32_t decks : {1, 2, 4, 6, 8}) {
    for (bool h17 : {false, true}) {
      for (bool surrender : {false, true}) {
        RuleSet rules;
        rules.Decks = decks;
        rules.DealerHitsSoft17 = h17;
        rules.Surrender = surrender;
        rules.Insurance = true;
        rules.MinBet = 10;
        rules.MaxBet = 5000;
        SCOPED_TRACE(testing::Message() << decks << " decks, h17 " << h17 << ", surrender " << surrender);
        // Gives each rule set its own seed, from 5 (one deck, both options off) to 36 (eight
        // decks, both on).
        Mt random(static_cast<uint32_t>(decks * 4 + h17 * 2 + surrender + 1));
        Shoe shoe(decks, random);
        Round round(shoe, random);
        // Large enough not to run out: a 500 stake split, doubled on both hands and insured risks
        // 2,250, which over 50,000 rounds comes to 112,500,000.
        int64_t balance = 1'000'000'000;
        for (int64_t i = 0; i < rounds; ++i) {
          // Stakes run from 10 to 500 in tens, within the bet limits, so half a stake is a whole
          // number of chips.
          const int64_t stake = 10 * (1 + static_cast<int64_t>(random.Engine()() % 50));
          ASSERT_EQ(round.Deal(rules, stake, balance), DealResult::Dealt) << "round " << i;
          PlayOne(round, rules, balance, random.Engine(), i % 2 == 0);
          ASSERT_EQ(round.Phase(), RoundPhase::Over) << "round " << i;
          ASSERT_EQ(round.Inconsistency(), nullptr) << "round " << i << ": " << round.Inconsistency();
          ASSERT_EQ(shoe.Inconsistency(), nullptr) << "round " << i << ": " << shoe.Inconsistency();
          ASSERT_EQ(shoe.Total(), 52 * decks);
          // Has to run before the next deal, while the settled hands still hold their cards.
          ASSERT_TRUE(CardsConserved(shoe, round, decks)) << "round " << i;

          int64_t hands = 0, insurance = 0, round_total = 0;
          bool round_settled = false;
          // The books are added up again from the events. RoundSettled must carry the hands alone,
          // while SettledAmount includes insurance: with hands at -20 and insurance at +20, the
          // event says -20 and SettledAmount 0.
          for (const Event& e : round.Events()) {
            if (e.Kind == EventKind::HandSettled) hands += e.Amount;
            if (e.Kind == EventKind::InsuranceSettled) insurance += e.Amount;
            if (e.Kind == EventKind::RoundSettled) {
              round_total = e.Amount;
              round_settled = true;
            }
          }
          ASSERT_FALSE(round.EventsOverflowed());
          ASSERT_TRUE(round_settled) << "round " << i;
          ASSERT_EQ(round_total, hands) << "round " << i;
          ASSERT_EQ(round.SettledAmount(), hands + insurance) << "round " << i;
          ASSERT_EQ(round.Main().Amount + round.SplitHand().Amount, hands) << "round " << i;
          ASSERT_TRUE(AmountFits(round.Main())) << "round " << i;
          ASSERT_TRUE(AmountFits(round.SplitHand())) << "round " << i;
          // Compared before the result is booked: the balance the round was played on must cover
          // what was staked in it.
          ASSERT_GE(balance, round.StakeOnTable()) << "round " << i;
          balance += round.SettledAmount();
          ASSERT_GT(balance, 0);
          // The next round's sums must start from an empty event list.
          round.ClearEvents();
          ++played;
        }
      }
    }
  }
  std::cout << "rounds played over 20 rule sets: " << played << "\n";
  RecordProperty("rounds", static_cast<int>(played));
}

}  // namespace
