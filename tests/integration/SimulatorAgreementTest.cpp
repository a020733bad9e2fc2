// The whole game and the simulator, from the same seed, rules and bet, deal
// the same shoes and make the same decisions: every count of the automated
// player's report is the simulator's.
#include <gtest/gtest.h>

#include "app/AutoPlayer.h"
#include "app/HeadlessGame.h"
#include "integration/AutoplayRig.h"
#include "platform/Log.h"
#include "rules/Simulator.h"

namespace {

// Plays 2500 rounds at a bet of 100 from one seed twice, through the automated player in the whole
// game and through rules::Simulator, then compares the counts of both. Each AgreementCase sets the
// same four rules on both sides, so a difference points to the dealing, the decisions or the
// counting.
struct AgreementCase {
  int decks;
  bool h17;
  bool surrender;
  bool insurance;
};

class SimulatorAgreement : public ::testing::TestWithParam<AgreementCase> {};

TEST_P(SimulatorAgreement, EveryCountOfTheWholeGameIsTheSimulators) {
  const AgreementCase& c = GetParam();
  constexpr uint64_t kSeed = 4242;
  constexpr int64_t kRounds = 2500;
  constexpr int64_t kBet = 100;
  AutoplayRig rig(kSeed);
  Options o = AutoplayRig::RulesOptions(c.decks, c.h17, c.surrender, c.insurance);
  o.Bet = kBet;
  AutoPlayer::Prepare(o);
  AutoPlayer player(rig.Game.World(), o);
  std::string error;
  // Fatal, because counts from a run that broke off can't be compared.
  ASSERT_TRUE(player.Play(kRounds, &error)) << error;
  const AutoplayStats& a = player.Stats();

  // Only four fields are set; the others keep their defaults, so agreement also depends on those
  // matching the game's rules.
  rules::RuleSet rules;
  rules.Decks = c.decks;
  rules.DealerHitsSoft17 = c.h17;
  rules.Surrender = c.surrender;
  rules.Insurance = c.insurance;
  rules::Simulator sim(rules, kBet, kSeed);
  rules::SimulationCounts s;
  ASSERT_TRUE(sim.Play(kRounds, s));

  // The counts must match exactly, with no tolerance, as both sides start from the same seed.
  EXPECT_EQ(a.rounds, s.Rounds);
  EXPECT_EQ(a.hands, s.Hands);
  EXPECT_EQ(a.bet_total, s.BetTotal);
  EXPECT_EQ(a.net_chips, s.NetChips);
  EXPECT_EQ(a.wins, s.Wins);
  EXPECT_EQ(a.losses, s.Losses);
  EXPECT_EQ(a.pushes, s.Pushes);
  EXPECT_EQ(a.player_blackjacks, s.PlayerBlackjacks);
  EXPECT_EQ(a.dealer_blackjacks, s.DealerBlackjacks);
  EXPECT_EQ(a.dealer_busts, s.DealerBusts);
  EXPECT_EQ(a.doubles, s.Doubles);
  EXPECT_EQ(a.splits, s.Splits);
  EXPECT_EQ(a.surrenders, s.Surrenders);
  EXPECT_EQ(a.insurances, s.Insurances);
}

INSTANTIATE_TEST_SUITE_P(Rules, SimulatorAgreement,
                         ::testing::Values(AgreementCase{1, false, false, false}, AgreementCase{2, true, true, true},
                                           AgreementCase{6, false, true, false}, AgreementCase{8, true, false, true}),
                         [](const ::testing::TestParamInfo<AgreementCase>& param_info) {
                           // Test names must be unique and made of letters and digits, so the
                           // switches become words: {2, true, true, true} gives
                           // Decks2H17SurrenderInsurance and {1, false, false, false} gives
                           // Decks1S17.
                           const AgreementCase& c = param_info.param;
                           return "Decks" + std::to_string(c.decks) + (c.h17 ? "H17" : "S17") +
                                  (c.surrender ? "Surrender" : "") + (c.insurance ? "Insurance" : "");
                         });

}  // namespace
