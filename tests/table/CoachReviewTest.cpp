// The coach's review of a play session, reached from the game menu and when
// leaving a long session, its hand history, and "Play it again".
#include "table/TableWorld.h"

#include <cmath>
#include <vector>

#include "data/AccessSettings.h"
#include "data/CoachHistory.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/PrefStore.h"
#include "platform/Services.h"
#include "platform/Text.h"
#include "shell/CoachHistoryPanel.h"
#include "shell/CoachReplayPanel.h"
#include "shell/CoachReviewPanel.h"
#include "table/HintController.h"
#include "support/CoachRounds.h"

namespace {

// Plays stacked rounds at the table and checks what the coach makes of them: the booked decisions
// and balances, the review's texts, the stored history and the practice replay. A test stacks
// ranks, deals, presses buttons and waits until the round has settled. The hint controller's
// session and the history in the preference store then hold the round, and the panels are read
// against both. A closed panel has a null instance, so an instance check tells open from closed.
// Rounds must settle before the review is opened, because its figures and replay buttons come from
// them.
class CoachReviewTest : public TableWorld {
 protected:
  HintController* Hint() { return HintController::Instance(); }
  // Goes through the game menu, with 0.6 seconds for it to come up before its review button is
  // pressed. A failed ASSERT returns only from this helper, so the calling test still runs on
  // after it.
  void OpenMenuReview() {
    ASSERT_TRUE(Game().Press("BtnNewGame"));
    Game().Seconds(0.6f);
    ASSERT_TRUE(Game().Press("BtnReview"));
    Game().Frames(2);
    ASSERT_NE(CoachReviewPanel::Instance(), nullptr);
  }
  // Queues the press and the release together and runs one frame to deliver them, so that repeated
  // Tabs each start from a released key.
  void Key(eng::Key k) {
    eng::Input::QueueKey(k, true);
    eng::Input::QueueKey(k, false);
    Game().Frames(1);
  }
  // 11 (5, 6) against a 6 with a ten in the hole: stand (against the odds),
  // the dealer draws a 5 to 21 and the stake is lost.
  void LoseAStand() {
    // Ranks go out in dealing order: player, dealer's up card, player, hole card, then the draws.
    // The dealer's 6 and 10 make 16, and the last 5 takes it to 21.
    Stack(Ranks({5, 6, 6, 10, 5}));
    Deal();
    Press("BtnStand");
    RunToSettled();
  }
  // The same 11: double (the best play) for a ten, the dealer busts with a ten.
  void WinADouble() {
    // The double's ten makes 21, and the dealer's 16 takes the last ten to 26. With a bet of 100
    // the doubled stake wins 200.
    Stack(Ranks({5, 6, 6, 10, 10, 10}));
    Deal();
    Press("BtnDouble");
    RunToSettled();
  }
  // A push of twenties, stood on at once; `n` picks the ten-valued rank, so
  // an 8-deck shoe holds the cards of many such rounds.
  void PlayQuickRound(int32_t n = 10) {
    // Both sides get two cards of the same rank, so the stake comes back. The rank has to be 10 to
    // 13, or two of them no longer make 20.
    Stack(Ranks({n, n, n, n}));
    Deal();
    Press("BtnStand");
    RunToSettled();
  }
};

// From 10,000 with a bet of 100, the lost stand leaves 9,900 and the won double brings 10,100.
// Only the first play is a mistake, and this settles the figures the panel has to show.
TEST_F(CoachReviewTest, AScriptedSessionIsReviewedExactly) {
  Open({.Chips = 10000, .LastBet = 100});
  LoseAStand();
  WinADouble();
  const CoachSession& s = Hint()->Session();
  ASSERT_EQ(s.Rounds.size(), 2u);
  // The balances have one entry more than the rounds, because the list starts with the balance
  // before the first round.
  EXPECT_EQ(s.Balances(), (std::vector<int64_t>{10000, 9900, 10100}));
  EXPECT_EQ(Chips(), 10100) << "the table's balance agrees";

  OpenMenuReview();
  CoachReviewPanel* review = CoachReviewPanel::Instance();
  EXPECT_EQ(review->TextOf("SummaryText"), "2 decisions, 1 the best play (50%)");
  const rules::LedgerEntry& stand = s.Ledger.Entries()[0];
  ASSERT_EQ(stand.Played, rules::Decision::Stand);
  // The ledger keeps a fraction and the panel shows whole chips, so the expected text rounds the
  // booked value instead of fixing a number that depends on the odds.
  EXPECT_EQ(review->TextOf("GivenText"), "Chips given away: " + std::to_string(std::lround(stand.Chips)));
  EXPECT_DOUBLE_EQ(review->BestFraction(), 0.5);
  eng::Node* best = CoachReviewPanel::Instance()->GetNode()->FindDeep("Bar")->Find("Best");
  // The filled part of the bar is sized by its right anchor, a fraction of the bar's width: 1 best
  // play out of 2 gives 0.5.
  EXPECT_FLOAT_EQ(best->RectInfo().AnchorMax.x, 0.5f);
  // The next bet already lies on the table: the top bar leaves it out, the review says it is still there.
  EXPECT_EQ(Chips() - Display(), 100);
  EXPECT_EQ(review->TextOf("BalanceText"), "10,000 → 10,100 (+100), 100 of it on the table");
  EXPECT_EQ(review->TextOf("Cards"), "5,6 against 6");
  EXPECT_EQ(review->TextOf("Plays"), "Played: Stand · Best: Double");
  EXPECT_TRUE(review->GetNode()->FindDeep("Row0")->ActiveSelf());
  EXPECT_FALSE(review->GetNode()->FindDeep("Row1")->ActiveSelf()) << "the best play is no mistake";
  EXPECT_EQ(review->GetNode()->FindDeep("Area")->ChildCount(), 2u) << "a line of two pieces for three balances";

  // Both rounds are in the history with their decisions.
  CoachHistory history(*eng::Services::Prefs());
  // Read through a separate history object over the same preferences, so this checks what was
  // stored and not what the controller holds in memory.
  const std::vector<CoachRound> kept = history.Rounds();
  ASSERT_EQ(kept.size(), 2u);
  // Net is the change over one round and Balance the total after it: 10,000 - 100 + 200 = 10,100.
  EXPECT_EQ(kept[0].Net, -100);
  EXPECT_EQ(kept[1].Net, 200);
  EXPECT_EQ(kept[1].Balance, 10100);
  ASSERT_EQ(kept[0].Decisions.size(), 1u);
  EXPECT_EQ(kept[0].Decisions[0].Best, rules::Decision::Double);
  EXPECT_EQ(kept[0].Session, kept[1].Session);
  Game().BackKey();
  EXPECT_EQ(CoachReviewPanel::Instance(), nullptr) << "Escape closes the review";
  EXPECT_EQ(Game().Screen(), "NewMain") << "and stays at the table";
}

// Refusing insurance and standing on 19 are booked as two decisions, the refusal first, so a
// single round counts 2. With no mistake to list, the first row stays hidden and the "NoMistakes"
// node shows instead.
TEST_F(CoachReviewTest, InsuranceIsCountedAsADecision) {
  TableOptions o;
  o.Chips = 10000;
  o.Insurance = true;
  Open(o);
  // 10,9 against an ace with a 7 in the hole, then a ten for the dealer.
  Stack(Ranks({10, 1, 9, 7, 10}));
  Deal();
  // "BtnNo" answers the insurance question, so the phase has to be reached first. The wait gives
  // up after 5 seconds and fails here, not at the later texts.
  ASSERT_TRUE(Game().RunUntil([&] { return Page()->TableRound.Phase() == rules::RoundPhase::Insurance; }, 5));
  Press("BtnNo");
  Press("BtnStand");
  RunToSettled();
  OpenMenuReview();
  EXPECT_EQ(CoachReviewPanel::Instance()->TextOf("SummaryText"), "2 decisions, 2 the best play (100%)");
  EXPECT_EQ(Hint()->Session().Ledger.Entries()[0].Played, rules::Decision::Decline);
  EXPECT_FALSE(CoachReviewPanel::Instance()->GetNode()->FindDeep("Row0")->ActiveSelf());
  EXPECT_TRUE(CoachReviewPanel::Instance()->GetNode()->FindDeep("NoMistakes")->ActiveSelf());
}

// One round is fewer than ReviewAfterRounds, so the back button leaves with no panel in between.
TEST_F(CoachReviewTest, LeavingAfterOneRoundGoesStraightToTheLobby) {
  Open();
  PlayQuickRound();
  ASSERT_TRUE(Game().Press("BtnBack"));
  Game().Frames(3);
  EXPECT_EQ(CoachReviewPanel::Instance(), nullptr);
  EXPECT_EQ(Game().Screen(), "Menu");
}

// Plays exactly as many rounds as the threshold asks for, then leaves twice: the first time the
// review is backed out of, the second time it is confirmed.
TEST_F(CoachReviewTest, LeavingAfterTenRoundsOffersTheReviewAndTheKeyboardReachesTheHistory) {
  Open({.Chips = 10000, .LastBet = 100, .Decks = 8});
  for (size_t i = 0; i < HintController::ReviewAfterRounds; ++i) {
    SCOPED_TRACE(i);
    // The rank cycles through 10, 11, 12 and 13. In ten rounds 10 and 11 each come up three times
    // and use 12 cards of their rank, within the 32 that eight decks hold; one deck has only 4.
    PlayQuickRound(10 + static_cast<int32_t>(i % 4));
  }
  ASSERT_TRUE(Game().Press("BtnBack"));
  Game().Frames(2);
  CoachReviewPanel* review = CoachReviewPanel::Instance();
  ASSERT_NE(review, nullptr) << "the review comes first";
  EXPECT_EQ(Game().Screen(), "NewMain");
  // The close button's label shows that the panel was opened by leaving: closing it with this
  // button goes on to the lobby.
  eng::Node* close_label = review->GetNode()->FindDeep("BtnClose")->Find("Label");
  EXPECT_EQ(close_label->GetComponent<eng::Text>()->GetText(), "Leave table");

  // Tab to "Hand history", Enter opens it: ten rounds, newest first.
  eng::Button* history_button = review->GetNode()->FindDeep("BtnHistory")->GetComponent<eng::Button>();
  // Stops as soon as the button has the focus, and after 12 Tabs at the latest, so a button that
  // cannot be reached fails the next assertion instead of looping forever.
  for (int i = 0; i < 12 && Game().Engine().Focus().Focused() != history_button; ++i) Key(eng::Key::Tab);
  ASSERT_EQ(Game().Engine().Focus().Focused(), history_button);
  Key(eng::Key::Return);
  Game().Frames(1);
  CoachHistoryPanel* list = CoachHistoryPanel::Instance();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->RoundsShown().size(), HintController::ReviewAfterRounds);
  EXPECT_EQ(list->Rows().size(), HintController::ReviewAfterRounds);
  // A later round has the higher id, so a larger id at the front means newest first.
  EXPECT_GT(list->RoundsShown().front().Id, list->RoundsShown().back().Id);
  // Escape closes the history, then the review; the table stays.
  Game().BackKey();
  EXPECT_EQ(CoachHistoryPanel::Instance(), nullptr);
  ASSERT_NE(CoachReviewPanel::Instance(), nullptr);
  Game().BackKey();
  EXPECT_EQ(CoachReviewPanel::Instance(), nullptr);
  EXPECT_EQ(Game().Screen(), "NewMain");

