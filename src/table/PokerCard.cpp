/*
 * Builds a card's node, dresses it in the face art of the chosen set, and moves it from the shoe
 * to a hand, within the hand and on to the discard area. Create must be followed by Initialize,
 * which gives the card its suit and number and puts it back in the face-down shoe state, so one
 * object can serve again. Movements pair a tween with is_back_ and the shadow, and DealCard and
 * MoveToForCollect share the single timer pending_turn_, so a newer one cancels the older one's
 * turn. Child nodes are held as references and tested before use, which lets a card without its
 * layout still carry data.
 */
#include "table/PokerCard.h"

#include <array>

#include "chips/GameConfig.h"
#include "chips/TableTimings.h"
#include "core/Res.h"
#include "data/CommonSetting.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Timers.h"
#include "platform/Tween.h"
#include "presentation/Config.h"
#include "presentation/ScaleSpecial.h"
#include "table/CardContrast.h"
#include "table/NewGamePage.h"

namespace {
constexpr eng::Vec2 ShadowSize{102.5f, 156.0f};
constexpr eng::Vec3 DealtEuler{1, 1, 1};  // not 0: the dealt card keeps a hint of a tilt

// {0} takes the face set's prefix and {1} the card number. A value outside the four suits gives
// null, and RefreshCardFace then leaves the sprite as it was.
const char* SuitPattern(Suit suit) {
  switch (suit) {
    case Suit::Club: return "{0}_club{1}";
    case Suit::Diamond: return "{0}_diamond{1}";
    case Suit::Spade: return "{0}_spade{1}";
    case Suit::Heart: return "{0}_heart{1}";
  }
  return nullptr;
}

void SetNodeActive(const eng::NodeRef& ref, bool on) {
  if (eng::Node* n = ref.Get(); n && n->ActiveSelf() != on) n->SetActive(on);
}
}  // namespace

PokerCard* PokerCard::Create(eng::Node* parent) {
  eng::Node* node = Res::LayoutCreate(LayoutName, parent);
  if (!node) {
    // Without the layout the card still works as data, drawn as nothing.
    node = eng::Node::Create("Card", parent);
  }
  return node->AddComponent<PokerCard>();
}

void PokerCard::Awake() {
  LookUpNodes();
  if (!scaleSpecial) scaleSpecial = GetNode()->AddComponent<ScaleSpecial>();
}

// A missing content, face or back node is logged, a missing shadow is not; either way the
// reference stays null and later calls skip it.
void PokerCard::LookUpNodes() {
  eng::Node* n = GetNode();
  eng::Node* content = n->Child(0);
  content_ = content;
  shadow_ = content ? content->Child(0) : nullptr;
  face_ = content ? content->Child(1) : nullptr;
  back_ = n->Child(1);
  if (!content || !content->Child(1) || !n->Child(1)) {
    eng::Log::Mine(eng::LogLevel::Error, "layout {0} lacks the card's content, face or back node", LayoutName);
  }
}

// The order matters: the face sprite is set before SetCardSize reads its native size, and is_back_
// is true before SetCardColumn decides on the shadow.
void PokerCard::Initialize(Suit card_suit, int32_t card_number) {
  eng::Node* n = GetNode();
  n->SetLocalScale(GameConfig::CardCommonScale);
  if (scaleSpecial) scaleSpecial->localScale = GameConfig::CardCommonScale;
  LookUpNodes();

  CardSuit = card_suit;
  CardNumber = card_number;
  // Ten and the court cards count 10, so a queen (12) gives 10, a 7 stays 7 and an ace stays 1.
  CardVirtualNumber = card_number < 10 ? card_number : 10;
  n->SetName(std::string(SuitName(card_suit)) + std::to_string(card_number));

  RefreshCardFace();
  SetActiveFront(false);
  SetShadowShow(false);
  is_back_ = true;
  TargetPosition = curent_position_ = n->LocalPosition();
  SetCardColumn(ShoeColumn);
  SetCardSize();
}

std::string PokerCard::CardInfo() const {
  return eng::Format("{0}_{1}", std::string(SuitName(CardSuit)), CardNumber);
}

void PokerCard::RefreshCardFace() {
  const char* pattern = SuitPattern(CardSuit);
  if (!pattern) return;
  int32_t set = CommonSetting::Instance()->CardFace;
  // A saved set outside the table falls back to set 1. The same index also picks from CardDir, so
  // that table must be at least as long as CardFaceHead.
  if (set < 0 || set >= static_cast<int32_t>(Config::CardFaceHead.size())) set = 1;
  const auto index = static_cast<size_t>(set);
  std::string name = eng::Format(pattern, std::string(Config::CardFaceHead[index]), CardNumber);
  if (eng::Node* face = face_.Get()) {
    if (auto* img = face->GetComponent<eng::Image>()) img->SetSprite(Res::SpriteGet(Config::CardDir[index], name));
  }
  CardContrast::Mark(*this, set);
}

// Switches only what is drawn; is_back_ is left to the caller.
void PokerCard::SetActiveFront(bool is_active) {
  SetNodeActive(face_, is_active);
  SetNodeActive(back_, !is_active);
}

void PokerCard::SetShadowShow(bool show) { SetNodeActive(shadow_, show); }

void PokerCard::SetIsBack(bool value) {
  is_back_ = value;
  SetActiveFront(!value);
}

void PokerCard::SetCardColumn(int32_t value) {
  card_column_ = value;
  // The shadow shows only on a face-up card in columns 0 to 9, so ShoeColumn (-2) hides it.
  SetShadowShow(!is_back_ && value >= 0 && value <= 9);
}

