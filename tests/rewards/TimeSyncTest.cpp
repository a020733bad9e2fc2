// The network clock: the primary and secondary endpoints, the fallback to the
// device clock, the first-sync watch, the resume rule and the install-time record.
#include "platform/PrefStore.h"
#include "rewards/RewardsWorld.h"
#include "rewards/TimeController.h"

namespace {

// Ticks are integers, so tests cast to double before dividing by this; otherwise the fraction of a
// second would be lost.
constexpr int64_t kSecond = eng::DateTime::TicksPerSecond;

TEST(TimeManagerParse, AcceptsDecimalSecondsOnly) {
  struct Row {
    const char* body;
    // nullopt marks a body the parser must reject; "0" is a valid answer and gives the Unix epoch
    // itself.
    std::optional<int64_t> seconds;
  } rows[] = {
      {"1767225600", 1767225600}, {" \t1767225600\r\n", 1767225600}, {"+42", 42}, {"-42", -42}, {"0", 0},
      {"", std::nullopt},          {"   ", std::nullopt},             {"12a", std::nullopt},
      {"1.5", std::nullopt},       {"++1", std::nullopt},            {"1 2", std::nullopt},
      {"<html>", std::nullopt},    {"99999999999999999999", std::nullopt},  // beyond 64 bits
      {"300000000000", std::nullopt},                                      // beyond year 9999
  };
  for (const Row& row : rows) {
    std::optional<eng::DateTime> t = TimeManager::ParseSeconds(row.body);
    // ASSERT ends the test on a mismatch, so *row.seconds below is read only when it holds a
    // value.
    ASSERT_EQ(t.has_value(), row.seconds.has_value()) << '"' << row.body << '"';
    if (t) {
      EXPECT_EQ(t->Ticks(), eng::DateTime::UnixEpochTicks + *row.seconds * kSecond) << row.body;
    }
  }
}

class TimeSyncTest : public RewardsWorld {};

TEST_F(TimeSyncTest, PrimaryAnswerGivesAClockThatRunsOnRealTime) {
  OpenSynced();
  EXPECT_EQ(server_.RequestCount(), 1);
  EXPECT_TRUE(Time()->SyncComplete);
  EXPECT_TRUE(log_.Contains("Server time: " + ServerTimeText()));
  eng::DateTime server = eng::DateTime::FromUnixSeconds(kServerSeconds);
  EXPECT_EQ(Time()->NetTimeNow, server);
  int64_t start = Time()->Now().Ticks();
  EXPECT_NEAR(static_cast<double>(start - server.Ticks()) / kSecond,
              eng::Time::RealtimeSinceStartup() - Time()->baseRealTime, 1e-6);
  // Two seconds of real time later the clock moved by two seconds, whatever the device clock does.
  MoveDeviceClock(86400 * 30);
  game_->Seconds(2);
  EXPECT_NEAR(static_cast<double>(Time()->Now().Ticks() - start) / kSecond, 2.0, 0.02);
  // The device clock was moved 30 days ahead, so a clock that followed it would show almost no gap
  // here; a lag of over one day proves it did not.
  EXPECT_LT(Time()->Now().Ticks(), eng::DateTime::UtcNow().Ticks() - 86400 * kSecond);
}

TEST_F(TimeSyncTest, AnUnreadablePrimaryAsksTheSecondaryOneSecondLater) {
  server_.Answer("/primary", 200, "soon");
  // The extra 60 seconds mark this answer as the secondary's when NetTimeNow is checked.
  server_.Answer("/secondary", 200, std::to_string(kServerSeconds + 60));
  Open();
  ASSERT_TRUE(WaitFor([] { return Time()->SyncComplete; })) << "the primary's answer never arrived";
  // SyncComplete says the first attempt ended, Sync that a network time was taken; a failed
  // primary sets only the first.
  EXPECT_FALSE(Time()->Sync);
  double failed_at = eng::Time::RealtimeSinceStartup();
  // The secondary request leaves on the frame its one-second timer fires.
  while (eng::Services::Http()->InFlight() == 0 && eng::Time::RealtimeSinceStartup() - failed_at < 3) game_->Frames(1);
  // If no request leaves, the loop gives up after 3 seconds and the upper bound, about 1.033 s,
  // fails.
  double waited = eng::Time::RealtimeSinceStartup() - failed_at;
  EXPECT_GE(waited, 1.0 - 1e-3);
  EXPECT_LT(waited, 1.0 + 2.0 / 60);
  ASSERT_TRUE(WaitFor([] { return Time()->Sync; }));
  EXPECT_EQ(Time()->NetTimeNow, eng::DateTime::FromUnixSeconds(kServerSeconds + 60));
  EXPECT_EQ(server_.RequestCount(), 2);
}

TEST_F(TimeSyncTest, BothEndpointsFailingLeavesTheDeviceClock) {
  // Nothing listens at the secondary's address, so server_ counts the primary's request alone and
  // the total below stays 1.
  test::LoopbackServer refusing(test::LoopbackServer::Mode::NotListening);
  server_.Answer("/primary", 503, "busy");
  Open({}, &refusing);
  ASSERT_TRUE(WaitFor([&] { return log_.Contains("time endpoint secondary failed"); })) << "the secondary was not asked";
  // Three seconds outlast the one-second delay between endpoints, so a repeated request would show
  // up in the count.
  game_->Seconds(3);
  EXPECT_TRUE(Time()->SyncComplete);
  EXPECT_FALSE(Time()->Sync);
  EXPECT_EQ(Time()->Now(), eng::DateTime::UtcNow());
  MoveDeviceClock(3600);
  EXPECT_EQ(Time()->Now().Ticks(), device_now_);
  // Tried once each, never again.
  EXPECT_EQ(server_.RequestCount(), 1);
  EXPECT_EQ(eng::Services::Http()->InFlight(), 0u);
}

TEST_F(TimeSyncTest, TheFirstSyncCountsAsEndedAfterTenSeconds) {
  server_.Hang("/primary");
  Open();
  ASSERT_TRUE(WaitFor([&] { return server_.RequestCount() == 1; }));
  // Counts from the wait already accumulated: with syncWaitTime at 0.2 this runs 9.6 s, stopping
  // at 9.8, and the next 0.3 s crosses the ten-second limit.
  game_->Seconds(9.8f - static_cast<float>(Time()->syncWaitTime));
  EXPECT_FALSE(Time()->SyncComplete);
  game_->Seconds(0.3f);
  EXPECT_TRUE(Time()->SyncComplete);
  EXPECT_FALSE(Time()->Sync);
  EXPECT_EQ(Time()->Now(), eng::DateTime::UtcNow());
}

TEST_F(TimeSyncTest, ResumeAfterTwoMinutesRestartsTheSyncButNotAfterThirtySeconds) {
  OpenSynced();
  game_->Pause(true);
  // The clock moves between the two Pause calls, so the resume sees a 30-second absence without
  // real waiting.
  MoveDeviceClock(30);
  game_->Pause(false);
  game_->Frames(2);
  EXPECT_TRUE(Time()->Sync);
  EXPECT_EQ(server_.RequestCount(), 1);

  // The next answer never comes: the entry stays disabled while the sync is pending.
  server_.Hang("/primary");
  game_->Pause(true);
  MoveDeviceClock(120);
  game_->Pause(false);
  // No frame has run since the resume, so Sync must be dropped by the resume itself.
  EXPECT_FALSE(Time()->Sync);
  ASSERT_TRUE(WaitFor([&] { return server_.RequestCount() == 2; }));
  // An old claim keeps a recent one from being the reason BtnFree is disabled.
  BonusClaimedLongAgo();
  ASSERT_NE(OpenStore(), nullptr);
  game_->Frames(2);
  EXPECT_FALSE(Interactable("BtnFree"));
}

TEST_F(TimeSyncTest, InstallTimeIsStoredOnceTheNetworkTimeArrives) {
  server_.Answer("/primary", 500, "");
  server_.Answer("/secondary", 500, "");
  Open();
  eng::PrefStore& prefs = game_->Prefs();
  ASSERT_TRUE(WaitFor([&] { return log_.Contains("time endpoint secondary failed"); }));
  game_->Seconds(11);
  EXPECT_FALSE(prefs.HasKey(TimeController::ExistKey));
  // The first 10 s wait ended without network time, so the second is already running.
  EXPECT_EQ(TimeController::Instance()->count, 2);

  // The network comes back; the record is written at the end of the second wait (10 s + 20 s).
  server_.Answer("/primary", 200, std::to_string(kServerSeconds));
  // Nothing retries after both endpoints fail, so the sync is started by hand.
  Time()->StartTimeSync();
  ASSERT_TRUE(WaitFor([] { return Time()->Sync; }));
  double now = eng::Time::RealtimeSinceStartup();
  // Runs up to 29.5 s since startup: if now is 12, that is 17.5 s. One more second then passes the
  // 30 s mark.
  game_->Seconds(static_cast<float>(29.5 - now));
  EXPECT_FALSE(prefs.HasKey(TimeController::ExistKey));
  game_->Seconds(1);
  ASSERT_TRUE(prefs.HasKey(TimeController::ExistKey));
  // The default of -1 tells a stored 0 from a missing key.
  EXPECT_EQ(prefs.GetInt(TimeController::ExistKey, -1), 0);
  std::optional<eng::DateTime> stored =
      TimeController::ParseDefaultText(prefs.GetString(TimeController::FirstTimeKey, ""));
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->Year(), eng::DateTime::FromUnixSeconds(kServerSeconds).Year());
  // The record holds the network time at the moment of writing, not of the sync: with now at 12,
  // about 18 s after kServerSeconds.
  EXPECT_NEAR(stored->SecondsSince(eng::DateTime::FromUnixSeconds(kServerSeconds)), 30 - now, 2);

  // A record held only in the store is read back when asked for.
  TimeController::Instance()->firstTime = eng::DateTime::FromParts(1990, 1, 1);
  EXPECT_EQ(TimeController::Instance()->FirstTime().Ticks(), stored->Ticks());
}

}  // namespace
