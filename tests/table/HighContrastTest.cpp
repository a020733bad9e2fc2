// High contrast at the table: every card of every card set carries a dark
// edge and a large index on a white plate in its suit's colour (four colours
// with the four-colour set), the score badges grow, and switching it off
// takes it all away again.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "TableWorld.h"
#include "platform/Access.h"
#include "platform/Text.h"
#include "presentation/Config.h"
#include "table/CardContrast.h"
#include "table/TableRects.h"

namespace {

class HighContrastTest : public TableWorld {
 protected:
  std::vector<PokerCard*> Cards() {
    std::vector<PokerCard*> out;
    for (auto* list : {&Page()->washedCardsList, &Page()->CompleteCardsList, &Page()->initialCardsList})
      out.insert(out.end(), list->begin(), list->end());
    for (Player* seat : {Me(), Split(), Dealer()})
      out.insert(out.end(), seat->DealCardList.begin(), seat->DealCardList.end());
    return out;
  }
  static eng::Node* MarkOf(PokerCard* card) {
    eng::Node* face = card->GetNode()->Child(0)->Child(1);
    return face ? face->Find(CardContrast::MarkName) : nullptr;
  }
};

TEST_F(HighContrastTest, HighContrastMarksEveryCardOfEveryFaceInItsSuitColour) {
  Open({.Decks = 1});
  ASSERT_TRUE(Game().Press("BtnDeal"));  // some cards in the hands, face up
  Game().Seconds(2);
  eng::Access::SetHighContrast(true);
  Game().Frames(1);
  for (Player* seat : {Me(), Split(), Dealer()}) EXPECT_EQ(seat->ScoreBg->LocalScale().x, CardContrast::BadgeScale);

  for (int32_t face = 0; face < static_cast<int32_t>(Config::CardFaceHead.size()); ++face) {
    SCOPED_TRACE(face);
    CommonSetting::Instance()->CardFace = face;
    Page()->RefreshCardFace();
    std::set<std::tuple<float, float, float>> colours;
    std::vector<PokerCard*> cards = Cards();
    ASSERT_EQ(cards.size(), 52u);
    for (PokerCard* card : cards) {
      SCOPED_TRACE(card->CardInfo());
      eng::Node* mark = MarkOf(card);
      ASSERT_NE(mark, nullptr);
      EXPECT_TRUE(mark->ActiveSelf());
      for (const char* edge : {"EdgeLeft", "EdgeRight", "EdgeTop", "EdgeBottom", "Plate"})
        EXPECT_NE(mark->Find(edge), nullptr) << edge;
      eng::Node* index = mark->FindPath("Plate/Index");
      ASSERT_NE(index, nullptr);
      auto* text = index->GetComponent<eng::Text>();
      EXPECT_EQ(text->GetText(), CardContrast::IndexText(card->CardNumber));
      const eng::Color c = text->GetColor();
      const eng::Color want = CardContrast::SuitColour(card->CardSuit, face);
      EXPECT_EQ(std::make_tuple(c.r, c.g, c.b), std::make_tuple(want.r, want.g, want.b));
      colours.insert({c.r, c.g, c.b});
    }
    EXPECT_EQ(colours.size(), face == CardContrast::FourColourFace ? 4u : 2u);
  }
  // A card face up in a hand shows its mark.
  ASSERT_FALSE(Me()->DealCardList.empty());
  EXPECT_TRUE(MarkOf(Me()->DealCardList[0])->ActiveInHierarchy());

  eng::Access::SetHighContrast(false);
  Game().Frames(1);
  for (PokerCard* card : Cards()) EXPECT_FALSE(MarkOf(card)->ActiveSelf()) << card->CardInfo();
  EXPECT_EQ(Me()->ScoreBg->LocalScale().x, 1);
}

}  // namespace

// The grown badges keep clear of the felt's curved lettering on every shape.
TEST_F(HighContrastTest, TheGrownBadgesKeepClearOfTheArcText) {
  constexpr float Clearance = 4;  // canvas units
  const std::pair<int, int> sizes[] = {{1920, 1080}, {1366, 768}, {2560, 1080}, {1280, 1024}, {540, 960}, {1080, 2340}};
  for (auto [w, h] : sizes) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    TableOptions o;
    o.Width = w;
    o.Height = h;
    Open(o);
    eng::Access::SetHighContrast(true);
    Stack(Ranks({10, 9, 6, 7}));
    Deal();
    Game().Seconds(1);
    ASSERT_TRUE(Me()->ScoreBg->ActiveInHierarchy());
    eng::Node* arc = Page()->GetNode()->FindDeep("PaysText");
    ASSERT_NE(arc, nullptr);
    eng::Rect clear = table_rects::OnCanvas(arc);
    clear = {clear.x - Clearance, clear.y - Clearance, clear.w + 2 * Clearance, clear.h + 2 * Clearance};
    std::vector<eng::Node*> badges = {Page()->GetNode()->FindDeep("UpBadge")};
    for (Player* seat : {Me(), Split(), Dealer()}) badges.push_back(seat->ScoreBg.Get());
    for (eng::Node* badge : badges)
      if (badge && badge->ActiveInHierarchy()) {
        EXPECT_FALSE(table_rects::Overlap(table_rects::OnCanvas(badge), clear)) << badge->Path() << " touches the arc text";
      }
    eng::Access::SetHighContrast(false);
  }
}
