// The table's buttons under the mouse: each shows its key, and a greyed
// Surrender, Double or Split says why, on hover or on a tap.
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "core/LanguageService.h"
#include "table/TableHints.h"
#include "table/TableRects.h"
#include "TableWorld.h"

namespace {
// Gives the middle of a button in the canvas coordinates that hovers and taps use. An unknown name
// gives a default point instead of a failure, so a misspelt button shows up later as a missing key
// or reason.
eng::Vec2 CentreOf(HeadlessGame& game, const std::string& name) {
  eng::Button* b = game.Engine().FindButton(name);
  return b ? table_rects::OnCanvas(b->GetNode()).Center() : eng::Vec2{};
}
}  // namespace

// Feeds mouse positions through the input queue and reads the result from the TableHints
// singleton, so the tests go the same way as a real hover.
class TableHintsWorld : public TableWorld {
 protected:
  // Rests the mouse on the button and lets the hover test see it.
  void Hover(const std::string& name) {
    eng::Input::QueueHover(CentreOf(Game(), name), true);
    Game().Frames(2);
  }
  void MouseAway() {
    eng::Input::QueueHover({0, 0}, false);
    Game().Frames(2);
  }
  TableHints* Hints() { return TableHints::Instance(); }
};

// Goes through the bet phase and the playing phase in both languages, since the two sets of
// buttons are not shown together. The letters are the same in both; the name of the space bar is
// what proves the translation.
TEST_F(TableHintsWorld, EveryTableButtonShowsItsKeyUnderTheMouse) {
  struct Case {
    const char* Button;
    const char* English;
    const char* German;
  };
  const Case playing[] = {{"BtnHit", "H", "H"},    {"BtnStand", "S", "S"},     {"BtnDouble", "D", "D"},
                          {"BtnSplit", "P", "P"},  {"BtnSurrender", "R", "R"}};
  const Case betting[] = {{"BtnDeal", "Space", "Leertaste"}, {"BtnClearBet", "C", "C"}, {"BtnDoubleBet", "X", "X"},
                          {"BtnUndo", "U", "U"}};
  for (const char* language : {"English", "German"}) {
    const bool german = std::string(language) == "German";
    TableOptions o;
    o.Surrender = true;
    Open(o);
    // Set after the table has opened, so the tags must follow a language change on a table already
    // built.
    LanguageService::Instance()->SetLanguage(LanguageInfo(language));
    ASSERT_NE(Hints(), nullptr);
    for (const Case& c : betting) {
      Hover(c.Button);
      EXPECT_EQ(Hints()->KeyShown(), german ? c.German : c.English) << c.Button << ", " << language;
    }
    MouseAway();
    EXPECT_EQ(Hints()->KeyShown(), "") << "the tag goes with the mouse";
    // A pair of eights against a ten brings up the whole playing row, with Surrender switched on
    // in the options.
    Stack(Ranks({8, 10, 8, 7}));
    Deal();
    Game().Seconds(0.5f);
    for (const Case& c : playing) {
      Hover(c.Button);
      EXPECT_EQ(Hints()->KeyShown(), german ? c.German : c.English) << c.Button << ", " << language;
    }
  }
  // Puts English back, so later tests do not inherit German.
  LanguageService::Instance()->SetLanguage(LanguageInfo("English"));
}

