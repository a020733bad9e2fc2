#include "table/TableRects.h"

#include <algorithm>
#include <cmath>

#include "chips/UserBetController.h"
#include "table/NewGamePage.h"
#include "table/Player.h"
#include "table/PokerCard.h"

namespace table_rects {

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

}  // namespace table_rects
