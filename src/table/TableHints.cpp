/*
 * Picks one button to explain in each frame: the one under the mouse if it has a key, otherwise
 * one whose refused tap is less than TapReasonSeconds old, otherwise none. ShowFor then fills and
 * places the key tag and the reason from KeyOf and WhyDisabled, which read the page and its round
 * afresh, and Hide switches both off. Awake has to find the layout's nodes and hook OnRefused of
 * Surrender, Double and Split first; a tap then leaves only a node and a countdown for Update to
 * pick up.
 */
#include "table/TableHints.h"

#include <algorithm>

#include "data/PlayerData.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "core/LanguageService.h"
#include "core/Res.h"
#include "core/UiHelpers.h"
#include "table/NewGamePage.h"
#include "table/Player.h"
#include "table/TableRects.h"

namespace {
TableHints* g_instance = nullptr;

constexpr float Gap = 6;          // canvas units between a button and its hints
constexpr float LabelDepth = 40;  // canvas units a table button's label reaches below it

std::string Text(const char* key) { return LanguageService::Instance()->GetFromFile("UI", key, key); }

eng::Text* ChildText(eng::Node* n) {
  eng::Node* c = n ? n->FindDeep("Label") : nullptr;
  return c ? c->GetComponent<eng::Text>() : nullptr;
}

eng::Button* UndoButton(const NewGamePage* page) {
  eng::Node* n = page->GetNode()->FindDeep("BtnUndo");
  return n ? n->GetComponent<eng::Button>() : nullptr;
}
}  // namespace

TableHints* TableHints::Attach(eng::Node* table) {
  if (!table) return nullptr;
  eng::Node* n = Res::LayoutCreate(LayoutName, table);
  if (!n) {
    eng::Log::Mine(eng::LogLevel::Error, "the layout {0} is missing", std::string(LayoutName));
    return nullptr;
  }
  return n->AddComponent<TableHints>();
}

TableHints* TableHints::Instance() { return g_instance; }

std::string TableHints::KeyOf(const eng::Button* button) {
  NewGamePage* page = NewGamePage::Instance();
  if (!page || !button) return "";
  // The keys of the page's own key handling (and the bet controller's U).
  if (button == page->BtnHit) return "H";
  if (button == page->BtnStand) return "S";
  if (button == page->BtnDouble) return "D";
  if (button == page->BtnSplit) return "P";
  if (button == page->BtnSurrender) return "R";
  if (button == page->BtnDeal) return Text("Key.Space");
  if (button == page->BtnClearBet) return "C";
  if (button == page->BtnDoubleBet) return "X";
  // Tested last because it searches the tree by name, while the tests above only compare pointers.
  if (button == UndoButton(page)) return "U";
  return "";
}

std::string TableHints::WhyDisabled(const eng::Button* button) {
  NewGamePage* page = NewGamePage::Instance();
  if (!page || !button || button->Interactable() || !button->GetNode()->ActiveInHierarchy()) return "";
  const rules::Round& round = page->TableRound;
  if (round.Phase() != rules::RoundPhase::Playing) return "";
  const int64_t balance = PlayerData::Instance()->UserChips;
  // Double is judged on the hand being played, which may be the split one; Surrender and Split
  // below read the main hand.
  const rules::Hand& hand = round.Of(round.ActiveSeat());
  const bool up_ace = round.Dealer().Count() > 0 && round.Dealer().At(0).Value() == 1;
  if (button == page->BtnSurrender) {
    // The first match wins: three cards against an ace name the ace, not the card count.
    if (up_ace) return Text("Why.SurrenderAce");
    if (round.IsSplit()) return Text("Why.SurrenderSplit");
    if (round.Main().Count() > 2) return Text("Why.SurrenderFirst");
    return "";
  }
  if (button == page->BtnDouble) {
    if (hand.Count() > 2) return Text("Why.DoubleFirst");
    // CanDouble is asked only at exactly two cards, so its refusal can be put down to the balance.
    if (hand.Count() == 2 && !round.CanDouble(balance)) return Text("Why.DoubleBalance");
    const Player* seat = round.ActiveSeat() == rules::Seat::Split ? page->SplitPlayer : page->MyPlayer;
    // The whole || test chooses the text: one card gives Why.CardFlying even without a seat, two
    // cards with none in flight give nothing.
    return hand.Count() < 2 || (seat && seat->IsCardInFlight()) ? Text("Why.CardFlying") : "";
  }
  if (button == page->BtnSplit) {
    if (round.IsSplit()) return Text("Why.SplitOnce");
    if (round.Main().Count() != 2) return Text("Why.DoubleFirst");
    if (!round.Main().IsPair()) return Text("Why.SplitPair");
    // By now the hand is known to be an unsplit pair, so a refusal here is told as a lack of
    // chips.
    if (!round.CanSplit(balance)) return Text("Why.SplitBalance");
    return "";
  }
  return "";
}

