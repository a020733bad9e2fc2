// The house edge of the rules now set, on the room cards and the rules page.
#include <gtest/gtest.h>

#include "data/CommonSetting.h"
#include "platform/Text.h"
#include "shell/HouseEdgeText.h"
#include "shell/LobbyWorld.h"
#include "shell/RulesPanel.h"
#include "shell/SettingPanel.h"

namespace {

std::string TextOf(eng::Node* n) { return n->GetComponent<eng::Text>()->GetText(); }

TEST(HouseEdgeTextTest, PartsKeepTheSignAndTwoDecimals) {
  struct Row {
    double percent;
    std::string whole, fraction;
  };
  for (const Row& r : {Row{0.45688, "0", "46"}, Row{-0.15406, "-0", "15"}, Row{1.005, "1", "00"}, Row{0.0, "0", "00"},
                       Row{-0.001, "0", "00"}, Row{0.699, "0", "70"}}) {
    auto [whole, fraction] = HouseEdgeText::Parts(r.percent);
    EXPECT_EQ(whole, r.whole) << r.percent;
    EXPECT_EQ(fraction, r.fraction) << r.percent;
  }
}

TEST_F(LobbyWorld, RoomCardsShowTheHouseEdgeOfTheRulesNowSet) {
  Open();
  // A fresh player: 4 decks, the dealer stands on soft 17, no surrender.
  EXPECT_EQ(TextOf(InCard(0, "EdgeText")), "House edge 0.40% with perfect play");
  EXPECT_EQ(TextOf(InCard(5, "EdgeText")), "House edge 0.40% with perfect play");

  // Changed in the settings over the lobby: every card follows at once.
  SettingPanel* panel = SettingPanel::Open(Game().Engine().ScreenRoot());
  Game().Frames(1);
  panel->OnClick(7);   // 6 decks
  panel->OnClick(19);  // the dealer hits soft 17
  EXPECT_EQ(TextOf(InCard(2, "EdgeText")), "House edge 0.67% with perfect play");
  panel->OnClick(14);  // surrender
  EXPECT_EQ(TextOf(InCard(2, "EdgeText")), "House edge 0.60% with perfect play");
  panel->OnClick(4);   // 1 deck
  EXPECT_EQ(TextOf(InCard(0, "EdgeText")), "House edge 0.02% with perfect play");
  panel->OnClick(19);  // one deck, standing on soft 17: the player has the edge
  EXPECT_EQ(TextOf(InCard(0, "EdgeText")), "House edge -0.17% with perfect play");
}

TEST_F(LobbyWorld, TheRulesPageEndsWithTheHouseEdge) {
  Open({}, [] { CommonSetting::Instance()->CardDeck = 8; });
  RulesPanel* page = RulesPanel::Open(Game().Engine().ScreenRoot());
  ASSERT_NE(page, nullptr);
  Game().Frames(1);
  std::string last_heading, last_body;
  for (const auto& child : page->ScrollView.Get()->Find("Content")->Children()) {
    if (!child->ActiveSelf()) continue;
    if (child->Name() == "Heading") last_heading = TextOf(child.get());
    if (child->Name() == "Body") last_body = TextOf(child.get());
  }
  EXPECT_EQ(last_heading, "Odds");
  EXPECT_EQ(last_body.rfind("House edge 0.49% with perfect play, for the rules now set", 0), 0u) << last_body;
}

}  // namespace
