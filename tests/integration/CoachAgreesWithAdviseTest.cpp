// The table's hint and `blackjack --advise` give the same advice for the same
// spot: the hint from a dealt round and its shoe, the command line from the
// cards named on it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/AdviseMode.h"
#include "app/Options.h"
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
  uint64_t state_ = 11;
};

// Suits rotate by position so a two-deck shoe holds every card asked for.
Card Of(int value, size_t index) { return {static_cast<Suit>(index % 4), static_cast<uint8_t>(value)}; }

nlohmann::json RunAdviseLine(const Options& options) {
  testing::internal::CaptureStdout();
  int code = RunAdvise(options);
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(code, 0) << out;
  return nlohmann::json::parse(out);
}

std::string Names(const std::vector<int>& values) {
  std::string text;
  for (int v : values) text += (text.empty() ? "" : ",") + std::string(v == 1 ? "A" : v == 10 ? "T" : std::to_string(v));
  return text;
}

TEST(CoachAgreesWithAdvise, SameBestAndValuesOnSeveralSpots) {
  struct Spot {
    std::vector<int> earlier;  // a first round: player, dealer, player, hole, then draws; it is stood on
    int p1, up, p2, hole;
    bool h17, surrender;
  };
  const Spot spots[] = {
      {{}, 5, 6, 6, 10, false, false},
      {{}, 10, 2, 2, 10, false, false},
      {{}, 8, 10, 8, 7, true, true},
      {{}, 1, 9, 7, 8, false, false},
      {{10, 6, 9, 5, 4, 3}, 10, 10, 6, 9, false, true},  // after a round whose dealer drew to 18
  };
  for (const Spot& s : spots) {
    LcgSource random;
    Shoe shoe(2, random);
    Round round(shoe, random);
    RuleSet rules;
    rules.Decks = 2;
    rules.DealerHitsSoft17 = s.h17;
    rules.Surrender = s.surrender;
    std::vector<Card> top;
    for (int v : s.earlier) top.push_back(Of(v, top.size()));
    for (int v : {s.p1, s.up, s.p2, s.hole}) top.push_back(Of(v, top.size()));
    ASSERT_EQ(shoe.StackTop(top), static_cast<int32_t>(top.size()));
    std::vector<int> seen;
    if (!s.earlier.empty()) {
      ASSERT_EQ(round.Deal(rules, 10, 1000), DealResult::Dealt);
      round.Stand();  // the dealer draws what it needs from the stacked cards
      ASSERT_EQ(round.Phase(), RoundPhase::Over);
      for (Seat seat : {Seat::Main, Seat::Dealer}) {
        for (const Card& c : round.Of(seat).Cards()) seen.push_back(c.Value());
      }
      round.Collect();
    }
    ASSERT_EQ(round.Deal(rules, 10, 1000), DealResult::Dealt);
    ASSERT_EQ(round.Phase(), RoundPhase::Playing);
    CoachAdvice hint = CoachAdvisor::Advise(round, shoe, 1000);

    Options options;
    options.Decks = 2;
    options.H17 = s.h17;
    options.Surrender = s.surrender;
    options.Advise = Names({s.p1, s.p2});
    options.Up = Names({s.up});
    options.Seen = Names(seen);
    SCOPED_TRACE(options.Advise + " against " + options.Up + " seen " + options.Seen);
    nlohmann::json line = RunAdviseLine(options);
    ASSERT_TRUE(hint.Open);
    EXPECT_EQ(line["best"].get<std::string>(), PlayActionName(hint.Best));
    for (size_t i = 0; i < Advice::kActions; ++i) {
      const char* name = PlayActionName(static_cast<PlayAction>(i));
      ASSERT_EQ(line["ev"].contains(name), hint.Odds.Allows(static_cast<PlayAction>(i))) << name;
      if (hint.Odds.Allows(static_cast<PlayAction>(i))) {
        EXPECT_NEAR(line["ev"][name].get<double>(), hint.Odds.Ev[i], 1e-6) << name;
      }
    }
  }
}

}  // namespace
