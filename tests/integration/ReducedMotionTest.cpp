// Reduced motion, asked for by the system: the game starts with it on, plays
// rounds with no scale or turn running at the end of any frame, and deals and
// pays as it does with motion.
#include <gtest/gtest.h>

#include <string>

#include "app/AutoPlayer.h"
#include "app/HeadlessGame.h"
#include "data/AccessSettings.h"
#include "platform/Access.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Tween.h"
#include "integration/AutoplayRig.h"

namespace {

struct MotionRun {
  AutoplayStats stats;
  int64_t frames_with_motion = 0;  // frames that ended with a scale or turn running
  bool reduced = false;
};

MotionRun PlayWith(bool wish) {
  HeadlessGame::Config config = AutoplayRig::ConfigFor(21);
  config.ReducedMotionWish = wish;
  HeadlessGame game(config);
  game.Platform().Audio().Recording = false;
  game.World().Start();
  MotionRun run;
  run.reduced = eng::Access::ReducedMotion();
  game.Engine().AddFrameHook([&run] {
    if (eng::Tweens::RunningCount(eng::TweenKind::Scale) + eng::Tweens::RunningCount(eng::TweenKind::Rotate) > 0)
      ++run.frames_with_motion;
  });
  Options o = AutoplayRig::RulesOptions(2, false, true, true);
  AutoPlayer::Prepare(o);
  AutoPlayer player(game.World(), o);
  std::string error;
  EXPECT_TRUE(player.Play(40, &error)) << error;
  run.stats = player.Stats();
  return run;
}

TEST(ReducedMotionTest, TheSystemsWishStillsEveryScaleAndTurnAndTheRoundsStayTheSame) {
  const MotionRun moving = PlayWith(false);
  const MotionRun still = PlayWith(true);
  EXPECT_FALSE(moving.reduced);
  EXPECT_TRUE(still.reduced) << "the system's wish is the default";
  EXPECT_GT(moving.frames_with_motion, 0) << "the table scales and turns things when it may";
  EXPECT_EQ(still.frames_with_motion, 0);
  const AutoplayStats& a = moving.stats;
  const AutoplayStats& b = still.stats;
  EXPECT_EQ(a.rounds, 40);
  EXPECT_EQ(b.rounds, a.rounds);
  EXPECT_EQ(b.hands, a.hands);
  EXPECT_EQ(b.net_chips, a.net_chips);
  EXPECT_EQ(b.wins, a.wins);
  EXPECT_EQ(b.losses, a.losses);
  EXPECT_EQ(b.pushes, a.pushes);
  EXPECT_EQ(b.doubles, a.doubles);
  EXPECT_EQ(b.splits, a.splits);
  EXPECT_EQ(b.surrenders, a.surrenders);
  EXPECT_EQ(b.dealer_busts, a.dealer_busts);
}

TEST(ReducedMotionTest, AStoredChoiceOutweighsTheSystemsWish) {
  HeadlessGame::Config config = AutoplayRig::ConfigFor(21);
  config.ReducedMotionWish = true;
  HeadlessGame game(config);
  game.Prefs().SetInt(AccessSettings::ReducedMotionKey, 0);
  AccessSettings::Load();  // as the next start reads it
  EXPECT_FALSE(eng::Access::ReducedMotion());
}

}  // namespace