// Each case brings a button into a refused state, then asks for the reason twice, by hover and by
// tap. The hover reason ends when the mouse leaves, the tapped one after a set time.
TEST_F(TableHintsWorld, AGreyedButtonSaysWhy) {
  struct Case {
    const char* Name;
    std::vector<Card> Cards;
    // Buttons pressed after the deal to reach the refused state; empty where the opening cards are
    // enough.
    std::vector<const char*> Presses;
    const char* Button;
    const char* English;
    const char* German;
  };
  // The cards leave one cause for the refusal. In the second split the main hand gets another
  // eight, so it is a pair again and the limit of one split has to be the reason.
  const Case cases[] = {
      {"surrender against an ace", Ranks({10, 1, 6, 7}), {}, "BtnSurrender", "Not against an ace",
       "Nicht gegen ein Ass"},
      {"surrender after a hit", Ranks({10, 10, 2, 7, 2}), {"BtnHit"}, "BtnSurrender", "Only on your first two cards",
       "Nur mit den ersten zwei Karten"},
      {"double after a hit", Ranks({10, 10, 2, 7, 2}), {"BtnHit"}, "BtnDouble", "Only on your first two cards",
       "Nur mit den ersten zwei Karten"},
      {"a second split", Ranks({8, 10, 8, 7, 8, 2, 3}), {"BtnSplit"}, "BtnSplit", "One split per round",
       "Nur einmal teilen pro Runde"},
      {"split without a pair", Ranks({10, 10, 6, 7}), {}, "BtnSplit", "Only with two cards of the same value",
       "Nur mit zwei Karten gleichen Werts"},
  };
  for (const char* language : {"English", "German"}) {
    for (const Case& c : cases) {
      TableOptions o;
      o.Surrender = true;
      Open(o);
      LanguageService::Instance()->SetLanguage(LanguageInfo(language));
      Stack(c.Cards);
      Deal();
      for (const char* press : c.Presses) Press(press);
      // Hit comes back when the last card is down, so the greyed state checked below is not the
      // brief one during a delivery.
      ASSERT_TRUE(Game().RunUntil([&] { return Game().CanPress("BtnHit"); }, 5)) << c.Name;
      Game().Seconds(0.5f);
      eng::Button* button = Game().Engine().FindButton(c.Button);
      ASSERT_TRUE(button && button->GetNode()->ActiveInHierarchy()) << c.Name << ", " << language;
      ASSERT_FALSE(button->Interactable()) << c.Name;
      const std::string want = std::string(language) == "German" ? c.German : c.English;
      Hover(c.Button);
      EXPECT_EQ(Hints()->ReasonShown(), want) << c.Name << ", " << language;
      MouseAway();
      EXPECT_EQ(Hints()->ReasonShown(), "") << c.Name;
      // A tap asks too, where there is no mouse to hover; it presses nothing.
      const size_t cards = Me()->DealCardList.size();
      Game().Engine().InjectTap(CentreOf(Game(), c.Button));
      Game().Frames(2);
      EXPECT_EQ(Hints()->ReasonShown(), want) << c.Name << ", tapped";
      // An unchanged hand shows that the tap did not act as a press.
      EXPECT_EQ(Me()->DealCardList.size(), cards) << c.Name;
      // Half a second is added so the check falls clearly after the reason's time has run out.
      Game().Seconds(TableHints::TapReasonSeconds + 0.5f);
      EXPECT_EQ(Hints()->ReasonShown(), "") << c.Name << ": the tapped reason goes";
    }
  }
  LanguageService::Instance()->SetLanguage(LanguageInfo("English"));
}

// The counterpart of the greyed cases: a pair, a ten against it and enough balance leave all three
// buttons open.
TEST_F(TableHintsWorld, AnOpenButtonGivesNoReason) {
  TableOptions o;
  o.Surrender = true;
  Open(o);
  Stack(Ranks({8, 10, 8, 7}));
  Deal();
  Game().Seconds(0.5f);
  for (const char* name : {"BtnSurrender", "BtnDouble", "BtnSplit"}) {
    eng::Button* b = Game().Engine().FindButton(name);
    ASSERT_TRUE(b && b->Interactable()) << name;
    Hover(name);
    EXPECT_EQ(Hints()->ReasonShown(), "") << name;
    // The key must still show, which proves that the hover arrived and the empty reason is not
    // just a missed button.
    EXPECT_FALSE(Hints()->KeyShown().empty()) << name;
  }
}
