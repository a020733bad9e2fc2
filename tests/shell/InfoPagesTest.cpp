// The rules and help pages: sections cut from their texts, and their
// lifetime (the close button and the back key destroy them).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/ScrollArea.h"
#include "platform/Text.h"
#include "shell/DialogWorld.h"
#include "shell/HelpPanel.h"
#include "shell/InfoPageText.h"
#include "shell/ProfilePanel.h"
#include "shell/RulesPanel.h"

namespace {

TEST(InfoPageTextTest, ParagraphsWithAShortLeadInGetItAsHeading) {
  // Blank lines part the paragraphs, and the run of four newlines adds no empty section, which
  // leaves five. The first colon ends the lead-in: "Payouts: a win pays 1:1, Blackjack 3:2." is
  // cut after "Payouts", and the ratios stay in the body.
  const auto sections = InfoPageText::Split(
      "Goal: beat the dealer.\n\nPayouts: a win pays 1:1, Blackjack 3:2.\n\n"
      "The back key closes the panel.\n\n\n\nBlackjack pays 3:2 always\n\n"
      "A very long lead-in that goes on and on well beyond any heading: rest");
  ASSERT_EQ(sections.size(), 5u);
  EXPECT_EQ(sections[0].Heading, "Goal");
  EXPECT_EQ(sections[0].Body, "Beat the dealer.") << "the body starts its own sentence";
  EXPECT_EQ(sections[1].Heading, "Payouts");
  EXPECT_EQ(sections[1].Body, "A win pays 1:1, Blackjack 3:2.");
  EXPECT_EQ(sections[2].Heading, "");
  EXPECT_EQ(sections[2].Body, "The back key closes the panel.");
  EXPECT_EQ(sections[3].Heading, "") << "a ratio is no heading";
  EXPECT_EQ(sections[3].Body, "Blackjack pays 3:2 always");
  EXPECT_EQ(sections[4].Heading, "");
  EXPECT_TRUE(InfoPageText::Split("").empty());
}

TEST(InfoPageTextTest, LineEstimateGrowsWithTextAndShrinkingWidth) {
  const std::string sentence = "Every room has its own minimum and maximum bet. ";
  std::string long_text;
  for (int i = 0; i < 8; ++i) long_text += sentence;
  // An empty text still takes up one line.
  EXPECT_EQ(InfoPageText::EstimateLines("", 600, 27), 1);
  EXPECT_EQ(InfoPageText::EstimateLines("Short", 600, 27), 1);
  EXPECT_EQ(InfoPageText::EstimateLines("one\ntwo\nthree", 600, 27), 3);
  const int wide = InfoPageText::EstimateLines(long_text, 600, 27);
  const int narrow = InfoPageText::EstimateLines(long_text, 300, 27);
  EXPECT_GT(wide, 4);
  // Half the width needs about twice the lines, less one for rounding. A text filling 6.2 wide
  // lines counts as 7; at half the width it fills 12.4 and counts as 13, which is 2 * 7 - 1.
  EXPECT_GE(narrow, 2 * wide - 1);
  EXPECT_GE(InfoPageText::EstimateLines(long_text, 600, 27, true), wide) << "bold is wider";
  // A word wider than the line breaks inside it.
  EXPECT_GE(InfoPageText::EstimateLines(std::string(60, 'W'), 300, 27), 5);
  // Umlauts count once per letter, not per byte.
  EXPECT_EQ(InfoPageText::EstimateLines("Ä", 10, 27), InfoPageText::EstimateLines("A", 10, 27));
}

class InfoPagesTest : public DialogWorld {
 protected:
  // RulesPanel and HelpPanel each have their own static Open and Instance. Wrapping these in
  // functions that return the common base lets one loop test both pages.
  struct Page {
    const char* key;
    std::function<InfoPagePanel*(eng::Node*)> open;
    std::function<InfoPagePanel*()> instance;
    std::vector<std::string> headings;  // the first few, in order
  };
  std::vector<Page> Pages() {
    return {{"RulesPanel", [](eng::Node* root) -> InfoPagePanel* { return RulesPanel::Open(root); },
             []() -> InfoPagePanel* { return RulesPanel::Instance(); }, {"Goal", "Card values", "Blackjack"}},
            {"HelpPanel", [](eng::Node* root) -> InfoPagePanel* { return HelpPanel::Open(root); },
             []() -> InfoPagePanel* { return HelpPanel::Instance(); }, {"Betting", "Playing", "Keys", "Chips"}}};
  }
  static std::vector<std::string> Headings(InfoPagePanel* page) {
    std::vector<std::string> out;
    eng::Node* content = page->ScrollView->Find("Content");
    // Children are read in their order under Content, which is also their order down the page, so
    // the headings come out from the top down.
    for (const auto& child : content->Children())
      if (child->Name() == "Heading" && child->ActiveSelf()) out.push_back(child->GetComponent<eng::Text>()->GetText());
    return out;
  }
};

TEST_F(InfoPagesTest, SectionsStackDownwardAndTheListScrollsToTheLast) {
  Open();
  for (const Page& p : Pages()) {
    SCOPED_TRACE(p.key);
    InfoPagePanel* page = p.open(Screen());
    ASSERT_NE(page, nullptr);
    Game().Frames(1);
    std::vector<std::string> headings = Headings(page);
    ASSERT_GE(headings.size(), p.headings.size());
    // A page may have more sections than the row names, so the list is cut before comparing. The
    // size check above must come first: on a shorter list resize would add empty strings instead.
    headings.resize(p.headings.size());
    EXPECT_EQ(headings, p.headings);

    // Every section starts below the end of the one before it.
    eng::Node* view = page->ScrollView.Get();
    eng::Node* content = view->Find("Content");
    float last_bottom = 0;
    for (const auto& child : content->Children()) {
      if (!child->ActiveSelf()) continue;
      // Positions grow upward, so a child further down has a smaller y, and the sign is turned to
      // measure downward. A child at y -100 and 40 high covers 100 to 140; the next one must start
      // at 140 or below.
      const float top = -child->AnchoredPosition().y;
      EXPECT_GE(top, last_bottom) << child->Name();
      last_bottom = top + child->SizeDelta().y;
    }
    // Content has to reach the end of the last section, or the list could not be scrolled far
    // enough to show it.
    EXPECT_GE(content->Size().y, last_bottom);
    EXPECT_GT(content->Size().y, view->Size().y) << "the text is longer than one screen";
    // Closes this page, so that the next one opens over the bare lobby.
    Game().BackKey();
  }
}

TEST_F(InfoPagesTest, CloseButtonAndBackKeyDestroyThePage) {
  Open();
  for (const Page& p : Pages()) {
    for (const char* how : {"BtnClose", "back"}) {
      SCOPED_TRACE(std::string(p.key) + " " + how);
      InfoPagePanel* page = p.open(Screen());
      ASSERT_NE(page, nullptr);
      EXPECT_EQ(p.open(Screen()), page) << "one page at a time";
      EXPECT_EQ(StackKeys(), (std::vector<std::string>{"MenuScreen", p.key}));
      EXPECT_FALSE(Game().CanPress("BtnPlayNow")) << "the page covers the lobby";
      Game().ClearSounds();
      if (std::string(how) == "back") {
        Game().BackKey();
      } else {
        ASSERT_TRUE(PressIn(page->GetNode(), how));
        EXPECT_EQ(Game().Sounds(), std::vector<std::string>{"button_click"});
      }
      // Closing destroys the page, so `page` is a dead pointer from here on and the checks go
      // through the instance and the node tree.
      Game().Frames(1);
      EXPECT_EQ(p.instance(), nullptr);
      EXPECT_EQ(Screen()->FindDeep(p.key), nullptr) << "destroyed";
      EXPECT_EQ(StackKeys(), std::vector<std::string>{"MenuScreen"});
    }
  }
}

TEST_F(InfoPagesTest, PageClosedAndOpenedInOneFrameIsReplaced) {
  Open();
  RulesPanel* first = RulesPanel::Open(Screen());
  // Click 0 closes the page, and no frame runs before the next Open. That Open must not hand back
  // the page on its way out, and the old "RulesPanel" key must already be off the stack, because
  // registering it a second time would throw.
  first->OnClick(0);
  RulesPanel* second = RulesPanel::Open(Screen());
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  // Carries out what is left of the first page's closing; it must not take the new instance or its
  // stack entry with it.
  Game().Frames(1);
  EXPECT_EQ(RulesPanel::Instance(), second);
  EXPECT_EQ(StackKeys(), (std::vector<std::string>{"MenuScreen", "RulesPanel"}));
}

}  // namespace

