// The free-bonus entry of the chips panel on the network clock.
#include "chips/UserChipsShowController.h"
#include "data/PlayerData.h"
#include "data/Tombstone.h"
#include "platform/Image.h"
#include "platform/PrefStore.h"
#include "rewards/RewardsWorld.h"
#include "rewards/VideoShowPanel.h"

namespace {

TEST(BonusCountdown, ArgumentsAreTheRewardAndTwoDigitParts) {
  struct Row {
    double remaining;
    const char *h, *m, *s;
  } rows[] = {
      {10677, "02", "57", "57"},       // 14400 s less 1 h 2 min 3 s
      {10677.9, "02", "57", "57"},     // parts are truncated
      {59.5, "00", "00", "59"},
      {0.4, "00", "00", "00"},
      {90061, "01", "01", "01"},       // a whole day is not shown
      {-5, "00", "00", "00"},
  };
  for (const Row& row : rows) {
    std::vector<std::string> want = {"1000", row.h, row.m, row.s};
    EXPECT_EQ(StoreItemElement::CountdownArgs(1000, row.remaining), want) << row.remaining;
  }
}

class FreeBonusTest : public RewardsWorld {
 protected:
  std::string Amount() { return Bonus() && Bonus()->AmounText ? Bonus()->AmounText->GetText() : "<none>"; }
  // Claims a ready bonus from a freshly opened panel; true when the video offer opened.
  bool ClaimReady() {
    if (VideoShowPanel* offer = VideoShowPanel::Instance()) offer->Hide();
    if (StorePanel::Instance()) CloseStore();
    BonusClaimedLongAgo();
    EXPECT_NE(OpenStore(), nullptr);
    EXPECT_TRUE(game_->Press("BtnFree")) << "the bonus is not claimable";
    return VideoShowPanel::Instance() != nullptr;
  }
};

TEST_F(FreeBonusTest, ANewPlayersBonusIsReadyOnceNetworkTimeIsKnown) {
  OpenSynced();
  ASSERT_EQ(PlayerData::Instance()->LastFreeBonus, eng::DateTime::FromParts(2000, 1, 1));
  ASSERT_NE(OpenStore(), nullptr);
  game_->Frames(1);
  EXPECT_TRUE(Interactable("BtnFree"));
  EXPECT_EQ(Amount(), UiText("Store.VideoComplete", {"1000"}));
  EXPECT_EQ(Bonus()->AmounText->FontSize, StoreItemElement::ReadyFontSize);
  EXPECT_EQ(Bonus()->FreeText->GetColor().a, 1.0f);
}

TEST_F(FreeBonusTest, MovingTheDeviceClockForwardDoesNotMakeItReady) {
  OpenSynced();
  ASSERT_NE(OpenStore(), nullptr);
  ASSERT_TRUE(game_->Press("BtnFree"));
  CloseStore();
  MoveDeviceClock(86400 * 2);
  ASSERT_NE(OpenStore(), nullptr);
  game_->Frames(1);
  EXPECT_FALSE(Interactable("BtnFree"));
  EXPECT_EQ(Amount().rfind("1000 in 03:59:", 0), 0u) << Amount();
  EXPECT_EQ(Bonus()->AmounText->FontSize, StoreItemElement::WaitingFontSize);
}

TEST_F(FreeBonusTest, WithTheNetworkFailingTheBonusRunsOnTheDeviceClockUntilTheTimeArrives) {
  server_.Answer("/primary", 500, "");
  server_.Answer("/secondary", 500, "");
  Open();
  ASSERT_TRUE(WaitFor([&] { return log_.Contains("time endpoint secondary failed"); }));
  ASSERT_NE(OpenStore(), nullptr);
  game_->Frames(1);
  EXPECT_EQ(Time()->Clock(), TimeManager::BonusClock::Device);
  ASSERT_TRUE(Interactable("BtnFree")) << "a new player's first bonus is ready on the device clock";
  ASSERT_TRUE(game_->Press("BtnFree"));
  EXPECT_EQ(PlayerData::Instance()->LastFreeBonus.Ticks(), device_now_);

  // The network time arrives: the wait now runs on it, and the device-clock claim lies in its future.
  server_.Answer("/primary", 200, std::to_string(kServerSeconds));
  Time()->StartTimeSync();
  ASSERT_TRUE(WaitFor([] { return Time()->Sync; }));
  game_->Frames(1);
  EXPECT_EQ(Time()->Clock(), TimeManager::BonusClock::Network);
  EXPECT_FALSE(Interactable("BtnFree"));
  const std::string shown = Amount();  // one whole wait from now, never more
  EXPECT_TRUE(shown == "1000 in 04:00:00" || shown.rfind("1000 in 03:59:", 0) == 0) << shown;
}

TEST_F(FreeBonusTest, CountdownOfAClaimOneHourTwoMinutesThreeSecondsAgo) {
  OpenSynced();
  // Half a second of slack so the frame that draws the text still shows 57 seconds.
  PlayerData::Instance()->LastFreeBonus = Time()->Now().AddSeconds(-3723 + 0.5);
  ASSERT_NE(OpenStore(), nullptr);
  EXPECT_EQ(Amount(), UiText("Store.VideoUnComplete", {"1000", "02", "57", "57"}));
  EXPECT_FALSE(Interactable("BtnFree"));
  // It turns ready by itself when the wait is over.
  PlayerData::Instance()->LastFreeBonus = Time()->Now().AddSeconds(-14400 + 1);
  game_->Seconds(0.5f);
  EXPECT_FALSE(Interactable("BtnFree"));
  game_->Seconds(0.6f);
  EXPECT_TRUE(Interactable("BtnFree"));
  EXPECT_EQ(Amount(), UiText("Store.VideoComplete", {"1000"}));
}

TEST_F(FreeBonusTest, AClaimBooksTheBonusSavesAndRestartsTheCountdown) {
  OpenSynced();
  ASSERT_NE(OpenStore(), nullptr);
  int64_t before = PlayerData::Instance()->UserChips;
  std::string stored_before = game_->Prefs().GetString("PlayerData", "");
  log_.Clear();
  ASSERT_TRUE(game_->Press("BtnFree"));
  EXPECT_EQ(PlayerData::Instance()->UserChips, before + 1000);
  EXPECT_TRUE(log_.Contains("reason:FreeBouns"));
  EXPECT_EQ(PlayerData::Instance()->FreeBounsReward, 1);
  eng::DateTime claimed = PlayerData::Instance()->LastFreeBonus;
  EXPECT_NEAR(Time()->Now().SecondsSince(claimed), 0, 0.1);
  EXPECT_FALSE(Interactable("BtnFree"));
  // The countdown restarts from the full wait in the frame of the claim.
  EXPECT_EQ(Amount(), UiText("Store.VideoUnComplete", {"1000", "04", "00", "00"}));
  game_->Frames(1);
  EXPECT_EQ(Amount(), UiText("Store.VideoUnComplete", {"1000", "03", "59", "59"}));
  // The chips fly to the panel's balance.
  EXPECT_TRUE(StorePanel::Instance()->UserChipsController->Glow->GetNode()->ActiveSelf());
  game_->Seconds(2);
  EXPECT_EQ(PlayerData::Instance()->UserChips, before + 1000);

  // Saved at once: a fresh load of the record has the claim.
  EXPECT_NE(game_->Prefs().GetString("PlayerData", ""), stored_before);
  PlayerData::DestroyInstance();
  EXPECT_EQ(PlayerData::Instance()->FreeBounsReward, 1);
  EXPECT_EQ(PlayerData::Instance()->LastFreeBonus.Ticks(), claimed.Ticks());
}

TEST_F(FreeBonusTest, FromTheThirdClaimOnTheVideoOfferOpensWhileVideosAreLeft) {
  OpenSynced();
  VideoBecomesAvailable();
  ASSERT_TRUE(Ads()->videoEnable);
  EXPECT_FALSE(ClaimReady());
  EXPECT_FALSE(ClaimReady());
  EXPECT_TRUE(ClaimReady());
  EXPECT_TRUE(ClaimReady());
  // No videos left today, or none available: no offer.
  PlayerData::Instance()->VideoWatchCount = Config().VideoPlayCount;
  EXPECT_FALSE(ClaimReady());
  PlayerData::Instance()->VideoWatchCount = 0;
  Ads()->RewardedVideoAvailabilityChangedEvent(false);
  EXPECT_FALSE(ClaimReady());
  EXPECT_EQ(PlayerData::Instance()->FreeBounsReward, 6);
}

}  // namespace
