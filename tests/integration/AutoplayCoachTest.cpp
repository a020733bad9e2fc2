// Automated play switches the table's coach off: a program's plays are not
// the player's practice, so the room's practice ledger stays as it was. With
// the coach kept on, the same play is booked there.
#include <gtest/gtest.h>

#include "app/AutoPlayer.h"
#include "data/CoachSettings.h"
#include "integration/AutoplayRig.h"
#include "table/HintController.h"

namespace {

int64_t DecisionsBookedIn(bool keep_coach) {
  AutoplayRig rig(5);
  CoachSettings::SetMode(HintMode::OnRequest);
  CoachSettings::SetPracticeNotes(true);
  Options o = AutoplayRig::RulesOptions(6, false, true, false);
  AutoPlayer::Prepare(o);
  AutoPlayer player(rig.Game.World(), o);
  player.KeepCoach = keep_coach;
  std::string error;
  EXPECT_TRUE(player.Play(30, &error)) << error;
  return HintController::RoomTotals(o.Room).Decisions;
}

TEST(AutoplayCoachTest, AProgramsPlaysStayOutOfThePracticeLedger) {
  EXPECT_EQ(DecisionsBookedIn(false), 0);
  EXPECT_GT(DecisionsBookedIn(true), 0) << "the coach kept on books the same play";
}

}  // namespace
