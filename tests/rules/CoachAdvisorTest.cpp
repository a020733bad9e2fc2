// The coach's advice for the hand in play: what the round allows, the unseen
// cards, and the reason line.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "rules/CoachAdvisor.h"

namespace {

using namespace rules;

class LcgSource : public RandomSource {
 public:
  uint32_t Below(uint32_t n) override {
    state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<uint32_t>((state_ >> 33) % n);
  }

 private:
  uint64_t state_ = 7;
};

std::vector<Card> Ranks(const std::string& text) {
  std::vector<Card> cards;
  std::istringstream in(text);
  std::string r;
  int i = 0;
  while (in >> r) {
    uint8_t n = r == "A" ? 1 : r == "J" ? 11 : r == "Q" ? 12 : r == "K" ? 13 : static_cast<uint8_t>(std::stoi(r));
    cards.push_back({static_cast<Suit>(i++ % 4), n});
  }
  return cards;
}

// A round dealt from a 4-deck shoe with `top` (player, dealer, player, hole, ...) on top.
struct Table {
  LcgSource random;
  Shoe shoe{4, random};
  Round round{shoe, random};
  RuleSet rules;

  void Deal(const std::string& top, int64_t stake, int64_t balance) {
    auto cards = Ranks(top);
    ASSERT_EQ(shoe.StackTop(cards), static_cast<int32_t>(cards.size()));
    ASSERT_EQ(round.Deal(rules, stake, balance), DealResult::Dealt);
  }
};

TEST(CoachAdvisor, UnseenHoldsTheShoeAndTheHoleCardOnly) {
  Table t;
  t.Deal("5 6 6 K", 10, 1000);
  ShoeCounts unseen = CoachAdvisor::Unseen(t.round, t.shoe);
  ShoeCounts expected = ShoeCounts::Fresh(4);
  expected.Remove(5);
  expected.Remove(6);
  expected.Remove(6);  // the player's 5 and 6 and the up card; the hole king stays unseen
  EXPECT_EQ(unseen.Count, expected.Count);
}

TEST(CoachAdvisor, AdviceFollowsWhatTheRoundAllowsNow) {
  struct Case {
    const char* top;
    int64_t balance;
    bool surrender;
    PlayAction best;
  };
  const Case cases[] = {
      {"5 6 6 K", 1000, false, PlayAction::Double},  // 11 against a 6
      {"5 6 6 K", 15, false, PlayAction::Hit},       // the balance does not cover the double
      {"8 9 8 K", 1000, false, PlayAction::Split},   // 8s against a 9
      {"8 9 8 K", 10, false, PlayAction::Hit},       // no balance for the split
      {"10 10 6 K", 1000, true, PlayAction::Surrender},  // 16 against a ten
      {"10 10 6 K", 1000, false, PlayAction::Hit},
      {"10 6 2 K", 1000, false, PlayAction::Stand},  // 12 against a 6
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.top) + " balance " + std::to_string(c.balance));
    Table t;
    t.rules.Surrender = c.surrender;
    t.Deal(c.top, 10, c.balance);
    CoachAdvice a = CoachAdvisor::Advise(t.round, t.shoe, c.balance);
    ASSERT_TRUE(a.Open);
    EXPECT_EQ(a.Best, c.best);
    EXPECT_GT(a.Gap(), 0);
    EXPECT_EQ(a.CostOf(a.Best), 0);
    EXPECT_NEAR(a.CostOf(a.RunnerUp), a.Gap(), 1e-12);
  }
}

TEST(CoachAdvisor, SecondHandOfASplitCannotSplitOrSurrender) {
  Table t;
  t.rules.Surrender = true;
  // 8 8 against a 10; the split hands get a 10 and an 8.
  t.Deal("8 10 8 7 10 8", 10, 1000);
  ASSERT_TRUE(t.round.Split(1000));
  ASSERT_TRUE(t.round.Stand());
  ASSERT_EQ(t.round.ActiveSeat(), Seat::Split);
  CoachAdvice a = CoachAdvisor::Advise(t.round, t.shoe, 1000);
  ASSERT_TRUE(a.Open);
  EXPECT_FALSE(a.Odds.Allows(PlayAction::Split));
  EXPECT_FALSE(a.Odds.Allows(PlayAction::Surrender));
  EXPECT_TRUE(a.Odds.Allows(PlayAction::Double));
}

TEST(CoachAdvisor, NothingOpenOutsideThePlay) {
  Table t;
  EXPECT_FALSE(CoachAdvisor::Advise(t.round, t.shoe, 1000).Open);
  t.Deal("10 6 10 K", 10, 1000);
  ASSERT_TRUE(t.round.Stand());
  EXPECT_FALSE(CoachAdvisor::Advise(t.round, t.shoe, 1000).Open);
  EXPECT_EQ(CoachReason(CoachAdvisor::Advise(t.round, t.shoe, 1000)), "");
}

TEST(CoachAdvisor, ReasonNamesThePlaysTheGapAndTheDealersBust) {
  Table t;
  t.Deal("5 6 6 K", 10, 1000);
  CoachAdvice a = CoachAdvisor::Advise(t.round, t.shoe, 1000);
  const std::string reason = CoachReason(a);
  EXPECT_EQ(reason.rfind("Double: +0.", 0), 0u) << reason;
  EXPECT_NE(reason.find(" bet over Hit. Against a 6 the dealer busts 4"), std::string::npos) << reason;
  EXPECT_EQ(reason.back(), '.');
  EXPECT_EQ(EvGapText(0.001234), "+0.0012");
}

}  // namespace