void TableHints::Awake() {
  g_instance = this;
  key_tag_ = ui::Find(GetNode(), "KeyTag", LayoutName);
  key_text_ = ChildText(key_tag_.Get());
  reason_ = ui::Find(GetNode(), "Reason", LayoutName);
  reason_text_ = ChildText(reason_.Get());
  NewGamePage* page = NewGamePage::Instance();
  if (!page) return;
  eng::NodeRef self = GetNode();
  for (eng::Button* b : {page->BtnSurrender, page->BtnDouble, page->BtnSplit}) {
    if (!b) continue;
    eng::NodeRef target = b->GetNode();
    // The handler holds node references instead of this, so a tap after either node is gone does
    // nothing.
    b->OnRefused = [self, target] {
      eng::Node* n = self.Get();
      auto* hints = n ? n->GetComponent<TableHints>() : nullptr;
      if (!hints || !target) return;
      hints->tapped_ = target;
      hints->tapped_left_ = TapReasonSeconds;
    };
  }
}

void TableHints::OnDestroy() {
  // An instance that woke later has already taken the pointer and must keep it.
  if (g_instance == this) g_instance = nullptr;
}

std::string TableHints::KeyShown() const {
  // Visibility is tested first because a hidden tag keeps its last text.
  return key_tag_ && key_tag_->ActiveInHierarchy() && key_text_ ? key_text_->GetText() : "";
}

std::string TableHints::ReasonShown() const {
  return reason_ && reason_->ActiveInHierarchy() && reason_text_ ? reason_text_->GetText() : "";
}

// The node hit may be a label inside a button, so the walk climbs the parents to the nearest
// Button.
eng::Button* TableHints::ButtonUnderMouse() const {
  eng::Engine* engine = eng::Engine::Current();
  eng::Vec2 at;
  if (!engine || !engine->HoverPoint(&at)) return nullptr;
  // The engine hovers enabled buttons only; a greyed one is found here too.
  for (eng::Node* n = engine->HitTest(at); n; n = n->Parent())
    if (auto* b = n->GetComponent<eng::Button>()) return b;
  return nullptr;
}

void TableHints::Update() {
  // Runs down even while a hovered button is shown instead, so an old tap does not come back
  // later.
  if (tapped_left_ > 0) tapped_left_ -= eng::Time::UnscaledDeltaTime();
  eng::Button* hovered = ButtonUnderMouse();
  if (hovered && !KeyOf(hovered).empty() && hovered->GetNode()->ActiveInHierarchy()) {
    ShowFor(hovered, true);
    return;
  }
  eng::Node* tapped = tapped_left_ > 0 ? tapped_.Get() : nullptr;
  if (eng::Button* b = tapped ? tapped->GetComponent<eng::Button>() : nullptr) {
    ShowFor(b, false);
    return;
  }
  Hide();
}

void TableHints::ShowFor(eng::Button* button, bool with_key) {
  eng::Engine* engine = eng::Engine::Current();
  const eng::Rect r = table_rects::OnCanvas(button->GetNode());
  // The canvas has its origin in the middle, so half its width is the right edge.
  const float half_w = engine ? engine->CanvasSize().x / 2 : 360;
  if (key_tag_) {
    key_tag_->SetActive(with_key);
    if (with_key && key_text_) key_text_->SetText(KeyOf(button));
    // On the button's upper right corner, where no label is.
    const eng::Vec2 size = key_tag_->Size();
    // With half_w 360 and a tag 40 wide, a button ending at 370 would centre the tag at 350; it is
    // held at 340 and ends on the edge.
    const float x = std::min(r.x + r.w - size.x / 2, half_w - size.x / 2);
    table_rects::PlaceAt(key_tag_.Get(), {x, r.y + r.h - size.y / 2, 0});
  }
  const std::string why = WhyDisabled(button);
  if (reason_) {
    reason_->SetActive(!why.empty());
    if (!why.empty()) {
      if (reason_text_) reason_text_->SetText(why);
      // Under the button and its label, over the chips that rest during a
      // round; above the button where the canvas ends first.
      const eng::Vec2 size = reason_->Size();
      const float half_h = engine ? engine->CanvasSize().y / 2 : 640;
      // A reason 300 wide on a canvas 720 wide keeps its centre within -204 and 204. std::clamp
      // needs the lower bound not above the upper, so the reason may be at most 708 wide there.
      const float x = std::clamp(r.Center().x, -half_w + size.x / 2 + Gap, half_w - size.x / 2 - Gap);
      float y = r.y - LabelDepth - Gap - size.y / 2;
      // On a canvas 1280 high, a button with its foot at -560 and a reason 60 high give y = -636.
      // Its lower edge, -666, is past -634, so it moves above the button.
      if (y - size.y / 2 < -half_h + Gap) y = r.y + r.h + Gap + size.y / 2;
      table_rects::PlaceAt(reason_.Get(), {x, y, 0});
    }
  }
}

void TableHints::Hide() {
  for (const eng::NodeRef* ref : {&key_tag_, &reason_})
    if (eng::Node* n = ref->Get(); n && n->ActiveSelf()) n->SetActive(false);
}