namespace {

class LongScreenDialogsTest : public DialogWorld {};

TEST_F(LongScreenDialogsTest, TopBarsMoveDownAndTheRulesListFollows) {
  for (bool long_screen : {false, true}) {
    SCOPED_TRACE(long_screen ? "1080x2400" : "1080x1920");
    HeadlessGame::Config config;
    config.ScreenWidth = 1080;
    config.ScreenHeight = long_screen ? 2400 : 1920;
    // The panels are reached through static instances, so the old game has to be gone before Open
    // builds the next one.
    game_.reset();  // one world at a time
    Open(config);
    RulesPanel* rules = RulesPanel::Open(Screen());
    ASSERT_NE(rules, nullptr);
    const float plain_top = -110;  // the layout's own offset
    // The bar hangs from the top, so moving down means a negative y: -70 at a height of 2400, and
    // 0 at 1920, where the layout is left as it is.
    EXPECT_EQ(rules->TopUi->AnchoredPosition().y, long_screen ? -70.0f : 0.0f);
    // On a long screen the list's top edge is set to a fixed constant; on the shorter one it keeps
    // the layout's -110.
    EXPECT_EQ(rules->ScrollView->OffsetMax().y, long_screen ? InfoPagePanel::LongScreenScrollTop : plain_top);
    ProfilePanel* menu = ProfilePanel::Open(Screen());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->TopUi->AnchoredPosition().y, long_screen ? -70.0f : 0.0f);
  }
}

}  // namespace
