// The insurance question: where it stands on the table's shapes, what it
// says, and the keys that answer it.
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Text.h"
#include "core/LanguageService.h"
#include "table/InsurancePanel.h"
#include "table/TableFeedback.h"
#include "table/TableRects.h"
#include "TableWorld.h"

namespace {
// Opens tables with insurance on, stacks an ace as the dealer's up card and checks the question
// that follows: its place, its words, its keys and the label that reports the result. The second
// stacked rank is the up card and the fourth the hole card, so the fourth decides whether the
// dealer has blackjack. The question is open as soon as the deal returns, and the round goes on
// only once it is answered. Portrait is the default shape; a test can pass another size.
TableOptions Insured(int w = 720, int h = 1280) {
  TableOptions o;
  o.Insurance = true;
  o.Width = w;
  o.Height = h;
  return o;
}
}  // namespace

TEST_F(TableWorld, InsuranceQuestionCoversNoCardTotalOrStake) {
  struct Shape {
    int W, H;
  };
  for (Shape s : {Shape{720, 1280}, Shape{1080, 2340}, Shape{1280, 720}}) {
    Open(Insured(s.W, s.H));
    Stack(Ranks({10, 1, 9, 8}));
    Deal();
    InsurancePanel* panel = InsurancePanel::Instance();
    ASSERT_TRUE(panel && panel->GetNode()->ActiveInHierarchy()) << s.W << "x" << s.H;
    Game().Frames(1);
    const eng::Rect box = table_rects::OnCanvas(panel->Panel.Get());
    const eng::Vec2 canvas = Game().Engine().CanvasSize();
    // The canvas has its origin in the middle, so its edges lie at plus and minus half its size.
    EXPECT_GE(box.x, -canvas.x / 2) << s.W << "x" << s.H;
    EXPECT_LE(box.x + box.w, canvas.x / 2) << s.W << "x" << s.H;
    EXPECT_GE(box.y, -canvas.y / 2) << s.W << "x" << s.H;
    EXPECT_LE(box.y + box.h, canvas.y / 2) << s.W << "x" << s.H;
    const std::vector<eng::Rect> clear = table_rects::KeepClear();
    // Four cards, two totals (the dealer's up card has its own badge) and the stake label.
    EXPECT_GE(clear.size(), 6u);
    for (const eng::Rect& r : clear)
      EXPECT_FALSE(table_rects::Overlap(box, r))
          << s.W << "x" << s.H << ": covers (" << r.x << ", " << r.y << ", " << r.w << " x " << r.h << ")";
    for (const char* button : {"BtnYes", "BtnNo"}) EXPECT_TRUE(Game().CanPress(button)) << button;
  }
}

TEST_F(TableWorld, InsuranceQuestionSaysWhatItCostsInThePlayersLanguage) {
  TableOptions o = Insured();
  o.LastBet = 100;
  Open(o);
  Stack(Ranks({10, 1, 9, 8}));
  Deal();
  ASSERT_NE(InsurancePanel::Instance(), nullptr);
  EXPECT_EQ(InsurancePanel::Instance()->TitleText->GetText(), "Insurance");
  // Insurance costs half the bet, so a LastBet of 100 gives 50.
  EXPECT_EQ(InsurancePanel::Instance()->DescText->GetText(), "Insure for 50? It pays 50 if the dealer has Blackjack.");
  Open(o);
  LanguageService::Instance()->SetLanguage(LanguageInfo("German"));
  // An ace and a 13 give the player blackjack against the ace, which turns the question into even
  // money. The blackjack's own pay at 3 to 2 is 150 on a bet of 100.
  Stack(Ranks({1, 1, 13, 8}));
  Deal();
  ASSERT_NE(InsurancePanel::Instance(), nullptr);
  EXPECT_EQ(InsurancePanel::Instance()->TitleText->GetText(), "Even Money");
  EXPECT_NE(InsurancePanel::Instance()->DescText->GetText().find("50"), std::string::npos);
  EXPECT_NE(InsurancePanel::Instance()->DescText->GetText().find("150"), std::string::npos)
      << "the blackjack's own pay is named";
  // Puts the shared language service back to English after the German half.
  LanguageService::Instance()->SetLanguage(LanguageInfo("English"));
}

TEST_F(TableWorld, InsuranceKeysAnswerTheQuestion) {
  struct Case {
    const char* Name;
    eng::Key Key;  // None: the back key
    bool Taken;
  };
  const Case cases[] = {
      {"Y", eng::Key::Y, true},
      {"Enter", eng::Key::Return, true},
      {"N", eng::Key::N, false},
      {"Escape", eng::Key::None, false},
  };
  for (const Case& c : cases) {
    // A fresh table for each key, so that one answer cannot carry over into the next case.
    Open(Insured());
    Stack(Ranks({10, 1, 9, 8}));
    Deal();
    ASSERT_TRUE(InsurancePanel::Instance() && InsurancePanel::Instance()->GetNode()->ActiveInHierarchy()) << c.Name;
    // Playing keys do nothing while the question is open.
    eng::Input::QueueKey(eng::Key::H, true);
    Game().Frames(2);
    // A hit would have made this three cards.
    EXPECT_EQ(Me()->DealCardList.size(), 2u) << c.Name;
    if (c.Key == eng::Key::None) {
      Game().BackKey();  // Escape is the desktop's back key
    } else {
      eng::Input::QueueKey(c.Key, true);
    }
    Game().Frames(2);
    EXPECT_FALSE(InsurancePanel::Instance()->GetNode()->ActiveInHierarchy()) << c.Name;
    EXPECT_EQ(Page()->TableRound.InsuranceTaken(), c.Taken) << c.Name;
    // The hole card is an 8, so the dealer has 19 and no blackjack. The round therefore goes on to
    // the player's turn whether insurance was taken or not.
    EXPECT_EQ(Page()->TableRound.Phase(), rules::RoundPhase::Playing) << c.Name;
  }
}

TEST_F(TableWorld, TakenInsuranceSitsBesideTheStakeThenSaysWhatItDid) {
  struct Case {
    int32_t Hole;
    const char* After;
  };
  // With an 8 in the hole the dealer has 19 and the insurance is lost; a 13 completes blackjack
  // and it pays.
  for (Case c : {Case{8, "Insurance lost 50"}, Case{13, "Insurance pays 50"}}) {
    TableOptions o = Insured();
    o.LastBet = 100;
    Open(o);
    Stack(Ranks({10, 1, 9, c.Hole}));
    Deal();
    Press("BtnYes");
    Game().Frames(2);
    ASSERT_NE(TableFeedback::Instance(), nullptr);
    EXPECT_EQ(TableFeedback::Instance()->InsuranceShown(), "Insurance 50") << c.Hole;
    // The label first names the stake and changes to the result a little later, so the second
    // check waits 1.5 seconds.
    Game().Seconds(1.5f);
    EXPECT_EQ(TableFeedback::Instance()->InsuranceShown(), c.After) << c.Hole;
  }
}