  // Leaving again: the review again, and Enter on "Leave table" leaves.
  ASSERT_TRUE(Game().Press("BtnBack"));
  Game().Frames(2);
  ASSERT_NE(CoachReviewPanel::Instance(), nullptr);
  // Enter is sent with no Tab before it, so the freshly opened review has to answer it with "Leave
  // table" by itself.
  Key(eng::Key::Return);
  Game().Frames(3);
  EXPECT_EQ(Game().Screen(), "Menu");
}

// Notes the chips, the session's decisions, the number of kept rounds and the room's stored count
// before the replay, and compares all four after the hand was practised twice. Practice runs on
// its own balance and must change none of them.
TEST_F(CoachReviewTest, PlayItAgainDealsTheKeptCardsAndTouchesNothing) {
  Open({.Chips = 10000, .LastBet = 100});
  LoseAStand();
  OpenMenuReview();
  const int64_t chips = Chips();
  const size_t decisions = Hint()->Session().Ledger.Entries().size();
  const int64_t kept = CoachHistory(*eng::Services::Prefs()).Count();
  const std::string room_key = "CoachRoom0.Decisions";
  const int64_t room = eng::Services::Prefs()->GetInt(room_key, 0);

  ASSERT_TRUE(Game().Press("BtnReplay0"));
  Game().Frames(1);
  CoachReplayPanel* replay = CoachReplayPanel::Instance();
  ASSERT_NE(replay, nullptr);
  const std::string face = "bigcard_";  // the default face's sprites
  // The kept cards in shoe order are club 5, diamond 6, spade 6, heart 10 and club 5. The first
  // and third go to the player, the second and fourth to the dealer.
  EXPECT_EQ(replay->SpritesOf("MainCards"), (std::vector<std::string>{face + "club5", face + "spade6"}));
  EXPECT_EQ(replay->SpritesOf("DealerCards"), (std::vector<std::string>{face + "diamond6", "card_back"}))
      << "the hole card lies face down";
  ASSERT_TRUE(Game().Press("BtnStand"));
  Game().Frames(1);
  const std::vector<std::string> dealer = replay->SpritesOf("DealerCards");
  // Standing turns the hole card over and the dealer draws the kept 5: 6 + 10 + 5 = 21 beats 11,
  // so the practice balance falls by the stake of 100.
  EXPECT_EQ(dealer, (std::vector<std::string>{face + "diamond6", face + "heart10", face + "club5"}));
  EXPECT_EQ(replay->Practice().Balance(), rules::PracticeRound::PracticeChips - 100);
  ASSERT_TRUE(Game().Press("BtnDealAgain"));
  Game().Frames(1);
  // Dealing again starts from the same first cards, not from the ones that would come next in the
  // shoe.
  EXPECT_EQ(replay->SpritesOf("MainCards"), (std::vector<std::string>{face + "club5", face + "spade6"}));
  ASSERT_TRUE(Game().Press("BtnDouble"));
  Game().Frames(1);
  // A double draws exactly one card, which makes three.
  EXPECT_EQ(replay->SpritesOf("MainCards").size(), 3u);

  Game().BackKey();
  EXPECT_EQ(CoachReplayPanel::Instance(), nullptr);
  // A few frames pass before the comparison, so a late effect of the replay on the table would
  // show up in the values below.
  Game().Frames(5);
  EXPECT_EQ(Chips(), chips);
  EXPECT_EQ(Hint()->Session().Ledger.Entries().size(), decisions);
  EXPECT_EQ(CoachHistory(*eng::Services::Prefs()).Count(), kept);
  EXPECT_EQ(eng::Services::Prefs()->GetInt(room_key, 0), room);
}

