// The hint at the table: the best play marked on its button with the reason
// line, gone with the next card, and the three modes.
#include "table/TableWorld.h"

#include <cmath>
#include <vector>

#include "core/LanguageInfo.h"
#include "core/LanguageService.h"
#include "platform/Button.h"
#include "platform/PrefStore.h"
#include "platform/Services.h"
#include "table/HintController.h"

namespace {

// Deals stacked hands and checks the advice the hint controller gives, how the table shows it and
// what is booked once the player acts. Apart from the insurance test, the tests share one deal, 11
// against a 6, where doubling is best as long as the balance covers it. The advice belongs to the
// open decision, so a test that needs it later copies it before pressing a play. The press then
// adds a ledger entry and, with practice notes on and a play against the odds, a note.
class HintControllerTest : public TableWorld {
 protected:
  HintController* Hint() {
    eng::Node* n = Page()->GetNode()->FindDeep(HintController::LayoutName);
    return n ? n->GetComponent<HintController>() : nullptr;
  }
  eng::Node* Marker() { return Page()->GetNode()->FindDeep("BestMarker"); }
  // 11 (5, 6) against a 6 with a ten in the hole; then a 2 for the next card.
  void DealEleven() {
    Stack(Ranks({5, 6, 6, 10, 2}));
    Deal();
    ASSERT_TRUE(Game().RunUntil([&] { return Game().CanPress("BtnHit"); }, 5));
    Game().Frames(2);
  }
};

TEST_F(HintControllerTest, OnRequestMarksTheBestPlayWithItsReasonUntilTheNextCard) {
  Open();
  ASSERT_NE(Hint(), nullptr);
  DealEleven();
  EXPECT_FALSE(Hint()->HintShown()) << "on request: nothing before the press";
  ASSERT_TRUE(Game().Press("BtnHint"));
  Game().Frames(1);
  ASSERT_TRUE(Hint()->HintShown());
  // Searching backwards from position 0 can only match at the very start, so a result of 0 means
  // that the text begins with this prefix.
  EXPECT_EQ(Hint()->ReasonShown().rfind("Double: +0.", 0), 0u) << Hint()->ReasonShown();
  EXPECT_NE(Hint()->ReasonShown().find("bet over Hit. Against a 6 the dealer busts"), std::string::npos);
  EXPECT_EQ(Hint()->ReasonShown(), rules::CoachReason(Hint()->CurrentAdvice()));
  ASSERT_TRUE(Marker()->ActiveInHierarchy());
  // The marker shares the button's x to within half a unit and has the larger y, which places it
  // above the button.
  EXPECT_NEAR(Marker()->Position().x, Page()->BtnDouble->GetNode()->Position().x, 0.5f) << "over the best play's button";
  EXPECT_GT(Marker()->Position().y, Page()->BtnDouble->GetNode()->Position().y);

  Press("BtnHit");  // 13 against a 6: a new decision
  // The hit makes 13 and normally opens a new decision. The end of the round is accepted too, so
  // the wait does not depend on the hand going on.
  ASSERT_TRUE(Game().RunUntil([&] { return Game().CanPress("BtnHit") || State() == GameState::GameOver; }, 5));
  Game().Frames(2);
  EXPECT_FALSE(Hint()->HintShown());
  EXPECT_FALSE(Marker()->ActiveInHierarchy());
}

TEST_F(HintControllerTest, OffHidesTheButtonAndAlwaysShowsWithoutAPress) {
  Open();
  HintController::SetMode(HintMode::Off);
  DealEleven();
  EXPECT_FALSE(Game().CanPress("BtnHint"));
  EXPECT_FALSE(Hint()->HintShown());
  // Asks the controller directly, since the button cannot be pressed: the mode itself has to
  // refuse, not just the hidden button.
  Hint()->ShowHint();
  EXPECT_FALSE(Hint()->HintShown()) << "hints are off";

  HintController::SetMode(HintMode::Always);
  // The mode changes in the middle of the hand and has to take effect without a new deal.
  Game().Frames(2);
  EXPECT_FALSE(Game().CanPress("BtnHint")) << "nothing to ask for";
  EXPECT_TRUE(Hint()->HintShown());
  // The default of -1 is no mode, so a value that was not stored cannot pass for a stored one.
  EXPECT_EQ(eng::Services::Prefs()->GetInt(HintController::ModeKey, -1), static_cast<int64_t>(HintMode::Always));
}

TEST_F(HintControllerTest, TheBalanceThatCannotCoverADoubleMovesTheAdvice) {
  // The bet of 100 leaves 50 of the 150 chips, short of the 100 a double would add. Double drops
  // out of the allowed plays, and the best is picked from the rest.
  Open({.Chips = 150, .LastBet = 100});
  DealEleven();
  const rules::CoachAdvice a = Hint()->CurrentAdvice();
  ASSERT_TRUE(a.Open);
  EXPECT_FALSE(a.Odds.Allows(rules::PlayAction::Double));
  EXPECT_EQ(a.Best, rules::PlayAction::Hit);
}

TEST_F(HintControllerTest, APlayAgainstTheOddsIsBookedAndNotedWithoutBlockingPlay) {
  Open();
  HintController::SetPracticeNotes(true);
  DealEleven();
  // Copied before the press, because standing ends this decision and its cost is needed for the
  // checks below.
  const rules::CoachAdvice before = Hint()->CurrentAdvice();
  ASSERT_EQ(before.Best, rules::PlayAction::Double);
  Press("BtnStand");  // 11 against a 6: standing gives most of a bet away
  Game().Frames(2);

  const rules::MistakeLedger& ledger = Hint()->SessionLedger();
  ASSERT_EQ(ledger.Entries().size(), 1u);
  const rules::LedgerEntry& e = ledger.Entries()[0];
  EXPECT_EQ(e.Played, rules::Decision::Stand);
  EXPECT_EQ(e.Stake, 100);
  // The cost is a fraction of the bet and the stake turns it into chips: at a stake of 100, a cost
  // of 0.5 would be booked as 50.
  EXPECT_NEAR(e.Chips, before.CostOf(rules::PlayAction::Stand) * 100, 1e-9);
  EXPECT_EQ((e.Hand), (std::vector<int>{5, 6}));
  EXPECT_EQ(Hint()->NoteShown().rfind("Double was better: -0.", 0), 0u) << Hint()->NoteShown();
  EXPECT_NE(Hint()->NoteShown().find(std::to_string(std::llround(e.Chips)) + " chips at your stake"), std::string::npos)
      << Hint()->NoteShown();
  // This is the only decision in the room so far, so the room's totals have to match the single
  // ledger entry.
  const rules::LedgerTotals room = HintController::RoomTotals(0);
  EXPECT_EQ(room.Decisions, 1);
  EXPECT_EQ(room.Best, 0);
  EXPECT_NEAR(room.ChipsGiven, e.Chips, 1e-3);

  RunToSettled();  // the round goes on under the note
  EXPECT_EQ(State(), GameState::GameOver);
  // Half a second beyond the note's time, so that it has surely run out.
  Game().Seconds(static_cast<float>(HintController::NoteSeconds) + 0.5f);
  EXPECT_EQ(Hint()->NoteShown(), "");
}

TEST_F(HintControllerTest, TheBestPlayIsBookedWithoutANote) {
  Open();
  HintController::SetPracticeNotes(true);
  DealEleven();
  Press("BtnDouble");
  Game().Frames(2);
  ASSERT_EQ(Hint()->SessionLedger().Entries().size(), 1u);
  EXPECT_EQ(Hint()->SessionLedger().Totals().Best, 1);
  EXPECT_EQ(Hint()->SessionLedger().Totals().ChipsGiven, 0);
  EXPECT_EQ(Hint()->NoteShown(), "");
}

TEST_F(HintControllerTest, TheReasonInGermanUsesTheDecimalComma) {
  Open();
  LanguageService::Instance()->SetLanguage(LanguageInfo("German"));
  HintController::SetPracticeNotes(true);
  DealEleven();
  ASSERT_TRUE(Game().Press("BtnHint"));
  Game().Frames(1);
  const std::string reason = Hint()->ReasonShown();
  EXPECT_EQ(reason.rfind("Verdoppeln: +0,", 0), 0u) << reason;
  // Both searches stop at the same place when the first dot ends a sentence, or when there is no
  // dot at all. A number such as 0.6 before it would make the first search stop earlier.
  EXPECT_EQ(reason.find('.', 0), reason.find(". ")) << "no decimal point in the numbers: " << reason;
  Press("BtnStand");
  Game().Frames(2);
  EXPECT_NE(Hint()->NoteShown().find(": -0,"), std::string::npos) << Hint()->NoteShown();
  // The language service is shared, so English is put back for whatever runs next.
  LanguageService::Instance()->SetLanguage(LanguageInfo("English"));
}

TEST_F(HintControllerTest, TheAnswerToInsuranceIsBookedAsADecision) {
  TableOptions o;
  o.Insurance = true;
  Open(o);
  // 10,9 against an ace up with a 5 in the hole.
  Stack(Ranks({10, 1, 9, 5}));
  Deal();
  ASSERT_TRUE(Game().RunUntil([&] { return Page()->TableRound.Phase() == rules::RoundPhase::Insurance; }, 5));
  // Counted while the question is still open, so the expected cost rests on the same unseen cards
  // as the player's answer.
  const rules::ShoeCounts unseen = rules::CoachAdvisor::Unseen(Page()->TableRound, Page()->CardShoe);
  ASSERT_LT(rules::InsuranceValue(unseen), 0) << "a fresh shoe never pays for insurance";
  Press("BtnYes");
  Game().Frames(2);
  const rules::MistakeLedger& ledger = Hint()->SessionLedger();
  ASSERT_EQ(ledger.Entries().size(), 1u);
  const rules::LedgerEntry& e = ledger.Entries()[0];
  EXPECT_EQ(e.Played, rules::Decision::Insure);
  EXPECT_EQ(e.Best, rules::Decision::Decline);
  // The value is negative, so its sign is turned to get the chips given away, again scaled by the
  // stake of 100.
  EXPECT_NEAR(e.Chips, -rules::InsuranceValue(unseen) * 100, 1e-9);
  EXPECT_EQ(e.Hand, (std::vector<int>{10, 9}));
}

}  // namespace
