/*
 * Overlays a high-contrast mark on card faces and enlarges the score badges while the setting is
 * on. Mark builds a card's overlay on first need, then shows, hides and relabels that same node on
 * later calls. Refresh applies a changed setting to a whole table, leaving the cards to the page's
 * RefreshCardFace and scaling the badges itself.
 */
#include "table/CardContrast.h"

#include "platform/Access.h"
#include "platform/Image.h"
#include "platform/Node.h"
#include "platform/Text.h"
#include "core/Res.h"
#include "table/NewGamePage.h"
#include "table/Player.h"
#include "table/PokerCard.h"

namespace CardContrast {
namespace {

constexpr eng::Color kEdge{0.05f, 0.05f, 0.08f, 1};
constexpr float kEdgeWidth = 4;
constexpr eng::Vec2 kPlateSize{46, 58};

eng::Node* Solid(const char* name, eng::Node* parent, eng::Color colour) {
  eng::Node* n = eng::Node::Create(name, parent);
  auto* image = n->AddComponent<eng::Image>();
  image->SetSprite(Res::SpriteGet("Common", "white"));
  image->SetColor(colour);
  // Decoration only: the strips and plate must not catch touches meant for what lies under them.
  image->RaycastTarget = false;
  return n;
}

eng::Node* Build(eng::Node* face) {
  eng::Node* mark = eng::Node::Create(MarkName, face);
  mark->SetAnchors({0, 0}, {1, 1});
  mark->SetSizeDelta({0, 0});
  struct Edge {
    const char* name;
    eng::Vec2 min, max, size;
  };
  // Each strip is pinned on the axis where its anchors are equal and stretched on the other. The
  // size adds to the anchored span, so it gives the thickness on the pinned axis and 0 leaves the
  // full length on the other.
  const Edge edges[] = {{"EdgeLeft", {0, 0}, {0, 1}, {kEdgeWidth, 0}},
                        {"EdgeRight", {1, 0}, {1, 1}, {kEdgeWidth, 0}},
                        {"EdgeBottom", {0, 0}, {1, 0}, {0, kEdgeWidth}},
                        {"EdgeTop", {0, 1}, {1, 1}, {0, kEdgeWidth}}};
  for (const Edge& e : edges) {
    eng::Node* n = Solid(e.name, mark, kEdge);
    n->SetAnchors(e.min, e.max);
    // On the pinned axis the pivot equals the anchor, so the strip grows inward. EdgeRight gets
    // pivot (1, 0.5) and covers the last 4 units inside the face's right side.
    n->SetPivot({e.min.x == e.max.x ? e.min.x : 0.5f, e.min.y == e.max.y ? e.min.y : 0.5f});
    n->SetSizeDelta(e.size);
  }
  eng::Node* plate = Solid("Plate", mark, eng::Color::White());
  plate->SetAnchors({0, 1}, {0, 1});
  plate->SetPivot({0, 1});
  // Shifted in by the edge width, right and down, so that the plate does not cover the top and
  // left strips.
  plate->SetAnchoredPosition({kEdgeWidth, -kEdgeWidth});
  plate->SetSizeDelta(kPlateSize);
  eng::Node* index = eng::Node::Create("Index", plate);
  index->SetAnchors({0, 0}, {1, 1});
  index->SetSizeDelta({0, 0});
  auto* text = index->AddComponent<eng::Text>();
  text->FontSize = 40;
  text->Bold = true;
  text->ShrinkToFit = true;
  return mark;
}

}  // namespace

eng::Color SuitColour(Suit suit, int32_t face) {
  constexpr eng::Color kBlack{0.08f, 0.08f, 0.1f, 1};
  constexpr eng::Color kRed{0.8f, 0.05f, 0.1f, 1};
  if (face == FourColourFace) {
    switch (suit) {
      case Suit::Club: return {0.0f, 0.5f, 0.15f, 1};     // green
      case Suit::Diamond: return {0.05f, 0.25f, 0.85f, 1};  // blue
      case Suit::Heart: return kRed;
      case Suit::Spade: return kBlack;
    }
  }
  return suit == Suit::Heart || suit == Suit::Diamond ? kRed : kBlack;
}

const char* IndexText(int32_t number) {
  static constexpr const char* kIndex[] = {"?", "A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
  // Numbers outside 1 to 13 give "?" instead of reading past the table; 1 gives "A" and 13 gives
  // "K".
  return number >= 1 && number <= 13 ? kIndex[number] : kIndex[0];
}

void Mark(PokerCard& card, int32_t face) {
  // Relies on the card's child order: the face is the second child of the card's first child.
  eng::Node* content = card.GetNode()->Child(0);
  eng::Node* face_node = content ? content->Child(1) : nullptr;
  if (!face_node) return;
  eng::Node* mark = face_node->Find(MarkName);
  const bool on = eng::Access::HighContrast();
  if (!mark) {
    if (!on) return;  // built only once it is wanted
    mark = Build(face_node);
  }
  mark->SetActive(on);
  if (!on) return;
  if (eng::Node* index = mark->FindPath("Plate/Index"))
    if (auto* text = index->GetComponent<eng::Text>()) {
      // Set again on every call while shown, since the mark outlives a change of the card's
      // number, suit or set.
      text->SetText(IndexText(card.CardNumber));
      text->SetColor(SuitColour(card.CardSuit, face));
    }
}

void Refresh(NewGamePage& page) {
  page.RefreshCardFace();
  // An absolute scale, so repeated calls do not add up and switching the setting off restores 1.
  const float k = eng::Access::HighContrast() ? BadgeScale : 1.0f;
  for (Player* seat : {page.MyPlayer, page.SplitPlayer, page.EnemyPlayer})
    if (seat)
      if (eng::Node* badge = seat->ScoreBg.Get()) badge->SetLocalScale({k, k, 1});
}

}  // namespace CardContrast