// Compares whether a play can be pressed with how it looks, before the stand, after it and after a
// new deal. The two have to change together, or a dead button would look alive.
TEST_F(CoachReviewTest, PracticePlaysLookDisabledOnceTheRoundIsOver) {
  Open({.Chips = 10000, .LastBet = 100});
  LoseAStand();
  OpenMenuReview();
  ASSERT_TRUE(Game().Press("BtnReplay0"));
  Game().Frames(1);
  CoachReplayPanel* replay = CoachReplayPanel::Instance();
  ASSERT_NE(replay, nullptr);
  // Buttons are looked up below the replay panel's own node, because the table has buttons with
  // the same names.
  auto button = [&](const char* name) { return replay->GetNode()->FindDeep(name)->GetComponent<eng::Button>(); };
  auto label = [&](const char* name) {
    return replay->GetNode()->FindDeep(name)->FindDeep("Label")->GetComponent<eng::Text>()->GetColor();
  };
  auto tint = [&](const char* name) {
    return replay->GetNode()->FindDeep(name)->GetComponent<eng::Image>()->StateTint;
  };
  // 5,6 against a 6: every play but the split is on offer and looks it.
  for (const char* name : {"BtnHit", "BtnStand", "BtnDouble"}) {
    EXPECT_TRUE(Game().Engine().CanPress(button(name))) << name;
    EXPECT_EQ(label(name), CoachReplayPanel::BrightLabel) << name;
    EXPECT_EQ(tint(name), button(name)->NormalColor) << name;
  }
  // A split needs a pair, and 5 and 6 are none, so this label is dimmed from the start.
  EXPECT_EQ(label("BtnSplit"), CoachReplayPanel::DimmedLabel);

  ASSERT_TRUE(Game().Engine().PressButton(button("BtnStand")));
  Game().Frames(1);
  ASSERT_EQ(replay->Practice().Table().Phase(), rules::RoundPhase::Over);
  for (const char* name : {"BtnHit", "BtnStand", "BtnDouble", "BtnSplit"}) {
    EXPECT_FALSE(Game().Engine().CanPress(button(name))) << name << " beside \"Deal again\"";
    EXPECT_EQ(label(name), CoachReplayPanel::DimmedLabel) << name;
    EXPECT_EQ(tint(name), button(name)->DisabledColor) << name;
  }
  // Copied before the refused hit, so the comparison after it shows that the finished round did
  // not move.
  const std::vector<std::string> dealer = replay->SpritesOf("DealerCards");
  EXPECT_FALSE(Game().Engine().PressButton(button("BtnHit")));
  Game().Frames(1);
  EXPECT_EQ(replay->SpritesOf("DealerCards"), dealer);

  ASSERT_TRUE(Game().Engine().PressButton(button("BtnDealAgain")));
  Game().Frames(1);
  EXPECT_TRUE(Game().Engine().CanPress(button("BtnHit")));
  EXPECT_EQ(label("BtnHit"), CoachReplayPanel::BrightLabel) << "lit again for the new deal";
}

