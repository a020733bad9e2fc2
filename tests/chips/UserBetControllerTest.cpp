/*
 * Drives the chip stacks of a table through simulated frames and checks what is shown against what
 * is staked. A bet changes the amounts at once and sends chips flying; when the last one lands,
 * the stack replaces them with a row broken down from the total. Actions pressed during a flight
 * wait in the seat's UserActionList until that rebuild. Each test therefore acts, advances time
 * past the flight, and only then looks at the row, the label and the stored values. Wins, losses,
 * surrender, doubling and splitting are checked the same way, including where the chips go and
 * when they vanish.
 */
#include <algorithm>

#include "ChipsWorld.h"
#include "platform/Tween.h"

namespace {
// Waits are built from this flight time. Most add 0.05 or 0.1 seconds so that the landing frame is
// surely past.
constexpr float kFly = GameConfig::ChipFlyTime;

class BetStackTest : public ChipsWorld {
 protected:
  void SetUp() override {
    ChipsWorld::SetUp();
    MakeTable();
  }
  std::string Label() const { return stack_->BetText->GetText(); }
  bool LabelShown() const { return stack_->BetShowGo->ActiveSelf(); }
  // Canvas x of the live chips in list order.
  std::vector<float> Xs() const {
    std::vector<float> xs;
    for (const auto& c : stack_->BetItemList)
      if (c) xs.push_back(c->Position().x);
    return xs;
  }
};

// betCount is the number of chips still in the air, and BetComplete stays false until it reaches
// zero. That makes three quick presses end in one rebuild for 40, not three rebuilds for 5, 15 and
// 40.
TEST_F(BetStackTest, FastPressesFlyAtOnceAndRebuildOnceForTheLastTotal) {
  seat_.BetChips(5);
  Frames(1);
  seat_.BetChips(10);
  Frames(1);
  seat_.BetChips(25);
  // Every press has its chip in the air, leaving from the balance display.
  ASSERT_EQ(stack_->BetItemList.size(), 3u);
  EXPECT_EQ(stack_->betCount, 3);
  EXPECT_FALSE(stack_->BetComplete);
  // Copied because the rebuild replaces the list; the copies still tell whether the flown chips
  // were destroyed.
  std::vector<eng::NodeRef> flying = stack_->BetItemList;
  EXPECT_FLOAT_EQ(flying[2]->Position().y, display_->GetNode()->Position().y);

  // The last chip left two frames after the first: when the first ones have
  // landed it is still out, and nothing was rebuilt.
  Frames(29);
  EXPECT_FALSE(stack_->BetComplete);
  EXPECT_GT(stack_->betCount, 0);
  EXPECT_LT(stack_->betCount, 3);
  for (const auto& c : flying) EXPECT_TRUE(c.Alive());

  Frames(4);
  EXPECT_TRUE(stack_->BetComplete);
  EXPECT_EQ(stack_->betCount, 0);
  for (const auto& c : flying) EXPECT_FALSE(c.Alive());
  EXPECT_EQ(Names(stack_->BetItemList), (std::vector<std::string>{"Bet25", "Bet10", "Bet5"}));
  EXPECT_EQ(Label(), "40");
  EXPECT_TRUE(LabelShown());
  EXPECT_EQ(seat_.UserBetChipList, (std::vector<int64_t>{5, 10, 25}));
  EXPECT_EQ(stack_->UserBetList, (std::vector<int64_t>{5, 10, 25}));
}

// The money is cleared immediately, but the chip cannot go home before it has landed, so the
// visual part is queued as ClearBet.
TEST_F(BetStackTest, ClearWhileFlyingActsOnTheStakeAtOnceAndOnTheChipsAfterTheRebuild) {
  seat_.BetChips(25);
  Frames(2);
  seat_.ClearChips();
  EXPECT_EQ(seat_.BetAmount, 0);
  EXPECT_EQ(display_->totalBet, 0);
  EXPECT_EQ(seat_.UserActionList, (std::vector<std::string>{"ClearBet"}));
  ASSERT_EQ(stack_->BetItemList.size(), 1u);  // the chip keeps flying

  Seconds(kFly);
  // Rebuilt, then the queued clear sent the chips home.
  EXPECT_TRUE(seat_.UserActionList.empty());
  EXPECT_TRUE(stack_->BetItemList.empty());
  EXPECT_TRUE(stack_->UserBetList.empty());
  EXPECT_FALSE(LabelShown());
  // Chips on their way home have left BetItemList but are still children of the stack's node, so
  // they are found by component.
  std::vector<ParticleChip*> home;
  stack_->GetNode()->GetComponentsInChildren<ParticleChip>(home);
  ASSERT_EQ(home.size(), 1u);
  EXPECT_TRUE(home[0]->IsEffect);
  EXPECT_FLOAT_EQ(home[0]->EndPosition.y, display_->GetNode()->Position().y);
  Seconds(kFly + 0.1f);
  // These raw pointers belong to chips that have gone by now; drop them before searching again.
  home.clear();
  stack_->GetNode()->GetComponentsInChildren<ParticleChip>(home);
  EXPECT_TRUE(home.empty());
}

// The stake goes from 25 to 50 on the press, while the second chip starts only after the first
// rebuild. Two flights follow each other, so two waits are needed.
TEST_F(BetStackTest, DoubleWhileFlyingIsQueuedThenDoublesTheRow) {
  seat_.BetChips(25);
  Frames(1);
  seat_.Bet2XChips();
  EXPECT_EQ(seat_.BetAmount, 50);
  EXPECT_EQ(display_->totalBet, 50);
  EXPECT_EQ(seat_.UserActionList, (std::vector<std::string>{"Bet2X"}));
  EXPECT_EQ(stack_->BetItemList.size(), 1u);

  Seconds(kFly);
  // The first rebuild showed 25 and ran the queued double: one more chip flies.
  EXPECT_TRUE(seat_.UserActionList.empty());
  EXPECT_FALSE(stack_->BetComplete);
  EXPECT_EQ(stack_->BetItemList.size(), 2u);
  Seconds(kFly + 0.05f);
  EXPECT_TRUE(stack_->BetComplete);
  EXPECT_EQ(Names(stack_->BetItemList), (std::vector<std::string>{"Bet25", "Bet25"}));
  EXPECT_EQ(Label(), "50");
}

TEST_F(BetStackTest, RebuiltRowShowsLargestChipsRightToLeft) {
  stack_->PlayerBetMinChips(135);
  // One flight starts for each chip of the breakdown: 100, 25 and 10.
  EXPECT_EQ(stack_->betCount, 3);
  Seconds(kFly + 0.05f);
  ASSERT_TRUE(stack_->BetComplete);
  EXPECT_EQ(Names(stack_->BetItemList), (std::vector<std::string>{"Bet100", "Bet25", "Bet10"}));
  auto xs = Xs();
  ASSERT_EQ(xs.size(), 3u);
  // The row is centred on BetTempImage with a step of 20. For three chips the offsets are +20, 0
  // and -20, the largest chip at the right.
  float centre = stack_->BetTempImage->Position().x;
  EXPECT_FLOAT_EQ(xs[0], centre + 20);
  EXPECT_FLOAT_EQ(xs[1], centre);
  EXPECT_FLOAT_EQ(xs[2], centre - 20);
  EXPECT_EQ(Label(), "135");
  // The values are kept smallest first, the reverse of the drawn row.
  EXPECT_EQ(stack_->UserBetList, (std::vector<int64_t>{10, 25, 100}));
}

TEST_F(BetStackTest, LongBreakdownDrawsFiveChipsButKeepsEveryValue) {
  GameData::Instance()->RoomId = 1;  // chips 1 and 5
  // Set by hand so that the direct call below counts as the landing of the last chip, with no
  // flight to wait for.
  stack_->betCount = 1;
  stack_->PlayerBetComplete(1000);
  EXPECT_EQ(Names(stack_->BetItemList), std::vector<std::string>(5, "Bet5"));
  // 1000 in chips of 5 is 200 values. The limit of five applies to the drawn nodes and must not
  // shorten this list.
  EXPECT_EQ(stack_->UserBetList, std::vector<int64_t>(200, 5));
  EXPECT_EQ(Label(), "1K");
}

// The limit of five does not apply to the flights: twelve ones take off, and after landing the
// total of 12 is drawn as 10, 1, 1.
TEST_F(BetStackTest, SplitCopiesEveryChipIntoFlightsThenDrawsAtMostFive) {
  std::vector<int64_t> main_chips(12, 1);
  UserBetController* split = MakeStack("SplitBetSpot", {-150, -200});
  split->SplitPlayerBet(main_chips, 12);
  EXPECT_EQ(split->BetItemList.size(), 12u);
  EXPECT_EQ(split->UserBetList, main_chips);
  Seconds(kFly + 0.05f);
  EXPECT_TRUE(split->BetComplete);
  EXPECT_EQ(Names(split->BetItemList), (std::vector<std::string>{"Bet10", "Bet1", "Bet1"}));
  EXPECT_EQ(split->BetText->GetText(), "12");
}

TEST_F(BetStackTest, SurrenderKeepsTheLargerHalfAndSendsTheRestToTheDealer) {
  stack_->PlayerBetMinChips(25);
  Seconds(kFly + 0.05f);
  // Kept to prove that the single 25 chip is replaced, since neither 13 nor 12 can be made from
  // it.
  std::vector<eng::NodeRef> before = stack_->BetItemList;
  // A stake of 25 surrendered: 12 lost, 13 kept.
  stack_->Surrender(13, 12);
  EXPECT_EQ(Label(), "13");
  EXPECT_EQ(Names(stack_->BetItemList), (std::vector<std::string>{"Bet10", "Bet1", "Bet1", "Bet1"}));
  EXPECT_EQ(stack_->UserBetList, (std::vector<int64_t>{1, 1, 1, 10}));
  EXPECT_EQ(seat_.UserBetChipList, stack_->UserBetList);
  EXPECT_TRUE(stack_->OldBetItemList.empty());
  // The old chips are looked at a frame after the call, not straight after it.
  Frames(1);
  for (const auto& c : before) EXPECT_FALSE(c.Alive());
  // The lost half (10, 1, 1) flies to the dealer and vanishes.
  std::vector<ParticleChip*> chips;
  stack_->GetNode()->GetComponentsInChildren<ParticleChip>(chips);
  int to_dealer = 0;
  eng::Vec3 dealer = TableLink::Get().DealChipPosTransform->Position();
  // The kept chips sit under the same node, so both the effect flag and the target are needed to
  // count the lost ones.
  for (auto* c : chips)
    if (c->IsEffect && c->EndPosition == dealer) ++to_dealer;
  EXPECT_EQ(to_dealer, 3);
  Seconds(kFly + 0.1f);
  chips.clear();
  stack_->GetNode()->GetComponentsInChildren<ParticleChip>(chips);
  // Only the kept 10, 1, 1, 1 remain.
  EXPECT_EQ(chips.size(), 4u);

  // Restoring the full stake afterwards flies the half back and shows 25.
  stack_->BetSurrender(12, 25);
  Seconds(kFly + 0.05f);
  EXPECT_EQ(Label(), "25");
  // The row is broken down afresh from 25; the 13 and the 12 are not simply put side by side.
  EXPECT_EQ(Names(stack_->BetItemList), (std::vector<std::string>{"Bet25"}));
}

TEST_F(BetStackTest, LostChipsGoUnderTheWinStackToTheDealer) {
  stack_->PlayerBetMinChips(30);
  Seconds(kFly + 0.05f);
  // LostBet empties the list at once while the chips are still flying, so hold on to them first.
  std::vector<eng::NodeRef> chips = stack_->BetItemList;
  stack_->LostBet();
  EXPECT_FALSE(LabelShown());
  EXPECT_TRUE(stack_->BetItemList.empty());
  for (const auto& c : chips) EXPECT_EQ(c->Parent(), win_stack_->BetStorageTransform.Get());
  Seconds(kFly + 0.1f);
  for (const auto& c : chips) EXPECT_FALSE(c.Alive());
}

// Order matters here: the chips are dealt from the tray, laid out as a row, then sent to the
// balance after a delay of 0.5 seconds. Two chips land but wins_landed_ must rise by one.
TEST_F(BetStackTest, WinChipsFlyToTheBalanceAndReportTheirLandingOnceBookingNothing) {
  int64_t before = PlayerData::Instance()->UserChips;
  // Puts 125 aside as pending, so the end of the test can show that the landing did not touch it.
  Tombstone::Instance()->AddTempChips(125, "WinResult");
  win_stack_->DealBet(100);
  win_stack_->DealBet(25);
  eng::Vec3 tray = TableLink::Get().DealChipStartPosTransform->Position();
  EXPECT_FLOAT_EQ(win_stack_->BetItemList[0]->Position().x, tray.x);
  win_stack_->ShowBetAmount(125, true);
  win_stack_->WinBetMoveComplete1();
  Seconds(kFly + 0.1f);
  // Laid out as a row on the win stack.
  EXPECT_FLOAT_EQ(win_stack_->BetItemList[0]->Position().x, win_stack_->RowPosition(0, 2).x);
  EXPECT_TRUE(win_stack_->BetItemList[1]->ActiveSelf());

  win_stack_->WinToMoveTarget2(display_->GetNode()->Position(), 0.5f);
  // Just past the delay: the label is already hidden, but nothing has landed yet.
  Seconds(0.5f + kStep);
  EXPECT_FALSE(win_stack_->BetShowGo->ActiveSelf());
  EXPECT_EQ(wins_landed_, 0);
  Seconds(kFly);
  EXPECT_TRUE(win_stack_->BetItemList.empty());
  EXPECT_EQ(wins_landed_, 1);
  EXPECT_TRUE(display_->startEffect);
  // The stack only shows: booking the win is the table's business.
  EXPECT_EQ(PlayerData::Instance()->UserChips, before);
  EXPECT_EQ(Tombstone::Instance()->PendingChips("WinResult"), 125);
  // Extra time in which a second report would show up.
  Seconds(1.0f);
  EXPECT_EQ(wins_landed_, 1);
}

TEST_F(BetStackTest, DoubleCopiesTheRowAndShowsTheNewTotal) {
  stack_->PlayerBetMinChips(35);
  Seconds(kFly + 0.05f);
  stack_->DoubleBet(70);
  // 35 is drawn as 25, 10, and the copies are listed in the opposite order.
  ASSERT_EQ(Names(stack_->DoubleBetItemList), (std::vector<std::string>{"Bet10", "Bet25"}));
  Seconds(kFly + 0.05f);
  EXPECT_EQ(Label(), "70");
  EXPECT_FLOAT_EQ(stack_->DoubleBetItemList[0]->Position().x, stack_->BetTempImage->Position().x + 45);
  std::vector<eng::NodeRef> copies = stack_->DoubleBetItemList;
  // The list is emptied at once, the copied nodes go only after their flight, and the original two
  // chips stay.
  stack_->CleadDoubleItem();
  EXPECT_TRUE(stack_->DoubleBetItemList.empty());
  Seconds(kFly + 0.1f);
  for (const auto& c : copies) EXPECT_FALSE(c.Alive());
  EXPECT_EQ(stack_->BetItemList.size(), 2u);
}

// Without chips there is no flight to end, so the callback does not run. Code that must go on in
// either case cannot rely on it alone.
TEST_F(BetStackTest, MoveToLocalTargetWithoutChipsNeverCallsBack) {
  bool called = false;
  stack_->MoveToLocalTarget({-45, 0, 0}, [&] { called = true; }, 0);
  Seconds(1);
  EXPECT_FALSE(called);
  stack_->PlayerBetMinChips(10);
  Seconds(kFly + 0.05f);
  stack_->MoveToLocalTarget({-45, 0, 0}, [&] { called = true; }, 0);
  Seconds(kFly + 0.05f);
  EXPECT_TRUE(called);
  EXPECT_FLOAT_EQ(stack_->BetItemList[0]->LocalPosition().x, -45);
}

// Only the last value, 25, flies after the pause of about half a second. The total passed in, 40,
// decides the row that is built on landing.
TEST_F(BetStackTest, ReBetWaitsThenFliesTheLastChipAndRebuildsTheWholeStake) {
  stack_->ReBet({5, 10, 25}, 40);
  Seconds(0.5f - kStep);
  EXPECT_TRUE(stack_->BetItemList.empty());
  Frames(2);
  ASSERT_EQ(Names(stack_->BetItemList), (std::vector<std::string>{"Bet25"}));
  Seconds(kFly + 0.1f + 0.05f);
  EXPECT_TRUE(stack_->BetComplete);
  EXPECT_EQ(Label(), "40");
  EXPECT_EQ(Names(stack_->BetItemList), (std::vector<std::string>{"Bet25", "Bet10", "Bet5"}));
}

TEST_F(BetStackTest, LostInsuranceSendsAtMostFiveOfTheSmallestChipsFromTheBalanceToTheDealer) {
  // 134 breaks into 100, 25, 5, 1, 1, 1, 1: the five smallest leave.
  stack_->LostInsurance(134);
  std::vector<ParticleChip*> chips;
  win_stack_->BetStorageTransform->GetComponentsInChildren<ParticleChip>(chips);
  ASSERT_EQ(chips.size(), 5u);
  std::vector<std::string> names;
  eng::Vec3 home = display_->GetNode()->Position();
  eng::Vec3 dealer = TableLink::Get().DealChipPosTransform->Position();
  // With five chips the offsets run from +40 for the first to -40 for the last.
  for (size_t i = 0; i < chips.size(); ++i) {
    names.push_back(chips[i]->GetNode()->Name());
    EXPECT_TRUE(chips[i]->IsEffect);
    EXPECT_EQ(chips[i]->EndPosition, dealer);
    // A row of 20 around the balance display, the first at the right.
    EXPECT_FLOAT_EQ(chips[i]->StartPosition.x, home.x + 20 * (2 - static_cast<float>(i)));
  }
  EXPECT_EQ(names, (std::vector<std::string>{"Bet5", "Bet1", "Bet1", "Bet1", "Bet1"}));
  EXPECT_TRUE(stack_->OldBetItemList.empty());
  Seconds(kFly + 0.1f);
  chips.clear();
  win_stack_->BetStorageTransform->GetComponentsInChildren<ParticleChip>(chips);
  EXPECT_TRUE(chips.empty());
}

}  // namespace
