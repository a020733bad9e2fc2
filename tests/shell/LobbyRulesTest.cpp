/*
 * Pins down the lobby's rules for card scale, locks, the reward badge, the rating prompt and strip
 * snapping, and the building of the support mail link. The functions are called directly with
 * tables of inputs, without starting a game, so the limits can be tested on both sides.
 */
#include <gtest/gtest.h>

#include "shell/LobbyRules.h"
#include "shell/SupportMail.h"

// The rows fit 1 - 0.2 * |offset| / 400, held at 0.8: an offset of 199 gives 1 - 0.0995 = 0.9005.
// A card is lit only above 0.9, so exactly 200 is already dark.
TEST(LobbyRules, CardScaleAroundTheCentreLine) {
  struct Row {
    float offset;
    float scale;
    bool lit;
  };
  const Row rows[] = {
      {0, 1.0f, true},      {-0.0f, 1.0f, true},  {199, 0.9005f, true}, {-199, 0.9005f, true},
      {200, 0.9f, false},   {-200, 0.9f, false},  {201, 0.8995f, false}, {400, 0.8f, false},
      {-400, 0.8f, false},  {800, 0.8f, false},   {-2000, 0.8f, false},
  };
  for (const Row& r : rows) {
    float s = LobbyRules::CardScale(r.offset, 400);
    EXPECT_NEAR(s, r.scale, 1e-5f) << "offset " << r.offset;
    EXPECT_EQ(LobbyRules::IsHighlighted(s), r.lit) << "offset " << r.offset;
  }
}

// In the list true means open and false means locked; a negative index is treated like a missing
// entry.
TEST(LobbyRules, ARoomIsLockedOnlyByAFalseEntry) {
  const std::vector<bool> locks = {true, true, true, true, false, false};
  EXPECT_FALSE(LobbyRules::IsRoomLocked(locks, 0));
  EXPECT_FALSE(LobbyRules::IsRoomLocked(locks, 3));
  EXPECT_TRUE(LobbyRules::IsRoomLocked(locks, 4));
  EXPECT_TRUE(LobbyRules::IsRoomLocked(locks, 5));
  // No entry: open.
  EXPECT_FALSE(LobbyRules::IsRoomLocked(locks, 6));
  EXPECT_FALSE(LobbyRules::IsRoomLocked({}, 4));
  EXPECT_FALSE(LobbyRules::IsRoomLocked(locks, -1));
}

// An entry counts when FinishStep is ahead of RewardStep. In the last list (3, 3) adds nothing and
// the other three add one each.
TEST(LobbyRules, BadgeCountsUnclaimedAchievementsNotSteps) {
  auto info = [](int32_t reward, int32_t finish) {
    AchieveCompleteInfo a;
    a.RewardStep = reward;
    a.FinishStep = finish;
    return a;
  };
  EXPECT_EQ(LobbyRules::ReadyRewardCount({}), 0);
  EXPECT_EQ(LobbyRules::ReadyRewardCount({info(0, 0), info(3, 3), info(1, 1)}), 0);
  // Three steps waiting on one achievement count once.
  EXPECT_EQ(LobbyRules::ReadyRewardCount({info(0, 3), info(2, 3), info(3, 3), info(0, 1)}), 3);
}

TEST(LobbyRules, RatingIsOfferedEveryThirdStartOncePerRunUntilRated) {
  struct Row {
    bool rated;
    int32_t launches;
    bool offered;
    bool expect;
  };
  // The launch count must divide by three, yet a row with 3 expects no offer once the player has
  // rated or was already asked in this run.
  const Row rows[] = {
      {false, 3, false, true},  {false, 6, false, true},  {false, 9, false, true},  {false, 1, false, false},
      {false, 2, false, false}, {false, 4, false, false}, {false, 3, true, false},  {true, 3, false, false},
      {true, 6, false, false},
  };
  for (const Row& r : rows)
    EXPECT_EQ(LobbyRules::ShouldOfferRating(r.rated, r.launches, r.offered), r.expect)
        << r.rated << " " << r.launches << " " << r.offered;
}

TEST(LobbyRules, ReleasedStripRestsOnTheNearestCard) {
  const std::vector<float> cards = {360, 760, 1160, 1560, 1960, 2360};
  // Card 0 centred at strip x 0, card 1 at -400, ...
  EXPECT_FLOAT_EQ(LobbyRules::SnapStripX(0, cards, 360), 0);
  // The centre line lies at 360 - x on the strip. At -199 that is 559, which is 199 from card 0
  // and 201 from card 1, so card 0 wins; at -201 card 1 wins and rests at 360 - 760 = -400.
  EXPECT_FLOAT_EQ(LobbyRules::SnapStripX(-199, cards, 360), 0);
  EXPECT_FLOAT_EQ(LobbyRules::SnapStripX(-201, cards, 360), -400);
  EXPECT_FLOAT_EQ(LobbyRules::SnapStripX(-1490, cards, 360), -1600);
  // Past either end: the end card.
  EXPECT_FLOAT_EQ(LobbyRules::SnapStripX(300, cards, 360), 0);
  EXPECT_FLOAT_EQ(LobbyRules::SnapStripX(-5000, cards, 360), -2000);
  // With no cards the strip stays where it was released.
  EXPECT_FLOAT_EQ(LobbyRules::SnapStripX(-123, {}, 360), -123);
}

TEST(SupportMail, SubjectIsUrlEncodedAndBodyEmpty) {
  std::string subject = SupportMail::Subject("1.0.0", "Linux 6.1", "Desktop", "Headless");
  EXPECT_EQ(subject, "Brightfelt - Support 1.0.0-Linux 6.1DesktopHeadless");
  EXPECT_EQ(SupportMail::Link("help@example.org", subject),
            "mailto:help@example.org?subject=Brightfelt%20-%20Support%201.0.0-Linux%206.1DesktopHeadless&body=");
  EXPECT_EQ(SupportMail::UrlEncode("a&b=c?d/e+f~_."), "a%26b%3Dc%3Fd%2Fe%2Bf~_.");
  // Encoding goes byte by byte, so one character of two UTF-8 bytes becomes two escapes.
  EXPECT_EQ(SupportMail::UrlEncode("\xC3\xA9"), "%C3%A9");
}
