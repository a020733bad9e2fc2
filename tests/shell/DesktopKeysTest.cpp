// Keyboard play as a desktop player meets it: the arrow keys step between
// the lobby's rooms and Enter plays the centred one; Enter confirms a dialog
// and Escape (the back key) cancels it; keys meant for the lobby do nothing
// while a panel is open over it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/SelectAlertPanel.h"
#include "data/PlayerData.h"
#include "platform/Input.h"
#include "progress/StatisticsPanel.h"
#include "rewards/StorePanel.h"
#include "shell/DialogWorld.h"
#include "shell/MinBetPanel.h"
#include "table/QuitPlayPanel.h"

namespace {

using eng::Input;
using eng::Key;

class DesktopKeys : public DialogWorld {
 protected:
  void Press(Key k, float then_seconds = 0.5f) {
    Input::QueueKey(k, true);
    Input::QueueKey(k, false);
    Game().Frames(1);
    Game().Seconds(then_seconds);
  }
};

TEST_F(DesktopKeys, ArrowKeysStepBetweenRoomsAndEnterPlaysTheCentredOne) {
  Open();
  ASSERT_EQ(Lobby()->CentredCard(), 0);
  Press(Key::Right);
  Press(Key::Right);
  EXPECT_EQ(Lobby()->CentredCard(), 2);
  EXPECT_NEAR(Lobby()->StripX(), Lobby()->LeftPosX - Card(2)->AnchoredPosition().x, 0.5);
  Press(Key::Left);
  EXPECT_EQ(Lobby()->CentredCard(), 1);
  // Quick presses add up before the strip has eased onto a card.
  Input::QueueKey(Key::Right, true);
  Game().Frames(1);
  Input::QueueKey(Key::Right, true);
  Game().Frames(1);
  Game().Seconds(0.5f);
  EXPECT_EQ(Lobby()->CentredCard(), 3);
  for (int i = 0; i < 8; ++i) Press(Key::Right, 0.05f);  // the last room is as far as it goes
  Game().Seconds(0.5f);
  EXPECT_EQ(Lobby()->CentredCard(), 5);
  Press(Key::Left);
  Press(Key::Left);
  Press(Key::Left);
  Press(Key::Left);
  Press(Key::Left);  // back to the first room
  Press(Key::Return, 1);
  EXPECT_EQ(Game().Screen(), "NewMain");
}

TEST_F(DesktopKeys, EnterOnALockedRoomShowsItsPromptAndEnterThereOpensTheChips) {
  Open({}, [] { PlayerData::Instance()->UserChips = 100; });
  // With 100 chips only the cheapest rooms are open.
  int locked = -1;
  for (int i = 0; i < 6 && locked < 0; ++i)
    if (Lobby()->RoomList[static_cast<size_t>(i)]->IsLocked()) locked = i;
  ASSERT_GE(locked, 0);
  for (int i = 0; i < locked; ++i) Press(Key::Right);
  Press(Key::Return);
  ASSERT_NE(MinBetPanel::Instance(), nullptr);
  EXPECT_EQ(Game().Screen(), "Menu");
  Press(Key::Right);  // the prompt is on top: the strip stays
  EXPECT_EQ(Lobby()->CentredCard(), locked);
  Press(Key::Return);  // its confirming button: to the chips
  EXPECT_EQ(MinBetPanel::Instance(), nullptr);
  EXPECT_NE(StorePanel::Instance(), nullptr);
}

TEST_F(DesktopKeys, EnterConfirmsAndEscapeCancelsTheStatisticsReset) {
  Open();
  ASSERT_TRUE(Game().Press("BtnStatistics"));
  Game().Seconds(0.5f);
  ASSERT_NE(StatisticsPanel::Instance(), nullptr);
  eng::Node* stats = StatisticsPanel::Instance()->GetNode();
  PlayerData::Instance()->HandPlayList[0] = 7;
  auto ask = [&] {
    ASSERT_TRUE(PressIn(stats, "BtnReset"));
    Game().Seconds(0.5f);
    ASSERT_TRUE(OnStack(SelectAlertPanel::BackKey));
  };
  ask();
  Input::QueueBackKey();  // Escape
  Game().Frames(2);
  EXPECT_FALSE(OnStack(SelectAlertPanel::BackKey));
  EXPECT_EQ(PlayerData::Instance()->HandPlayList[0], 7) << "cancelled";
  EXPECT_NE(StatisticsPanel::Instance(), nullptr);
  ask();
  Press(Key::Return);
  EXPECT_FALSE(OnStack(SelectAlertPanel::BackKey));
  EXPECT_EQ(PlayerData::Instance()->HandPlayList[0], 0) << "confirmed";
}

TEST_F(DesktopKeys, EnterConfirmsTheLeavePromptOfARoundAndEscapeStays) {
  Open();
  ASSERT_TRUE(Game().Press("BtnPlayNow"));
  Game().Seconds(1);
  ASSERT_EQ(Game().Screen(), "NewMain");
  // The swipe guide of a first visit goes first, by its default button.
  if (Game().CanPress("BtnGotIt")) Press(Key::Return);
  int64_t before = PlayerData::Instance()->UserChips;
  ASSERT_TRUE(Game().Press("BtnDeal"));
  ASSERT_TRUE(Game().RunUntil([&] { return Game().CanPress("BtnStand"); }, 10)) << "no round under way";
  Input::QueueBackKey();
  Game().Frames(2);
  ASSERT_NE(QuitPlayPanel::Instance(), nullptr);
  Input::QueueBackKey();  // Escape: stay at the table
  Game().Frames(2);
  EXPECT_EQ(QuitPlayPanel::Instance(), nullptr);
  EXPECT_EQ(Game().Screen(), "NewMain");
  Input::QueueBackKey();
  Game().Frames(2);
  ASSERT_NE(QuitPlayPanel::Instance(), nullptr);
  Press(Key::Return, 1);  // leave, forfeiting the stake
  EXPECT_EQ(Game().Screen(), "Menu");
  EXPECT_LT(PlayerData::Instance()->UserChips, before);
}

}  // namespace
