// The achievement notice on the overlay: queued steps one after another, on
// real time while the game's time stands still.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/HeadlessGame.h"
#include "data/Tombstone.h"
#include "data/XmlConfigManager.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "progress/AchieveFinishElement.h"

namespace {

class AchievementNotice : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Log::SetEcho(false);
    game_ = std::make_unique<HeadlessGame>();
    // Installing twice is deliberate: the first test counts the overlay children that carry the
    // element and expects exactly one.
    InstallAchievementNotice(game_->Engine().OverlayRoot());
    InstallAchievementNotice(game_->Engine().OverlayRoot());
  }
  void TearDown() override {
    // The time scale is static state that outlives the game object, and one test sets it to 0.
    // Without this line a later test in the same process would start with its time stopped.
    eng::Time::SetTimeScale(1);
    game_.reset();
  }
  HeadlessGame& Game() { return *game_; }
  static float Y() { return AchieveFinishElement::Instance()->GetNode()->AnchoredPosition().y; }
  static std::string Title() { return AchieveFinishElement::Instance()->TitleText->GetText(); }
  static std::string Desc() { return AchieveFinishElement::Instance()->DescText->GetText(); }
  // Steps count from 1, as they do in the queue entries, while the goal list counts from 0. A step
  // of 0 would wrap to a huge index, and at() would throw.
  static std::string Goal(int achievement, size_t step) {
    return std::to_string(
        XmlConfigManager::Instance()->XmlConfig.AchieveItemList.at(static_cast<size_t>(achievement)).GoalList().at(step - 1));
  }
  int Toasts() {
    return static_cast<int>(std::count(Game().Sounds().begin(), Game().Sounds().end(), "achievement_toast"));
  }
  std::unique_ptr<HeadlessGame> game_;
};

TEST_F(AchievementNotice, QueuedStepsSlideInOneAfterAnotherOnRealTime) {
  size_t notices = 0;
  for (size_t i = 0; i < Game().Engine().OverlayRoot()->ChildCount(); ++i)
    if (Game().Engine().OverlayRoot()->Child(i)->GetComponent<AchieveFinishElement>()) ++notices;
  ASSERT_EQ(notices, 1u) << "installed once however often it is called";
  AchieveFinishElement* notice = AchieveFinishElement::Instance();
  ASSERT_NE(notice, nullptr);
  const float rest = notice->RestY;
  ASSERT_GT(rest, 0) << "rests out of sight above the top edge";
  Game().Frames(3);
  EXPECT_FALSE(notice->IsShow);
  EXPECT_EQ(Y(), rest);

  eng::Time::SetTimeScale(0);  // as a dialog that stops the game would
  Game().ClearSounds();
  // Each entry is an achievement index, a bar and a step: "7|1" is expected to show the title,
  // icon and first goal of achievement 7.
  Tombstone::Instance()->AchieveFinishIndex = {"7|1", "8|2"};
  Game().Frames(1);
  EXPECT_TRUE(notice->IsShow);
  EXPECT_EQ(Toasts(), 1);
  EXPECT_EQ(Title(), "Hit Me");
  EXPECT_EQ(Desc(), "Hit " + Goal(7, 1) + " times");
  ASSERT_NE(notice->IconImage->GetSprite(), nullptr);
  EXPECT_EQ(notice->IconImage->GetSprite()->Name, "achieve7");
  // An entry leaves the queue when its notice appears, not when it has finished, so only the
  // second one is left here.
  EXPECT_EQ(Tombstone::Instance()->AchieveFinishIndex, (std::vector<std::string>{"8|2"}));

  // Seconds after the first notice appeared, and where it is then.
  struct Row {
    float at;
    float y;
    const char* title;
  };
  const Row rows[] = {
      {0.30f, -rest, "Hit Me"},        // slid in within 0.2 s
      {1.90f, -rest, "Hit Me"},        // stays
      {2.50f, -rest, "Steady Hand"},  // the first went back at 2.2 s; the second is in
      {4.00f, -rest, "Steady Hand"},
  };
  float now = 0;
  for (const Row& row : rows) {
    // The rows hold times since the first notice, so each pass plays only the difference: 0.30,
    // 1.60, 0.60 and 1.50 seconds.
    Game().Seconds(row.at - now);
    now = row.at;
    EXPECT_FLOAT_EQ(Y(), row.y) << "at " << row.at << " s";
    EXPECT_EQ(Title(), row.title) << "at " << row.at << " s";
  }
  EXPECT_EQ(Desc(), "Stand " + Goal(8, 2) + " times");
  EXPECT_EQ(Toasts(), 2);
  // This brings the clock to 4.60 s, just past the second notice's return.
  Game().Seconds(0.6f);  // the second went back at about 4.45 s
  EXPECT_FLOAT_EQ(Y(), rest);
  EXPECT_FALSE(notice->IsShow);
  EXPECT_TRUE(Tombstone::Instance()->AchieveFinishIndex.empty());
  EXPECT_EQ(eng::Time::TimeScale(), 0) << "nothing here restarted the game's time";
}

TEST_F(AchievementNotice, AnEntryThatDoesNotReadIsSkipped) {
  // The first entry has no separator and the second has an index far above the others used here;
  // only "9|1" may show. Four frames give each of the three entries at least one, so the test does
  // not depend on how many are dropped per frame.
  Tombstone::Instance()->AchieveFinishIndex = {"junk", "99|1", "9|1"};
  Game().Frames(4);
  AchieveFinishElement* notice = AchieveFinishElement::Instance();
  EXPECT_TRUE(notice->IsShow);
  EXPECT_EQ(Title(), "Double Down");
  EXPECT_TRUE(Tombstone::Instance()->AchieveFinishIndex.empty());
}

}  // namespace
