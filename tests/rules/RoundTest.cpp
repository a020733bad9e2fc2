// The round without the scene: cards on top of the shoe, commands, rules ->
// events, totals and amounts. One table for the rules of a round.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "rules/BasicStrategy.h"
#include "rules/Round.h"

namespace {

using namespace rules;

// A fixed seed gives the same numbers on every run, so a failing shoe can be dealt again.
class LcgSource : public RandomSource {
 public:
  explicit LcgSource(uint64_t seed) : state_(seed) {}
  uint32_t Below(uint32_t n) override {
    // The product wraps modulo 2^64, which is defined for unsigned integers and is part of the
    // generator.
    state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
    // The shift keeps the upper 31 bits, because the low bits of such a generator repeat after
    // short periods. n must be above 0.
    return static_cast<uint32_t>((state_ >> 33) % n);
  }

 private:
  uint64_t state_;
};

// "A K 7 10" in dealing order: ranks A, 2..10, J, Q, K; suits rotate so a
// six-deck shoe never runs out of one card.
std::vector<Card> Ranks(const std::string& text) {
  std::vector<Card> cards;
  std::istringstream in(text);
  std::string r;
  int i = 0;
  while (in >> r) {
    // Anything that is not a letter rank goes to stoi, which throws on text that is not a number,
    // so a typo in a case stops the test.
    uint8_t n = r == "A" ? 1 : r == "J" ? 11 : r == "Q" ? 12 : r == "K" ? 13 : static_cast<uint8_t>(std::stoi(r));
    // The suit follows the position in the text, not the rank. In "8 6 8 10 8 2 10" the eights get
    // suits 0, 2 and 0, so one exact card is needed twice, more than a single deck holds.
    cards.push_back({static_cast<Suit>(i++ % 4), n});
  }
  return cards;
}

const char* OutcomeName(Outcome o) {
  switch (o) {
    case Outcome::None: return "None";
    case Outcome::Win: return "Win";
    case Outcome::Push: return "Push";
    case Outcome::Lost: return "Lost";
    case Outcome::Bust: return "Bust";
    case Outcome::Surrender: return "Surrender";
  }
  // Reached only by a value outside the enum; with no default in the switch, a compiler can warn
  // about a new outcome that has no name here.
  return "?";
}

// Zero gets a plus sign as well, so a push reads "Push+0"; a negative number brings its own minus.
std::string Signed(int64_t v) { return (v >= 0 ? "+" : "") + std::to_string(v); }

std::string HandText(const Hand& h) {
  return std::string(OutcomeName(h.Result)) + Signed(h.Amount) + "/" + std::to_string(h.Total());
}

// What a case checks: each hand's outcome, amount and total, the dealer's
// total and card count, the insurance, and which commands were refused.
std::string Summary(const Round& r, const std::string& refused) {
  // The split hand, the insurance and the refused commands are written only when there are some,
  // so a plain round stays short: "M:Win+100/19 D:17x2".
  std::string s = "M:" + HandText(r.Main());
  if (r.IsSplit()) s += " S:" + HandText(r.SplitHand());
  s += " D:" + std::to_string(r.Dealer().Total()) + "x" + std::to_string(r.Dealer().Count());
  if (r.InsuranceTaken()) s += " I:" + Signed(r.InsuranceAmount());
  if (!refused.empty()) s += " refused:" + refused;
  return s;
}

// Members are built in the order they are declared, and the shoe and the round take the ones above
// them in their constructors, so this order must stay.
struct Fixture {
  LcgSource random{11};
  Shoe shoe{6, random};
  Round round{shoe, random};
  std::string refused;

