#include "table/TableRects.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <string_view>

#include "chips/UserBetController.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "table/GameOverItem.h"
#include "table/NewGamePage.h"
#include "table/Player.h"
#include "table/PokerCard.h"

namespace table_rects {
namespace {
constexpr float StakeBelowCards = 190;  // canvas units from a hand's cards to the foot of its stake label
}

eng::Rect OnCanvas(const eng::Node* node) {
  if (!node) return {};
  const eng::Rect local = node->LocalRect();
  const eng::Affine m = node->LocalToCanvas();
  const eng::Vec2 a = m.Apply({local.x, local.y});
  const eng::Vec2 b = m.Apply({local.x + local.w, local.y + local.h});
  const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  return {x0, y0, std::max(a.x, b.x) - x0, std::max(a.y, b.y) - y0};
}

void PlaceAt(eng::Node* node, eng::Vec3 canvas) {
  if (!node) return;
  const eng::Vec3 now = node->Position();
  if (std::fabs(now.x - canvas.x) < 0.01f && std::fabs(now.y - canvas.y) < 0.01f) return;
  node->SetPosition(canvas);
}

std::vector<eng::Rect> KeepClear() {
  std::vector<eng::Rect> out;
  NewGamePage* page = NewGamePage::Instance();
  if (!page) return out;
  for (const Player* seat : {page->MyPlayer, page->SplitPlayer, page->EnemyPlayer}) {
    if (!seat) continue;
    for (const PokerCard* card : seat->DealCardList) out.push_back(OnCanvas(card->GetNode()));
    if (eng::Node* badge = seat->ScoreBg.Get(); badge && badge->ActiveInHierarchy()) out.push_back(OnCanvas(badge));
    if (seat->UserBetAction)
      if (eng::Node* label = seat->UserBetAction->BetShowGo.Get(); label && label->ActiveInHierarchy())
        out.push_back(OnCanvas(label));
  }
  return out;
}

namespace {
// The buttons under shown nodes. A pile (the shoe, the discard) holds only
// cards: walking its hundreds of them for each note placed was a quarter of
// automated play's time.
void ShownButtons(const eng::Node& n, std::vector<eng::Button*>& out) {
  if (auto* b = n.GetComponent<eng::Button>()) out.push_back(b);
  if (n.StackedChildren) return;
  for (const auto& child : n.Children())
    if (child->ActiveSelf()) ShownButtons(*child, out);
}

// The table's fittings and its shown buttons, searched for again only when the
// tree changed: the insurance line is placed in every frame it shows, while the
// tree stands still and only its cards and chips slide.
constexpr const char* FittingNames[] = {"HandTag",   "ResultLine", "Soft17Back", "PaysText",  "Shoe",
                                        "Discard",   "ChipsTray",  "LogoImage",  "ReasonText"};
struct Landmarks {
  const eng::Node* canvas = nullptr;
  const eng::Node* table = nullptr;
  uint64_t version = 0;
  const eng::Node* fittings[std::size(FittingNames)] = {};
  std::vector<eng::Button*> buttons;
};

const Landmarks& Current() {
  static Landmarks cached;
  const eng::Engine* engine = eng::Engine::Current();
  const NewGamePage* page = NewGamePage::Instance();
  const eng::Node* canvas = engine ? engine->Canvas() : nullptr;
  const eng::Node* table = page ? page->GetNode() : nullptr;
  if (cached.canvas == canvas && cached.table == table && cached.version == eng::Node::TreeVersion()) return cached;
  cached = {canvas, table, eng::Node::TreeVersion(), {}, {}};
  for (size_t i = 0; table && i < std::size(FittingNames); ++i) cached.fittings[i] = table->FindDeep(FittingNames[i]);
  if (canvas) ShownButtons(*canvas, cached.buttons);
  return cached;
}
}  // namespace

const std::vector<eng::Button*>& ShownButtons() { return Current().buttons; }

const eng::Node* Fitting(const char* name) {
  for (size_t i = 0; i < std::size(FittingNames); ++i)
    if (std::string_view(FittingNames[i]) == name) return Current().fittings[i];
  return nullptr;
}

std::vector<eng::Rect> KeepClearOfNotes() {
  std::vector<eng::Rect> out = KeepClear();
  NewGamePage* page = NewGamePage::Instance();
  eng::Engine* engine = eng::Engine::Current();
  if (!page || !engine) return out;
  auto add = [&out](const eng::Node* n) {
    if (n && n->ActiveInHierarchy()) out.push_back(OnCanvas(n));
  };
  for (const Player* seat : {page->MyPlayer, page->SplitPlayer}) {
    if (!seat) continue;
    if (const UserBetController* stack = seat->UserBetAction) {
      for (const auto* chips : {&stack->BetItemList, &stack->DoubleBetItemList, &stack->OldBetItemList})
        for (const eng::NodeRef& chip : *chips) add(chip.Get());
    }
    if (const eng::Node* refer = seat->BetReferTransform.Get()) add(refer->Find("SpotImage"));
  }
  for (const eng::Node* n : Current().fittings) add(n);
  if (page->GameOverItem) add(page->GameOverItem->GetNode());
  // Every control on show, pressable or not: asking which are pressable hit-tests
  // the whole table once per button, far too slow for a note placed every frame.
  for (const eng::Button* b : ShownButtons())
    if (b->Enabled() && b->Interactable()) add(b->GetNode());
  return out;
}

std::vector<eng::Rect> HandColumns() {
  std::vector<eng::Rect> out;
  NewGamePage* page = NewGamePage::Instance();
  if (!page) return out;
  for (const Player* seat : {page->MyPlayer, page->SplitPlayer}) {
    if (!seat) continue;
    // A hand's column: its cards and, below them, where its stake's chips lie
    // or are paid (they are not all on the stack's lists while they fly).
    // Only cards in the row count: one still flying from the shoe lies above its badge.
    const eng::Node* badge = seat->ScoreBg.Get();
    const float row_top = badge ? OnCanvas(badge).y + OnCanvas(badge).h : 0;
    bool any = false;
    eng::Rect cards{};
    for (const PokerCard* card : seat->DealCardList) {
      const eng::Rect r = OnCanvas(card->GetNode());
      if (!badge || r.y + r.h > row_top) continue;
      const float x0 = any ? std::min(cards.x, r.x) : r.x, y0 = any ? std::min(cards.y, r.y) : r.y;
      const float x1 = any ? std::max(cards.x + cards.w, r.x + r.w) : r.x + r.w;
      const float y1 = any ? std::max(cards.y + cards.h, r.y + r.h) : r.y + r.h;
      cards = {x0, y0, x1 - x0, y1 - y0};
      any = true;
    }
    if (any) out.push_back({cards.x, cards.y - StakeBelowCards, cards.w, cards.h + StakeBelowCards});
  }
  return out;
}

int FirstClear(const std::vector<eng::Vec3>& places, eng::Vec2 size, const std::vector<eng::Rect>& taken) {
  eng::Engine* engine = eng::Engine::Current();
  const eng::Vec2 canvas = engine ? engine->CanvasSize() : eng::Vec2{720, 1280};
  for (size_t i = 0; i < places.size(); ++i) {
    const eng::Rect r{places[i].x - size.x / 2, places[i].y - size.y / 2, size.x, size.y};
    if (r.x < -canvas.x / 2 || r.x + r.w > canvas.x / 2 || r.y < -canvas.y / 2 || r.y + r.h > canvas.y / 2) continue;
    if (std::none_of(taken.begin(), taken.end(), [&r](const eng::Rect& t) { return Overlap(r, t); }))
      return static_cast<int>(i);
  }
  return -1;
}

}  // namespace table_rects
