// The game speed changes when things happen at the table, never what: the
// same seed played at every speed deals and pays the same, count for count,
// in fewer frames and less game time at each faster speed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AutoPlayer.h"
#include "data/AccessSettings.h"
#include "integration/AutoplayRig.h"

namespace {

struct SpeedRun {
  AutoplayStats stats;
};

SpeedRun PlayAt(GameSpeed speed) {
  AutoplayRig rig(11);
  Options o = AutoplayRig::RulesOptions(6, false, true, true);
  o.Speed = speed;
  AutoPlayer::Prepare(o);
  AutoPlayer player(rig.Game.World(), o);
  std::string error;
  EXPECT_TRUE(player.Play(300, &error)) << error;
  return {player.Stats()};
}

TEST(AutoplaySpeedTest, EverySpeedDealsAndPaysTheSameInLessTime) {
  std::vector<SpeedRun> runs;
  for (GameSpeed speed : {GameSpeed::Normal, GameSpeed::Fast, GameSpeed::Turbo, GameSpeed::Instant})
    runs.push_back(PlayAt(speed));
  const AutoplayStats& normal = runs[0].stats;
  EXPECT_GT(normal.surrenders, 0);
  EXPECT_GT(normal.splits, 0);
  for (size_t i = 1; i < runs.size(); ++i) {
    SCOPED_TRACE(i);
    const AutoplayStats& s = runs[i].stats;
    EXPECT_EQ(s.rounds, normal.rounds);
    EXPECT_EQ(s.hands, normal.hands);
    EXPECT_EQ(s.bet_total, normal.bet_total);
    EXPECT_EQ(s.net_chips, normal.net_chips);
    EXPECT_EQ(s.wins, normal.wins);
    EXPECT_EQ(s.losses, normal.losses);
    EXPECT_EQ(s.pushes, normal.pushes);
    EXPECT_EQ(s.player_blackjacks, normal.player_blackjacks);
    EXPECT_EQ(s.dealer_blackjacks, normal.dealer_blackjacks);
    EXPECT_EQ(s.dealer_busts, normal.dealer_busts);
    EXPECT_EQ(s.doubles, normal.doubles);
    EXPECT_EQ(s.splits, normal.splits);
    EXPECT_EQ(s.surrenders, normal.surrenders);
    EXPECT_EQ(s.insurances, normal.insurances);
    EXPECT_LT(s.frames, runs[i - 1].stats.frames);
    EXPECT_LT(s.game_seconds, runs[i - 1].stats.game_seconds);
  }
  // Instant is more than a faster Turbo: a round takes a handful of frames.
  EXPECT_LT(runs[3].stats.frames, 20 * runs[3].stats.rounds);
}

}  // namespace