  // H hit, S stand, D double, P split, R surrender, I insure, N decline.
  void Run(const std::string& commands, int64_t balance) {
    // The balance stays the same for the whole run and includes the chips already staked: with a
    // stake of 100, a double passes at 200 and is refused at 199.
    for (char c : commands) {
      bool ok = false;
      switch (c) {
        case 'H': ok = round.Hit(); break;
        case 'S': ok = round.Stand(); break;
        case 'D': ok = round.Double(balance); break;
        case 'P': ok = round.Split(balance); break;
        case 'R': ok = round.Surrender(); break;
        case 'I': ok = round.Insure(); break;
        case 'N': ok = round.Decline(); break;
        default: ADD_FAILURE() << "unknown command " << c;
      }
      // A refusal is noted, not failed, so a case can expect it by its letter; the commands after
      // it still run.
      if (!ok) refused += c;
      // Checked after refused commands too, since a refusal must not leave the round half changed.
      if (const char* bad = round.Inconsistency()) ADD_FAILURE() << bad << " after " << c;
    }
  }
};

// A row is a whole round: the cards to stack, the commands to give and the one line of text the
// result must match.
struct Case {
  const char* Name;
  const char* Cards;  // dealing order: player, dealer up, player, hole, then draws as they come
  const char* Commands;
  RuleSet Rules;
  int64_t Stake, Balance;
  const char* Want;
};

// The three options are off unless a case asks for them, and the low minimum lets cases stake 1, 5
// or 25 to reach the rounding of half chips.
RuleSet Rules(bool h17 = false, bool surrender = false, bool insurance = false) {
  RuleSet r;
  r.Decks = 6;
  r.DealerHitsSoft17 = h17;
  r.Surrender = surrender;
  r.Insurance = insurance;
  r.MinBet = 1;
  r.MaxBet = 100000;
  return r;
}

// After a split the second hand gets its second card only when the main hand is done. In "5 6 5 10
// 6 10 6 K 10" with PDD, main is 5 6 10 for 21, the split hand 5 6 K for 21, and the dealer's 6 10
// draws the last 10 for 26. Half chips go to the even number: a blackjack on 5 is 7.5 and pays 8,
// on 25 it is 37.5 and pays 38, and a surrender of 25 loses 12.
const Case Cases[] = {
    {"stand 19 against 17", "10 7 9 10", "S", Rules(), 100, 1000, "M:Win+100/19 D:17x2"},
    {"bust loses at once, dealer draws nothing", "10 2 6 10 K", "H", Rules(), 100, 1000, "M:Bust-100/26 D:12x2"},
    {"dealer busts", "10 6 8 10 10", "S", Rules(), 100, 1000, "M:Win+100/18 D:26x3"},
    {"dealer stands on soft 17", "10 A 8 6 4", "S", Rules(), 100, 1000, "M:Win+100/18 D:17x2"},
    {"dealer hits soft 17 with the option", "10 A 8 6 4", "S", Rules(true), 100, 1000, "M:Lost-100/18 D:21x3"},
    {"A 6 10 is hard 17 under both rules", "10 A 8 6 10", "S", Rules(true), 100, 1000, "M:Win+100/18 D:17x3"},
    {"dealer stands on soft 18 with the option", "10 A 8 7", "S", Rules(true), 100, 1000, "M:Push+0/18 D:18x2"},
    {"three sevens stand by themselves", "7 10 7 8 7", "HS", Rules(), 100, 1000, "M:Win+100/21 D:18x2 refused:S"},
    {"soft 17 hit to a hard 17", "A 10 6 7 10", "HS", Rules(), 100, 1000, "M:Push+0/17 D:17x2"},
    {"blackjack pays 3 to 2 at once", "A 9 K 8", "S", Rules(), 100, 1000, "M:Win+150/21 D:17x2 refused:S"},
    {"blackjack of 5 rounds half to even", "A 9 K 8", "", Rules(), 5, 1000, "M:Win+8/21 D:17x2"},
    {"blackjack of 25", "A 9 K 8", "", Rules(), 25, 1000, "M:Win+38/21 D:17x2"},
    {"dealer blackjack under a ten", "10 K 9 A", "H", Rules(), 100, 1000, "M:Lost-100/19 D:21x2 refused:H"},
    {"blackjack against blackjack pushes", "A K Q A", "", Rules(), 100, 1000, "M:Push+0/21 D:21x2"},
    {"insurance pays against a blackjack", "10 A 9 K", "I", Rules(false, false, true), 100, 150,
     "M:Lost-100/19 D:21x2 I:+50"},
    {"insurance lost, play goes on", "10 A 9 7", "IS", Rules(false, false, true), 100, 150,
     "M:Win+100/19 D:18x2 I:-50"},
    {"insurance declined against a blackjack", "10 A 9 K", "NS", Rules(false, false, true), 100, 1000,
     "M:Lost-100/19 D:21x2 refused:S"},
    {"insurance not offered at 149 for 100", "10 A 9 7", "IS", Rules(false, false, true), 100, 149,
     "M:Win+100/19 D:18x2 refused:I"},
    {"insurance of 25 is 12", "10 A 9 K", "I", Rules(false, false, true), 25, 1000, "M:Lost-25/19 D:21x2 I:+12"},
    {"insurance of 1 is 0", "10 A 9 K", "I", Rules(false, false, true), 1, 1000, "M:Lost-1/19 D:21x2 I:+0"},
    {"even money against a blackjack", "A A K K", "I", Rules(false, false, true), 100, 1000,
     "M:Push+0/21 D:21x2 I:+50"},
    {"even money without a dealer blackjack", "A A K 6 ", "I", Rules(false, false, true), 100, 1000,
     "M:Win+150/21 D:17x2 I:-50"},
    {"double on 11", "5 6 6 10 10 10", "D", Rules(), 100, 200, "M:Win+200/21 D:26x3"},
    {"double refused below twice the stake", "5 6 6 10 10 10", "DS", Rules(), 100, 199,
     "M:Win+100/11 D:26x3 refused:D"},
    {"double after a hit refused", "2 6 3 10 4 10", "HDS", Rules(), 100, 1000, "M:Win+100/9 D:26x3 refused:D"},
    {"double busts", "10 7 2 10 K", "D", Rules(), 100, 1000, "M:Bust-200/22 D:17x2"},
    {"split eights: main first, then the split hand", "8 6 8 10 3 K 10", "PSS", Rules(), 100, 1000,
     "M:Win+100/11 S:Win+100/18 D:26x3"},
    {"split ten and king", "10 6 K 10 9 8 7", "PSS", Rules(), 100, 1000, "M:Win+100/19 S:Win+100/18 D:23x3"},
    {"split aces take one card each, 21 is no blackjack", "A 6 A 10 K 9 5", "P", Rules(), 100, 1000,
     "M:Push+0/21 S:Lost-100/20 D:21x3"},
    {"split refused below twice the stake", "8 6 8 10 2", "PS", Rules(), 100, 199, "M:Lost-100/16 D:18x3 refused:P"},
    {"no re-split", "8 6 8 10 8 2 10", "PPSS", Rules(), 100, 1000,
     "M:Win+100/16 S:Win+100/10 D:26x3 refused:P"},
    {"split hand busts, main wins, dealer still draws", "8 6 8 10 K 5 K 9", "PSH", Rules(), 100, 1000,
     "M:Win+100/18 S:Bust-100/23 D:25x3"},
    {"both split hands bust: dealer draws nothing", "8 6 8 10 6 10 5 K", "PHH", Rules(), 100, 1000,
     "M:Bust-100/24 S:Bust-100/23 D:16x2"},
    {"split and double both", "5 6 5 10 6 10 6 K 10", "PDD", Rules(), 100, 400,
     "M:Win+200/21 S:Win+200/21 D:26x3"},
    {"the split hand's double needs twice the doubled main stake", "5 6 5 10 6 10 6 K", "PDDS", Rules(), 100,
     300, "M:Win+200/21 S:Win+100/11 D:26x3 refused:D"},
    {"two-card 21 on a split hand pushes a three-card 21", "A 6 A 10 K A 5", "P", Rules(), 100, 1000,
     "M:Push+0/21 S:Lost-100/12 D:21x3"},
    {"surrender loses half", "10 10 6 7", "R", Rules(false, true), 100, 1000, "M:Surrender-50/16 D:17x2"},
    {"surrender of 25 loses 12", "10 10 6 7", "R", Rules(false, true), 25, 1000, "M:Surrender-12/16 D:17x2"},
    {"no surrender against an ace", "10 A 6 7", "RS", Rules(false, true), 100, 1000,
     "M:Lost-100/16 D:18x2 refused:R"},
    {"no surrender without the option", "10 10 6 7", "RS", Rules(), 100, 1000, "M:Lost-100/16 D:17x2 refused:R"},
    {"no surrender after a hit", "10 10 2 7 3", "HRS", Rules(false, true), 100, 1000,
     "M:Lost-100/15 D:17x2 refused:R"},
    {"no surrender after a split", "8 10 8 7 2 3", "PRSS", Rules(false, true), 100, 1000,
     "M:Lost-100/10 S:Lost-100/11 D:17x2 refused:R"},
};

// Each case gets a fresh fixture, so neither cards nor refused commands carry over from the row
// before.
TEST(RoundTest, RulesTable) {
  for (const Case& c : Cases) {
    Fixture f;
    const std::vector<Card> cards = Ranks(c.Cards);
    // The count must match, or some card was not put on top and the round would go on with cards
    // the case did not name.
    ASSERT_EQ(f.shoe.StackTop(cards), static_cast<int32_t>(cards.size())) << c.Name;
    ASSERT_EQ(f.round.Deal(c.Rules, c.Stake, c.Balance), DealResult::Dealt) << c.Name;
    f.Run(c.Commands, c.Balance);
    // A row has to give enough commands to end its round, because amounts are compared only as
    // they stand at the end.
    EXPECT_EQ(f.round.Phase(), RoundPhase::Over) << c.Name;
    EXPECT_EQ(Summary(f.round, f.refused), c.Want) << c.Name;
  }
}

// The events in the order the table plays them.
std::string Kinds(const Round& r) {
  std::string s;
  for (const Event& e : r.Events()) {
    switch (e.Kind) {
      case EventKind::Washed: s += "W "; break;
      case EventKind::CardDealt:
        // The digit is the seat's number: 0 is the main hand, 1 the split hand and 2 the dealer. A
        // trailing d marks a card dealt face down, so the hole card reads "C2d".
        s += "C" + std::to_string(static_cast<int>(e.Where)) + (e.FaceDown ? "d " : " ");
        break;
      case EventKind::PairDealt: s += "Pair "; break;
      case EventKind::SplitMade: s += "Split "; break;
      case EventKind::InsuranceOffered: s += e.EvenMoney ? "EvenMoney? " : "Insurance? "; break;
      case EventKind::InsuranceSettled: s += "I" + std::string(OutcomeName(e.Result)) + Signed(e.Amount) + " "; break;
      case EventKind::HandEnded: s += "E" + std::to_string(static_cast<int>(e.Where)) + " "; break;
      case EventKind::DealerRevealed: s += "Reveal "; break;
      case EventKind::HandSettled:
        s += std::string(OutcomeName(e.Result)) + std::to_string(static_cast<int>(e.Where)) + Signed(e.Amount) + " ";
        break;
      // This event closes the round, so it adds no space and the expected texts end without one.
      case EventKind::RoundSettled: s += "Round" + Signed(e.Amount); break;
    }
  }
  return s;
}

// The order matters to whoever plays the events back. A bust or a dealer blackjack is settled
// before the dealer's hand is revealed, and after a split the second hand is settled before the
// main one. The round's amount leaves insurance out: a lost insurance of 50 and a win of 100 still
// end in Round+100.
TEST(RoundTest, EventsComeInTheTablesOrder) {
  struct EventCase {
    const char* Cards;
    const char* Commands;
    RuleSet Rules;
    const char* Want;
  };
  const EventCase cases[] = {
      {"10 7 6 10 K", "H", Rules(), "C0 C2 C0 C2d C0 E0 Bust0-100 Reveal Round-100"},
      {"8 6 8 10 3 K 10", "PSS", Rules(),
       "C0 C2 C0 C2d Pair Split C0 E0 C1 E1 Reveal C2 Win1+100 Win0+100 Round+200"},
      {"A A K K", "I", Rules(false, false, true),
       "C0 C2 C0 C2d E0 EvenMoney? IWin+50 Push0+0 Reveal Round+0"},
      {"10 A 9 7", "IS", Rules(false, false, true),
       "C0 C2 C0 C2d Insurance? ILost-50 E0 Reveal Win0+100 Round+100"},
      {"10 K 9 A", "", Rules(), "C0 C2 C0 C2d E0 Lost0-100 Reveal Round-100"},
  };
  for (const EventCase& c : cases) {
    Fixture f;
    const std::vector<Card> cards = Ranks(c.Cards);
    f.shoe.StackTop(cards);
    ASSERT_EQ(f.round.Deal(c.Rules, 100, 1000), DealResult::Dealt);
    f.Run(c.Commands, 1000);
    EXPECT_EQ(Kinds(f.round), c.Want) << c.Cards;
  }
}

TEST(RoundTest, AnInsuranceOfNoChipsStillSaysWhetherItWasPaid) {
  // A stake of 1 insures 0 chips: the amount has no sign, the outcome tells.
  const std::pair<const char*, Outcome> cases[] = {{"10 A 9 K", Outcome::Win}, {"10 A 9 7", Outcome::Lost}};
  for (const auto& [cards, want] : cases) {
    Fixture f;
    f.shoe.StackTop(Ranks(cards));
    ASSERT_EQ(f.round.Deal(Rules(false, false, true), 1, 1000), DealResult::Dealt);
    ASSERT_TRUE(f.round.Insure());
    const Event* settled = nullptr;
    // No further command is given, so the event must already be there after Insure, even in the
    // second case, where the dealer has 18 and play goes on.
    for (const Event& e : f.round.Events())
      if (e.Kind == EventKind::InsuranceSettled) settled = &e;
    // An assert, because the pointer is read right below.
    ASSERT_NE(settled, nullptr) << cards;
    EXPECT_EQ(settled->Amount, 0) << cards;
    EXPECT_EQ(settled->Result, want) << cards;
  }
}

TEST(RoundTest, DealIsRefusedWithoutAValidCoveredStake) {
  Fixture f;
  RuleSet r = Rules();
  r.MinBet = 10;
  r.MaxBet = 500;
  // With limits of 10 and 500, the stakes 0, 9 and 501 fall just outside or at zero, and 99 chips
  // miss a stake of 100 by one.
  EXPECT_EQ(f.round.Deal(r, 0, 1000), DealResult::BelowMinimum);
  EXPECT_EQ(f.round.Deal(r, 9, 1000), DealResult::BelowMinimum);
  EXPECT_EQ(f.round.Deal(r, 501, 1000), DealResult::AboveMaximum);
  EXPECT_EQ(f.round.Deal(r, 100, 99), DealResult::NotCovered);
  EXPECT_EQ(f.round.Phase(), RoundPhase::Idle);
  // Six decks of 52 cards make 312.
  EXPECT_EQ(f.shoe.Count(), 312) << "a refused deal draws nothing";
  EXPECT_EQ(f.round.Deal(r, 10, 10), DealResult::Dealt) << "exactly the minimum, exactly covered";
  // The cards are not stacked here, so a blackjack may end the round at the deal; only a round
  // still open can refuse a second deal.
  if (f.round.InRound()) {
    EXPECT_EQ(f.round.Deal(r, 10, 10), DealResult::InRound);
  }
}

TEST(RoundTest, RulesAreFixedAtTheDeal) {
  Fixture f;
  f.shoe.StackTop(Ranks("10 A 8 6 4"));
  RuleSet r = Rules();
  ASSERT_EQ(f.round.Deal(r, 100, 1000), DealResult::Dealt);
  // If the round read the caller's rules again, the dealer would hit A 6, draw the 4 for 21 and
  // beat the 18; the expected win shows it keeps the rules of the deal.
  r.DealerHitsSoft17 = true;  // the setting changes mid-round
  f.Run("S", 1000);
  EXPECT_EQ(Summary(f.round, f.refused), "M:Win+100/18 D:17x2");
}

TEST(RoundTest, MoneyAtRiskAndSettledAsTheRoundGoes) {
  Fixture f;
  // The split makes 8 6 for main and leaves the other 8 waiting; the K busts main at 24 and the 9
  // gives the split hand 17.
  f.shoe.StackTop(Ranks("8 6 8 10 6 K 9"));
  ASSERT_EQ(f.round.Deal(Rules(), 100, 1000), DealResult::Dealt);
  EXPECT_EQ(f.round.StakeAtRisk(), 100);
  f.round.Split(1000);
  EXPECT_EQ(f.round.StakeAtRisk(), 200);
  // Right after the split nothing is decided, so the chips on the table and the chips at risk are
  // the same.
  EXPECT_EQ(f.round.StakeOnTable(), 200);
  f.round.Hit();  // main 8 6 K busts; the split hand gets 9 and plays
  EXPECT_EQ(f.round.StakeAtRisk(), 100);
  EXPECT_EQ(f.round.SettledAmount(), -100);
  // The stacked cards are used up and the dealer's 16 draws an unknown one, so only the risk is
  // checked, not the amount won or lost.
  f.round.Stand();
  EXPECT_EQ(f.round.StakeAtRisk(), 0);

  Fixture s;
  s.shoe.StackTop(Ranks("10 10 6 7"));
  ASSERT_EQ(s.round.Deal(Rules(false, true), 100, 1000), DealResult::Dealt);
  s.round.Surrender();
  // A surrender settles at once: nothing stays at risk and half the stake is gone.
  EXPECT_EQ(s.round.StakeAtRisk(), 0);
  EXPECT_EQ(s.round.SettledAmount(), -50);

  Fixture b;
  b.shoe.StackTop(Ranks("A 9 K 8"));
  ASSERT_EQ(b.round.Deal(Rules(), 100, 1000), DealResult::Dealt);
  EXPECT_EQ(b.round.StakeAtRisk(), 0) << "a blackjack is decided at the deal";
  EXPECT_EQ(b.round.SettledAmount(), 150);
}

TEST(RoundTest, CollectReturnsTheTableAndARebuiltShoeTakesNothingBack) {
  Fixture f;
  ASSERT_EQ(f.round.Deal(Rules(), 100, 1000), DealResult::Dealt);
  while (f.round.InRound()) f.round.InRound() && (f.round.Stand() || f.round.Decline());
  // Counted while the cards still lie on the table. The round is never split, so the main hand and
  // the dealer hold all of them.
  const int32_t on_table = f.round.Main().Count() + f.round.Dealer().Count();
  f.round.Collect();
  EXPECT_EQ(f.shoe.DiscardCount(), on_table);
  EXPECT_EQ(f.shoe.Total(), 312);

  ASSERT_EQ(f.round.Deal(Rules(), 100, 1000), DealResult::Dealt);
  // The new shoe is complete with its own 52 cards. If Collect put the old table cards into it,
  // the total would rise above 52 and the discards above 0.
  f.shoe.Build(1, f.random);  // a new game while cards lie on the table
  f.round.Collect();
  EXPECT_EQ(f.shoe.Total(), 52);
  EXPECT_EQ(f.shoe.DiscardCount(), 0);
  EXPECT_EQ(f.round.Inconsistency(), nullptr);
}

// Many rounds by the basic strategy under every rule set: the round and the
// shoe hold together after every command, and the money adds up.
TEST(RoundTest, BasicStrategyRoundsStayConsistent) {
  // The low three bits of the variant switch the options: 1 for hitting soft 17, 2 for surrender,
  // 4 for insurance. Variants 0 and 4 play with one deck, the others with six.
  for (int variant = 0; variant < 8; ++variant) {
    LcgSource random(static_cast<uint64_t>(variant) + 100);
    const int decks = (variant % 4 == 0) ? 1 : 6;
    Shoe shoe(decks, random);
    Round round(shoe, random);
    RuleSet r = Rules(variant & 1, variant & 2, variant & 4);
    // Rules() sets six decks, so the count has to be put right to match the shoe built above.
    r.Decks = decks;
    int64_t balance = 1000000;
    for (int i = 0; i < 4000; ++i) {
      // No Collect comes between these rounds, so the full count at the end holds only if Deal
      // takes back the cards of the round before.
      ASSERT_EQ(round.Deal(r, 100, balance), DealResult::Dealt);
      while (round.InRound()) {
        if (round.Phase() == RoundPhase::Insurance) {
          (i % 2) ? round.Insure() : round.Decline();
          // Goes back to the loop condition, because a dealer blackjack can end the round right
          // after the insurance is decided and then there is no hand to play.
          continue;
        }
        const Hand& h = round.Of(round.ActiveSeat());
        // A pair value of 0 stands for a hand that is not a pair.
        BasicStrategy::Shape shape{h.Hard(), h.HasAce(), h.Count(), h.IsPair() ? h.At(0).Value() : 0};
        // Only the dealer's first card, the one face up, goes into the decision. The round itself
        // says what is open at the current balance, so the strategy cannot pick a double or split
        // the chips do not cover.
        auto a = BasicStrategy::DecideShape(shape, round.Dealer().At(0).Value(), r.DealerHitsSoft17,
                                            h.IsSplit, !round.IsSplit() && h.Count() == 2,
                                            round.CanDouble(balance), round.CanSplit(balance), round.CanSurrender());
        bool ok = false;
        switch (a) {
          case BasicStrategy::Action::Hit: ok = round.Hit(); break;
          case BasicStrategy::Action::Stand: ok = round.Stand(); break;
          case BasicStrategy::Action::Double: ok = round.Double(balance); break;
          case BasicStrategy::Action::Split: ok = round.Split(balance); break;
          case BasicStrategy::Action::Surrender: ok = round.Surrender(); break;
        }
        // A refusal here means the strategy and the round disagree about which actions are open.
        ASSERT_TRUE(ok) << "the strategy only picks open actions";
        const char* bad = round.Inconsistency();
        ASSERT_EQ(bad, nullptr) << bad;
      }
      int64_t sum = 0;
      for (const Event& e : round.Events())
        if (e.Kind == EventKind::RoundSettled) sum = e.Amount;
      // The round's event leaves the insurance out while SettledAmount includes it: a win of 100
      // with 50 lost on insurance gives 100 - 50 = 50.
      ASSERT_EQ(sum + round.InsuranceAmount(), round.SettledAmount());
      // The result moves the balance, so later deals, doubles and splits are checked against the
      // chips really left.
      balance += round.SettledAmount();
      round.ClearEvents();
    }
    // The last round's cards are still on the table and have to go back before the shoe is checked
    // for its full 52 cards a deck.
    round.Collect();
    EXPECT_EQ(shoe.Total(), 52 * decks);
    EXPECT_EQ(shoe.Inconsistency(), nullptr);
  }
}

}  // namespace
