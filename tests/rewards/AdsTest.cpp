// Interstitials, rewarded videos, the video button and the video offer, with a scripted ad SDK.
#include <algorithm>

#include "chips/UserChipsShowController.h"
#include "core/BuildSettings.h"
#include "core/LanguageInfo.h"
#include "core/RootHooks.h"
#include "core/Sound.h"
#include "data/AchievementStatus.h"
#include "data/CommonSetting.h"
#include "data/GameData.h"
#include "data/Tombstone.h"
#include "platform/LocalAttribution.h"
#include "platform/headless/RecordingAudio.h"
#include "rewards/ADController.h"
#include "rewards/RewardsWorld.h"
#include "rewards/VideoController.h"
#include "rewards/VideoShowPanel.h"
#include "shell/GameRoot.h"
#include "shell/MenuScene.h"
#include "table/NewGamePage.h"

namespace {

// Adds shortcuts for what these tests measure: the calls the scripted SDK recorded, the progress
// of the MakeMoney achievement and the video button's controller.
class AdsTest : public RewardsWorld {
 protected:
  // Matches whole entries, so a call recorded with an argument must be given with it, as in
  // "Init:" plus the key.
  int Count(const std::string& call) { return static_cast<int>(std::count(ads_.Calls.begin(), ads_.Calls.end(), call)); }
  // Progress adds up over the game, so the tests take it before a video and compare the difference
  // afterwards.
  int64_t MakeMoney() {
    return PlayerData::Instance()->AchieveCompleteInfoList[static_cast<size_t>(AchievementStatus::MakeMoney)].FinishCount;
  }
  VideoController* Button() { return VideoController::Instance(); }
};

TEST_F(AdsTest, StartsTheSdkAndRequestsInterstitialsAfterEachCloseAndFailure) {
  OpenSynced();
  EXPECT_EQ(Count("Init:" + BuildSettings::Instance()->AdAppKey), 1);
  EXPECT_EQ(Count("Tracking:on"), 1);
  EXPECT_EQ(Count("LoadInterstitial"), 1);
  ads_.Raise([](eng::AdEvents& e) { e.InterstitialClosed(); });
  ads_.Raise([](eng::AdEvents& e) { e.InterstitialLoadFailed(3, "no fill"); });
  ads_.Raise([](eng::AdEvents& e) { e.InterstitialShowFailed(4, "busy"); });
  game_->Frames(1);
  // One request came from the start, so the three events above add two more, not three.
  EXPECT_EQ(Count("LoadInterstitial"), 3);
  EXPECT_TRUE(log_.Contains("interstitial load failed: 3 no fill"));

  // The root's resume call reaches the controller; nothing shows until one is ready, and nothing is retried.
  RootHooks::Get().ShowInterstitialAd();
  game_->Seconds(2);
  EXPECT_EQ(ads_.InterstitialsShown, 0);
  ads_.InterstitialReady = true;
  RootHooks::Get().ShowInterstitialAd();
  EXPECT_EQ(ads_.InterstitialsShown, 1);

  // The attribution started with its key and keeps a device id.
  auto* attribution = dynamic_cast<eng::LocalAttribution*>(eng::Services::Attribution());
  // Started() and Key() are read from the local implementation, hence the cast; the assertion ends
  // the test before a null pointer is used.
  ASSERT_NE(attribution, nullptr);
  EXPECT_TRUE(attribution->Started());
  EXPECT_EQ(attribution->Key(), BuildSettings::Instance()->AttributionKey);
  EXPECT_EQ(AttributionDeviceId(), attribution->DeviceId());
  EXPECT_EQ(AttributionDeviceId().size(), 36u);
}

TEST_F(AdsTest, EveryFiftiethDealAsksForAnInterstitial) {
  OpenSynced();
  // With an ad always ready, the number shown depends on the deal count alone.
  ads_.InterstitialReady = true;
  struct Row {
    int64_t deals_before;
    bool shown;
  } rows[] = {{48, false}, {49, true}, {50, false}, {99, true}, {149, true}};
  for (const Row& row : rows) {
    // Refilled for each row so that the bets of earlier rows cannot decide whether the next hand
    // can be dealt.
    PlayerData::Instance()->UserChips = 100000;
    CommonSetting::Instance()->HandDragGuide = true;  // the swipe guide would cover Deal
    // The press itself adds one before the check counts: 49 becomes 50 and shows an ad, while 50
    // becomes 51 and does not.
    PlayerData::Instance()->DealCount = row.deals_before;
    GameData::Instance()->RoomId = 0;
    game_->Engine().LoadScreen("NewMain");
    game_->Frames(2);
    ASSERT_NE(NewGamePage::Instance(), nullptr);
    game_->Seconds(1);
    // Taken just before the press, so ads from earlier rows are left out of the difference.
    int shown = ads_.InterstitialsShown;
    ASSERT_TRUE(game_->Press("BtnDeal"));
    EXPECT_EQ(PlayerData::Instance()->DealCount, row.deals_before + 1);
    EXPECT_EQ(ads_.InterstitialsShown - shown, row.shown ? 1 : 0) << "deal " << row.deals_before + 1;
    // Leaving the table makes the next row load it afresh with its own deal count.
    game_->Engine().LoadScreen("Menu");
    game_->Frames(2);
  }
}

TEST_F(AdsTest, TheVideoButtonFollowsAvailabilityAndTheDailyCap) {
  OpenSynced();
  ASSERT_NE(OpenStore(), nullptr);
  ASSERT_NE(Button(), nullptr);
  EXPECT_FALSE(Interactable("BtnVideo"));
  EXPECT_FALSE(Button()->TvShown());

  VideoBecomesAvailable();
  EXPECT_TRUE(Interactable("BtnVideo"));
  // The two checks lie on either side of one second after the button comes on: still hidden at
  // about 0.9 s, shown at about 1.1 s. Half a second later its loop has begun.
  game_->Seconds(0.9f);
  EXPECT_FALSE(Button()->TvShown());
  game_->Seconds(0.2f);
  EXPECT_TRUE(Button()->TvShown());
  EXPECT_FALSE(Button()->TvLooping());
  game_->Seconds(0.5f);
  EXPECT_TRUE(Button()->TvLooping());

  // Unavailable again: off, television hidden.
  ads_.Raise([](eng::AdEvents& e) { e.RewardedVideoUnavailable(); });
  game_->Frames(1);
  EXPECT_FALSE(Ads()->videoEnable);
  EXPECT_FALSE(Interactable("BtnVideo"));
  EXPECT_FALSE(Button()->TvShown());

  // Every video of the day watched: stays off although one is available.
  PlayerData::Instance()->VideoWatchCount = Config().VideoPlayCount;
  VideoBecomesAvailable();
  // The daily cap holds back the button, not the availability flag, so the two must be checked
  // separately.
  EXPECT_TRUE(Ads()->videoEnable);
  EXPECT_FALSE(Interactable("BtnVideo"));
  game_->Seconds(2);
  EXPECT_FALSE(Button()->TvShown());
  EXPECT_FALSE(game_->Press("BtnVideo"));
  EXPECT_EQ(ads_.VideosShown, 0);
}

// Starting a video uses up the availability, and the reward alone does not bring it back. The test
// lets the button return twice, first through the poll and then through the SDK's event.
TEST_F(AdsTest, AfterAPaidVideoTheButtonWaitsForTheNextAvailabilityReport) {
  OpenSynced();
  ASSERT_NE(OpenStore(), nullptr);
  VideoBecomesAvailable();
  // By the 30-second poll.
  ASSERT_TRUE(game_->Press("BtnVideo"));
  EXPECT_EQ(ads_.VideosShown, 1);
  EXPECT_TRUE(Ads()->playing);
  EXPECT_FALSE(Ads()->videoEnable);
  EXPECT_FALSE(Interactable("BtnVideo"));
  VideoRewarded();
  EXPECT_FALSE(Ads()->playing);
  // Sets the poll's countdown to its full length, so the checks at 29.5 s and 30.5 s fall just
  // before and just after it runs out.
  Ads()->delayTime = AdMediationHelper::PollSeconds;
  game_->Seconds(29.5f);
  EXPECT_FALSE(Interactable("BtnVideo"));
  game_->Seconds(1);
  EXPECT_TRUE(Interactable("BtnVideo"));
  // By the SDK's event.
  ASSERT_TRUE(game_->Press("BtnVideo"));
  VideoRewarded();
  EXPECT_FALSE(Interactable("BtnVideo"));
  VideoBecomesAvailable();
  EXPECT_TRUE(Interactable("BtnVideo"));
  EXPECT_EQ(PlayerData::Instance()->VideoWatchCount, 2);
}

// The lobby and the store panel each show the reward text, so booking it once per display would
// pay double.
TEST_F(AdsTest, AVideoWatchedInTheLobbyPaysOnceThoughTwoDisplaysShowIt) {
  OpenSynced();
  ASSERT_NE(OpenStore(), nullptr);
  game_->Seconds(1);  // the lobby's balance has settled
  int64_t before = PlayerData::Instance()->UserChips;
  int64_t make_money = MakeMoney();
  VideoBecomesAvailable();
  ASSERT_TRUE(game_->Press("BtnVideo"));
  VideoRewarded();
  UserChipsShowController* lobby = MenuScene::Instance()->UserChipsController;
  UserChipsShowController* panel = StorePanel::Instance()->UserChipsController;
  ASSERT_TRUE(lobby && lobby->VideoRewardText && panel && panel->VideoRewardText);
  EXPECT_TRUE(lobby->VideoRewardText->GetNode()->ActiveSelf());
  EXPECT_TRUE(panel->VideoRewardText->GetNode()->ActiveSelf());
  EXPECT_EQ(PlayerData::Instance()->UserChips, before) << "booked when the text reaches the balance";
  game_->Seconds(3.5f);
  EXPECT_FALSE(lobby->VideoRewardText->GetNode()->ActiveSelf());
  EXPECT_EQ(PlayerData::Instance()->UserChips, before + Config().VideoPlayReward);
  EXPECT_EQ(MakeMoney(), make_money + Config().VideoPlayReward);
  EXPECT_EQ(PlayerData::Instance()->VideoWatchCount, 1);
  // The extra two seconds would reveal a second booking that arrives late from the other display.
  game_->Seconds(2);
  EXPECT_EQ(PlayerData::Instance()->UserChips, before + Config().VideoPlayReward);
}

TEST_F(AdsTest, TheVideoOfferPlaysAVideoThatCountsTowardsMakeMoney) {
  OpenSynced();
  VideoBecomesAvailable();
  int64_t make_money = MakeMoney();
  ASSERT_NE(VideoShowPanel::Open(), nullptr);
  game_->Frames(1);
  EXPECT_TRUE(game_->Engine().CanPress("BtnWatch"));
  ASSERT_TRUE(game_->Press("BtnWatch"));
  EXPECT_EQ(ads_.VideosShown, 1);
  // The offer closes before the reward arrives, so the payment below cannot depend on the panel
  // still being open.
  game_->Frames(1);
  EXPECT_EQ(VideoShowPanel::Instance(), nullptr);
  VideoRewarded();
  // No waiting is needed here: the achievement has moved by the end of the frame that delivers the
  // reward.
  EXPECT_EQ(MakeMoney(), make_money + Config().VideoPlayReward);

  // Closing the offer, by button or back key, plays nothing.
  ASSERT_NE(VideoShowPanel::Open(), nullptr);
  game_->BackKey();
  game_->Frames(1);
  EXPECT_EQ(VideoShowPanel::Instance(), nullptr);
  // Still the one video from the first half of the test.
  EXPECT_EQ(ads_.VideosShown, 1);
}

// The distance between the opening time and the clock counts in both directions, and exactly 24
// hours is already a new day. Without the negative side, a day opened under a clock running a year
// ahead would keep the videos locked until the clock caught up.
TEST_F(AdsTest, ADayApartEitherWayStartsANewVideoDay) {
  OpenSynced();
  const int64_t hour = eng::DateTime::TicksPerHour;
  struct Case {
    int64_t opened_hours_ago;  // negative: the day was opened under a clock that was ahead
    bool new_day;
  } cases[] = {{23, false}, {24, true}, {-23, false}, {-24, true}, {-24 * 365, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.opened_hours_ago);
    // The test clock stands still unless it is moved, so this reading equals the one the game
    // takes and can be compared to the tick.
    const int64_t now = eng::DateTime::Now().Ticks();
    // Subtracting a negative number of hours puts the opening in the future: -24 gives a day
    // opened 24 hours from now.
    GameData::Instance()->OpenDateTime = eng::DateTime(now - c.opened_hours_ago * hour, eng::DateTimeKind::Local);
    PlayerData::Instance()->VideoWatchCount = Config().VideoPlayCount;
    // More than a query: when it returns true it has also cleared the watch count and moved the
    // opening time to now, as the next checks show. Calling it twice would therefore give a
    // different second answer.
    EXPECT_EQ(GameRoot::Instance()->IsNewDay(), c.new_day);
    EXPECT_EQ(PlayerData::Instance()->VideoWatchCount, c.new_day ? 0 : Config().VideoPlayCount);
    if (c.new_day) {
      EXPECT_EQ(GameData::Instance()->OpenDateTime.Ticks(), now);
    }
  }
}

TEST_F(AdsTest, UsedUpVideosSaySoAndWhenTheyComeBackWhichTheyDoOnTime) {
  OpenSynced();
  // Opened 20 hours ago, so 4 of the 24 hours remain and the text must read 04:00:00.
  const int64_t opened = eng::DateTime::Now().Ticks() - 20 * eng::DateTime::TicksPerHour;
  GameData::Instance()->OpenDateTime = eng::DateTime(opened, eng::DateTimeKind::Local);
  PlayerData::Instance()->VideoWatchCount = Config().VideoPlayCount;
  VideoBecomesAvailable();
  ASSERT_NE(OpenStore(), nullptr);
  game_->Frames(1);
  ASSERT_NE(Button()->VideoText, nullptr);
  EXPECT_FALSE(Interactable("BtnVideo"));
  EXPECT_EQ(Button()->VideoText->GetText(), UiText("Video.LimitUntil", {"04", "00", "00"}));
  // 3 h 59 min of the remaining 4 hours pass, which leaves one minute. Just the device clock
  // moves; a single frame is enough to redraw the text.
  MoveDeviceClock(3 * 3600 + 59 * 60);
  game_->Frames(1);
  EXPECT_EQ(Button()->VideoText->GetText(), UiText("Video.LimitUntil", {"00", "01", "00"}));
  // The day ends while the panel is open: the videos come back at once.
  MoveDeviceClock(60);
  // The last minute completes the 24 hours. This frame alone has to notice the new day, since
  // nothing is pressed or reopened.
  game_->Frames(1);
  EXPECT_EQ(PlayerData::Instance()->VideoWatchCount, 0);
  EXPECT_TRUE(Interactable("BtnVideo"));
  EXPECT_EQ(Button()->VideoText->GetText(), UiText("Store.Video", {}));
  for (const char* language : {"English", "German"}) {
    LanguageService::Instance()->SetLanguage(LanguageInfo(language));
    // A brace left in the text would mean a placeholder that the translation did not fill.
    EXPECT_EQ(UiText("Video.LimitUntil", {"01", "02", "03"}).find('{'), std::string::npos) << language;
  }
}

// Runs all four combinations of the music setting and the video's outcome, each in a newly started
// game.
TEST_F(AdsTest, TheMusicComesBackAfterAVideoOnlyWhenSwitchedOn) {
  for (bool music_on : {true, false}) {
    for (bool fails : {false, true}) {
      SCOPED_TRACE(std::string(music_on ? "music on" : "music off") + (fails ? ", show failed" : ", rewarded"));
      OpenSynced();
      CommonSetting::Instance()->IsMusic = music_on;
      Sound::PlayMusic();
      auto& audio = game_->Platform().Audio();
      EXPECT_EQ(audio.IsMusicPlaying(), music_on);
      VideoBecomesAvailable();
      int64_t chips = PlayerData::Instance()->UserChips;
      // Starts the video directly, without the store or its button. The music must be silent
      // during it whatever the setting.
      ASSERT_TRUE(Ads()->PlayAd());
      EXPECT_FALSE(audio.IsMusicPlaying());
      if (fails) {
        // A failed show ends the video as a reward does, so the music must return here too, but
        // nothing is counted or paid.
        ads_.Raise([](eng::AdEvents& e) { e.RewardedVideoShowFailed(520, "no engine"); });
        game_->Frames(1);
      } else {
        VideoRewarded();
      }
      EXPECT_EQ(audio.IsMusicPlaying(), music_on);
      // Chips are booked when the reward text reaches the balance, so the total is read after
      // that; in the failed case the wait shows that nothing is paid late.
      game_->Seconds(4);
      EXPECT_EQ(PlayerData::Instance()->VideoWatchCount, fails ? 0 : 1);
      EXPECT_EQ(PlayerData::Instance()->UserChips, chips + (fails ? 0 : Config().VideoPlayReward));
      // The game holds a pointer to ads_, so it has to be gone before the scripted SDK is
      // replaced. The fresh one starts the next pass without the availability and calls of this
      // one.
      game_.reset();
      ads_ = eng::ScriptedAdMediation();
    }
  }
}

}  // namespace