// Stores 30 rounds directly instead of playing them. A page holds 25, so the second page has the
// remaining 5.
TEST_F(CoachReviewTest, TheHistoryPagesByTwentyFiveNewestFirstAndDealsAnyRoundAgain) {
  Open({.Chips = 10000, .LastBet = 100});
  CoachHistory history(*eng::Services::Prefs());
  for (int64_t i = 1; i <= 30; ++i) {
    // Round i ends with a balance of 10,000 - 100 * i, so 9,900 marks the first round and 7,000
    // the thirtieth. The checks below use the balance to tell which round a row shows.
    CoachRound r = LostElevenAgainstASix(i);
    ASSERT_TRUE(history.Add(r));
  }
  CoachHistoryPanel* list = CoachHistoryPanel::Open(Game().Engine().ScreenRoot());
  Game().Frames(1);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->Pages(), 2);
  ASSERT_EQ(list->Rows().size(), 25u);
  EXPECT_EQ(list->RoundsShown().front().Balance, 7000) << "the newest first";
  EXPECT_FALSE(Game().CanPress("BtnPrev"));
  ASSERT_TRUE(Game().Press("BtnNext"));
  Game().Frames(1);
  // Pages count from 0, so 1 is the second and last one.
  EXPECT_EQ(list->PageShown(), 1);
  ASSERT_EQ(list->Rows().size(), 5u);
  EXPECT_EQ(list->RoundsShown().back().Balance, 9900) << "the oldest last";
  EXPECT_FALSE(Game().CanPress("BtnNext"));

  const int64_t chips = Chips();
  // The second page runs from round 5 down to round 1, so its first row is round 5. The button is
  // searched for inside that row, because the rows share its name.
  eng::Button* replay = list->Rows()[0]->FindDeep("BtnReplay")->GetComponent<eng::Button>();
  ASSERT_TRUE(Game().Engine().PressButton(replay));
  Game().Frames(1);
  ASSERT_NE(CoachReplayPanel::Instance(), nullptr);
  EXPECT_EQ(CoachReplayPanel::Instance()->SpritesOf("MainCards"),
            (std::vector<std::string>{"bigcard_club5", "bigcard_spade6"}));
  ASSERT_TRUE(Game().Press("BtnHit"));
  Game().Frames(1);
  EXPECT_EQ(CoachReplayPanel::Instance()->SpritesOf("MainCards").back(), "bigcard_club5") << "the kept card drawn";
  EXPECT_EQ(Chips(), chips);
  EXPECT_EQ(history.Count(), 30);
}

}  // namespace