void PokerCard::SetCardSize() {
  for (const eng::NodeRef& ref : {face_, back_}) {
    if (eng::Node* node = ref.Get())
      if (auto* img = node->GetComponent<eng::Image>(); img && img->GetSprite()) img->SetNativeSize();
  }
  // Unlike face and back, the shadow has a fixed size, whatever its sprite.
  if (eng::Node* shadow = shadow_.Get()) shadow->SetSize(ShadowSize);
}

void PokerCard::SetCurentPosition(eng::Vec3 p) {
  curent_position_ = p;
  GetNode()->SetLocalPosition(p);
}

void PokerCard::RefreshScale() {
  if (scaleSpecial) scaleSpecial->SetScaleToScale();
}

void PokerCard::DealCard(eng::Vec3 target_pos, float time, float delay, bool open_card, eng::Node* parent,
                         std::function<void()> callback) {
  eng::Node* n = GetNode();
  eng::NodeRef parent_ref = parent;
  TargetPosition = target_pos;
  // The card flies in canvas space and joins the hand's container on landing.
  eng::Vec3 canvas_target = target_pos;
  if (parent) {
    // The target is local to the hand, the flight is not: with an unscaled, unrotated container at
    // canvas (100, -50), a target of (30, 0) flies to (130, -50), and on landing becomes local
    // (30, 0) again.
    eng::Vec2 p = parent->LocalToCanvas().Apply(target_pos.xy());
    canvas_target = {p.x, p.y, 0};
  }
  eng::Tweens::Move(n, canvas_target, time)
      .SetDelay(delay)
      .SetEase(eng::Ease::Linear)
      .SetRealtime()
      .OnComplete([this, target_pos, parent_ref] {
        if (eng::Node* p = parent_ref.Get()) GetNode()->SetParent(p, false);
        SetCurentPosition(target_pos);
        TargetPosition = target_pos;
        if (eng::Node* content = content_.Get()) content->SetLocalScale({1, 1, 1});
        RefreshScale();
      });
  eng::Tweens::Rotate(n, DealtEuler, time).SetDelay(delay).SetEase(eng::Ease::Linear).SetRealtime();
  // A turn still waiting from an earlier deal is dropped together with its callback.
  if (pending_turn_) eng::Timers::Cancel(pending_turn_);
  // With a time of 0.3 and a delay of 0.2 the card lands at 0.5 and this fires CardSettle later.
  // The callback runs for a face-down card too, after the face has been updated.
  pending_turn_ = eng::Timers::After(
      time + delay + TableTimings::CardSettle,
      [this, open_card, callback = std::move(callback)] {
        // Cleared before the callback, so a timer started from inside it keeps its id.
        pending_turn_ = 0;
        if (open_card) {
          is_back_ = false;
          SetActiveFront(true);
          if (eng::Node* back = back_.Get()) back->SetLocalScale({1, 1, 1});
          SetShadowShow(true);
        }
        if (callback) callback();
      },
      true, n);
}

// Works in the current parent's space and leaves the facing and pending_turn_ alone, so a card
// waiting to turn still does.
void PokerCard::MoveTo(eng::Vec3 target_pos, float time, float delay, std::function<void()> callback) {
  TargetPosition = target_pos;
  eng::Tweens::LocalMove(GetNode(), target_pos, time)
      .SetDelay(delay)
      .SetEase(eng::Ease::OutQuad)
      .SetRealtime()
      .OnComplete([this, target_pos, callback = std::move(callback)] {
        SetCurentPosition(target_pos);
        TargetPosition = target_pos;
        RefreshScale();
        if (callback) callback();
      });
}

void PokerCard::TurnDown() {
  is_back_ = true;
  SetActiveFront(false);
}

void PokerCard::MoveToForCollect(eng::Vec3 target_pos, float time, float delay) {
  eng::Node* n = GetNode();
  // A card still moving jumps to the end of that movement first.
  eng::Tweens::KillAll(n, true);
  // Otherwise a card collected soon after its deal would turn face up on the way to the discard
  // area; the deal's callback is dropped with it.
  if (pending_turn_) {
    eng::Timers::Cancel(pending_turn_);
    pending_turn_ = 0;
  }
  eng::Node* discard = nullptr;
  if (NewGamePage* page = NewGamePage::Instance()) discard = page->CollectStorageTransform.Get();
  // Set after the old movement is finished off, since the completion handlers of DealCard and
  // MoveTo write their own target here.
  TargetPosition = target_pos;
  auto move = eng::Tweens::LocalMove(n, target_pos, time).SetDelay(delay).SetEase(eng::Ease::OutQuad).SetRealtime();
  eng::NodeRef discard_ref = discard;
  // A delayed card stays in its hand until its turn to leave, then changes parent.
  move.OnStart([this, discard_ref] {
    if (eng::Node* d = discard_ref.Get()) GetNode()->SetParent(d, true);
  });
  move.OnComplete([this, target_pos] {
    SetCurentPosition(target_pos);
    RefreshScale();
    // TurnDown does not touch the shadow, so it is hidden separately.
    SetShadowShow(false);
    TurnDown();
  });
  // With no delay the card joins the discard area now, so the move starts from where it is.
  if (delay <= 0 && discard) n->SetParent(discard, true);
  pending_turn_ = eng::Timers::After(
      time + delay + TableTimings::CardSettle,
      [this] {
        pending_turn_ = 0;
        TurnDown();
      },
      true, n);
}
