// Achievement notices slide over the table's top bar: while a round is dealt
// and played they wait; one already sliding when the deal starts finishes.
#include "progress/AchieveFinishElement.h"
#include "data/Tombstone.h"
#include "TableWorld.h"

TEST_F(TableWorld, AchievementNoticesWaitWhileARoundIsPlayed) {
  Open();
  AchieveFinishElement* notice = AchieveFinishElement::Instance();
  ASSERT_NE(notice, nullptr);
  // One already sliding when the deal starts runs its course.
  Tombstone::Instance()->AchieveFinishIndex.push_back("0|1");
  Game().Frames(2);
  ASSERT_TRUE(notice->IsShow);
  Stack(Ranks({10, 10, 7, 9}));
  Deal();
  Tombstone::Instance()->AchieveFinishIndex.push_back("1|1");
  Game().Seconds(2.6f);
  EXPECT_FALSE(notice->IsShow) << "the first one finished in its 2.4 s";
  // The next waits for the round to end.
  Game().Seconds(2.0f);
  EXPECT_FALSE(notice->IsShow);
  EXPECT_EQ(Tombstone::Instance()->AchieveFinishIndex.size(), 1u);
  Press("BtnStand");
  RunToResult();
  Game().Frames(2);
  EXPECT_TRUE(notice->IsShow) << "shown once the round is over";
}