// The practice table's cards slide in at the game speed the player chose.
TEST_F(CoachReviewTest, PracticeCardsSlideAtTheGameSpeed) {
  // A card's position shortly after its slide should be over is compared with its position a
  // second later. Less than 0.5 units between them means that it had already landed.
  for (GameSpeed speed : {GameSpeed::Normal, GameSpeed::Turbo}) {
    Open({.Chips = 10000, .LastBet = 100});
    AccessSettings::SetSpeed(speed);
    LoseAStand();
    OpenMenuReview();
    ASSERT_TRUE(Game().Press("BtnReplay0"));
    Game().Frames(1);
    ASSERT_NE(CoachReplayPanel::Instance(), nullptr);
    eng::Node* card = CoachReplayPanel::Instance()->GetNode()->FindDeep("MainCards")->Child(0);
    // The pace divides the slide time: at a pace of 2 it would be half of CardSlide. The 0.05
    // seconds added to the wait leave room for the length of a frame.
    const float slide = CoachReplayPanel::CardSlide / AccessSettings::PaceOf(speed);
    Game().Seconds(slide + 0.05f);
    const eng::Vec2 at = card->AnchoredPosition();
    Game().Seconds(1.0f);
    EXPECT_LT(std::fabs(at.x - card->AnchoredPosition().x) + std::fabs(at.y - card->AnchoredPosition().y), 0.5f)
        << "the card has landed after " << slide << " s at speed " << static_cast<int>(speed);
    if (speed != GameSpeed::Normal) {
      // At the normal pace it would still be on its way.
      CoachReplayPanel::Instance()->Close();
      // Cards slide when they are dealt, so the replay is closed and opened again to get a fresh
      // slide at the normal pace.
      AccessSettings::SetSpeed(GameSpeed::Normal);
      Game().Frames(1);
      ASSERT_TRUE(Game().Press("BtnReplay0"));
      Game().Frames(1);
      card = CoachReplayPanel::Instance()->GetNode()->FindDeep("MainCards")->Child(0);
      // Waits only as long as the faster slide took. More than 5 units still to go shows that the
      // check above passed because of the speed and not because the wait was long enough for
      // either pace.
      Game().Seconds(slide + 0.05f);
      const eng::Vec2 moving = card->AnchoredPosition();
      Game().Seconds(1.0f);
      EXPECT_GT(std::fabs(moving.x - card->AnchoredPosition().x) + std::fabs(moving.y - card->AnchoredPosition().y), 5.0f)
          << "at the normal pace the card is still sliding";
    }
  }
  AccessSettings::SetSpeed(GameSpeed::Normal);
}
