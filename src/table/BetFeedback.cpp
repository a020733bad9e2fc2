#include "table/BetFeedback.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "chips/ExtensionHelper.h"
#include "data/GameData.h"
#include "data/PlayerData.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "platform/Tween.h"
#include "core/LanguageService.h"
#include "core/Res.h"
#include "core/UiHelpers.h"
#include "table/NewGamePage.h"
#include "table/Player.h"
#include "table/TableRects.h"
#include "core/Sound.h"

namespace {
BetFeedback* g_instance = nullptr;

constexpr eng::Color DimmedChip{0.45f, 0.45f, 0.45f, 1};
constexpr float Gap = 8;          // canvas units between the stake and its notes
constexpr float RingHalf = 75;    // canvas units from a stake's centre to its ring's edge
constexpr float ShakeWidth = 10;  // canvas units

eng::Text* ChildText(eng::Node* n) {
  eng::Node* c = n ? n->FindDeep("Label") : nullptr;
  return c ? c->GetComponent<eng::Text>() : nullptr;
}

std::string Amount(int64_t v) { return ExtensionHelper::NormalChipString(v); }

std::string Text(const char* key, const std::vector<std::string>& args = {}) {
  return LanguageService::Instance()->GetFromFile("UI", key, key, args);
}

size_t RoomIndex() { return static_cast<size_t>(std::max(0, GameData::Instance()->RoomId)); }

int64_t& RoomLastBet() {
  static int64_t none = 0;
  PlayerData* pd = PlayerData::Instance();
  return RoomIndex() < pd->RoomLastBet.size() ? pd->RoomLastBet[RoomIndex()] : none;
}

void Show(const eng::NodeRef& ref, bool on) {
  if (eng::Node* n = ref.Get(); n && n->ActiveSelf() != on) n->SetActive(on);
}

// The chip's face: the button's "Image" child.
eng::Image* ChipFace(eng::Button* b) {
  eng::Node* n = b ? b->GetNode()->Find("Image") : nullptr;
  return n ? n->GetComponent<eng::Image>() : nullptr;
}

// The same few entries: asked every frame, so compared in place without a library call.
template <class T>
bool SameList(const std::vector<T>& a, const std::vector<T>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i]) return false;
  return true;
}
}  // namespace

BetFeedback* BetFeedback::Attach(eng::Node* table) {
  if (!table) return nullptr;
  eng::Node* n = Res::LayoutCreate(LayoutName, table);
  if (!n) {
    eng::Log::Mine(eng::LogLevel::Error, "the layout {0} is missing", std::string(LayoutName));
    return nullptr;
  }
  return n->AddComponent<BetFeedback>();
}

BetFeedback* BetFeedback::Instance() { return g_instance; }

void BetFeedback::Awake() {
  g_instance = this;
  undo_ = ui::FindButton(GetNode(), "BtnUndo", LayoutName);
  undo_node_ = undo_ ? undo_->GetNode() : nullptr;
  rebet_ = ui::Find(GetNode(), "RebetLine", LayoutName);
  rebet_text_ = ChildText(rebet_.Get());
  short_ = ui::Find(GetNode(), "ShortLine", LayoutName);
  short_text_ = ChildText(short_.Get());
  chip_note_ = ui::Find(GetNode(), "ChipNote", LayoutName);
  chip_note_text_ = ChildText(chip_note_.Get());
  eng::NodeRef self = GetNode();
  if (undo_) {
    undo_->OnClick = [self] {
      if (eng::Node* n = self.Get())
        if (auto* feedback = n->GetComponent<BetFeedback>()) feedback->Undo();
    };
  }
  if (NewGamePage* page = NewGamePage::Instance()) {
    WrapChipButtons(page);
    seen_ = {page->MyPlayer->BetAmount, page->MyPlayer->UserBetChipList};
  }
}

void BetFeedback::OnDestroy() {
  if (g_instance == this) g_instance = nullptr;
}

std::string BetFeedback::RebetShown() const {
  return rebet_ && rebet_->ActiveInHierarchy() && rebet_text_ ? rebet_text_->GetText() : "";
}
std::string BetFeedback::ShortShown() const {
  return short_ && short_->ActiveInHierarchy() && short_text_ ? short_text_->GetText() : "";
}
std::string BetFeedback::ChipNoteShown() const {
  return chip_note_ && chip_note_->ActiveInHierarchy() && chip_note_text_ ? chip_note_text_->GetText() : "";
}

void BetFeedback::WrapChipButtons(NewGamePage* page) {
  eng::NodeRef self = GetNode();
  for (size_t i = 0; i < page->BetItemBtn.size(); ++i) {
    eng::Button* b = page->BetItemBtn[i];
    auto press = b->OnClick;
    const auto index = static_cast<int32_t>(i);
    // A chip the balance does not cover takes the press to say so.
    b->OnClick = [self, index, press] {
      NewGamePage* p = NewGamePage::Instance();
      const std::vector<int64_t>& list = p ? p->RoomBetList() : std::vector<int64_t>{};
      const bool covered = p && static_cast<size_t>(index) < list.size() &&
                           PlayerData::Instance()->UserChips - p->MyPlayer->BetAmount >= list[static_cast<size_t>(index)];
      if (covered || !p) {
        if (press) press();
        return;
      }
      if (eng::Node* n = self.Get())
        if (auto* feedback = n->GetComponent<BetFeedback>()) feedback->Refused(index);
    };
  }
}

void BetFeedback::Refused(int32_t index) {
  NewGamePage* page = NewGamePage::Instance();
  if (!page || index < 0 || static_cast<size_t>(index) >= page->BetItemBtn.size()) return;
  Sound::PlayOneShot("button_tap");
  eng::Node* chip = page->BetItemBtn[static_cast<size_t>(index)]->GetNode();
  eng::Node* face = chip->Find("Image");
  if (face && !shake_.Active()) {
    // The face shakes; the button itself stays where the layout put it.
    eng::NodeRef ref = face;
    const eng::Vec3 base = face->LocalPosition();
    shake_ = eng::Tweens::Float(0, 1, ShakeSeconds, [ref, base](float t) {
      if (eng::Node* n = ref.Get()) {
        const float dx = ShakeWidth * std::sin(t * 6 * std::numbers::pi_v<float>) * (1 - t);
        n->SetLocalPosition(base + eng::Vec3{dx, 0, 0});
      }
    });
    shake_.Bind(face).SetEase(eng::Ease::Linear).SetRealtime();
  }
  if (chip_note_text_) chip_note_text_->SetText(Text("Bet.NotEnough"));
  const eng::Rect r = table_rects::OnCanvas(chip);
  Place(chip_note_, {r.Center().x, r.y + r.h + Gap + 16, 0});
  Show(chip_note_, true);
  chip_note_left_ = ChipNoteSeconds;
}

void BetFeedback::Place(const eng::NodeRef& n, eng::Vec3 at) {
  eng::Engine* engine = eng::Engine::Current();
  if (!n || !engine) return;
  // Kept on the canvas.
  const float half_w = engine->CanvasSize().x / 2, half = n->Size().x / 2;
  at.x = std::clamp(at.x, -half_w + half + 2, half_w - half - 2);
  table_rects::PlaceAt(n.Get(), at);
}

void BetFeedback::Undo() {
  NewGamePage* page = NewGamePage::Instance();
  if (!page || history_.empty()) return;
  const GameState s = GameData::Instance()->state;
  if (s != GameState::LevelClear && s != GameState::GameOver) return;
  page->StartInit();  // a bet change clears the last round off the table
  const Step previous = history_.back();
  history_.pop_back();
  Player* me = page->MyPlayer;
  me->UserActionList.clear();  // a 2x or Clear still waiting for its chips is what goes
  if (previous.Amount <= 0) {
    me->ClearChips();
  } else {
    me->BetMinChips(previous.Amount);
    me->UserBetChipList = previous.Chips;
  }
  RoomLastBet() = previous.Amount;
  seen_ = {me->BetAmount, me->UserBetChipList};
  page->RefreshBetBtnStatus();
  page->RefreshBet2XStatus();
  Sound::PlayOneShot("chips_add");
}

void BetFeedback::RefreshChips(NewGamePage* page, bool in_round) {
  const std::vector<int64_t>& list = page->RoomBetList();
  const int64_t free = PlayerData::Instance()->UserChips - page->MyPlayer->BetAmount;
  // The faces are looked up once per set of chip buttons, not every frame.
  if (!SameList(face_of_, page->BetItemBtn)) {
    face_of_ = page->BetItemBtn;
    faces_.clear();
    for (eng::Button* b : face_of_) faces_.push_back(ChipFace(b));
    dimmed_for_.reset();
    pressable_for_.reset();
  }
  // Others set the chips' Interactable too (the balance checks), so it is put
  // right whenever any button's changed since, or the phase or the room's chips did.
  const PressKey press_key{in_round, list.size(), eng::Button::InteractableChanges()};
  if (!(pressable_for_ && *pressable_for_ == press_key)) {
    for (size_t i = 0; i < page->BetItemBtn.size(); ++i) {
      eng::Button* b = page->BetItemBtn[i];
      // Pressable between rounds, the ones the balance does not cover too (they say so).
      const bool pressable = i < list.size() && !in_round;
      if (b->Interactable() != pressable) b->SetInteractable(pressable);
    }
    pressable_for_ = PressKey{in_round, list.size(), eng::Button::InteractableChanges()};
  }
  // Only this sets the faces' colour: it changes with the phase, the free balance or the room's chips.
  const DimKey key{in_round, free, list.data(), list.size()};
  if (dimmed_for_ && *dimmed_for_ == key) return;
  dimmed_for_ = key;
  for (size_t i = 0; i < faces_.size(); ++i) {
    if (eng::Image* face = faces_[i]) {
      const eng::Color want = !in_round && i < list.size() && free >= list[i] ? eng::Color::White() : DimmedChip;
      if (!(face->GetColor() == want)) face->SetColor(want);
    }
  }
}

void BetFeedback::RoundEnded(NewGamePage* page) {
  const Player* me = page->MyPlayer;
  history_.clear();
  seen_ = {me->BetAmount, me->UserBetChipList};
  const int64_t last = RoomLastBet();
  const int64_t balance = PlayerData::Instance()->UserChips;
  if (me->BetAmount > 0) {
    if (rebet_text_) rebet_text_->SetText(Text("Bet.Rebet", {Amount(me->BetAmount)}));
    rebet_left_ = RebetSeconds;
    rebet_placed_ = false;
  } else if (last > 0 && balance < last) {
    if (short_text_) short_text_->SetText(Text("Bet.ShortBalance", {Amount(balance), Amount(last)}));
    Show(short_, true);
  }
}

eng::Vec3 BetFeedback::RebetPlace(NewGamePage* page, eng::Vec3 stake) {
  // Beside the stake, clear of the split hand's empty ring: on the stake's
  // free side, else past that ring. Worked out once per note; the result's
  // banner and line count where they will show, for they may come a frame later.
  const eng::Vec2 size = rebet_->Size();
  std::vector<eng::Vec3> places = {stake + eng::Vec3{-(RingHalf + Gap + size.x / 2), 10, 0}};
  const eng::Node* ring = page->SplitPlayer && page->SplitPlayer->BetReferTransform
                              ? page->SplitPlayer->BetReferTransform->Find("SpotImage")
                              : nullptr;
  const eng::Rect r = table_rects::OnCanvas(ring);
  if (ring) places.push_back({r.x + r.w + Gap + size.x / 2, stake.y + 10, 0});
  std::vector<eng::Rect> taken = table_rects::KeepClearOfNotes();
  for (const eng::Rect& column : table_rects::HandColumns()) taken.push_back(column);
  eng::Node* table = page->GetNode();
  for (const char* name : {"ResultLine", "GameOverItem"})
    if (const eng::Node* n = table->FindDeep(name)) taken.push_back(table_rects::OnCanvas(n));
  const int pick = table_rects::FirstClear(places, size, taken);
  return pick >= 0 ? places[static_cast<size_t>(pick)] : stake + eng::Vec3{RingHalf + Gap + size.x / 2, 10, 0};
}

void BetFeedback::FollowStake(NewGamePage* page, bool bet_phase) {
  const Player* me = page->MyPlayer;
  if (!bet_phase) {
    history_.clear();
    // Copied only when it changed: this runs every frame of a round.
    if (seen_.Amount != me->BetAmount || !SameList(seen_.Chips, me->UserBetChipList))
      seen_ = {me->BetAmount, me->UserBetChipList};
    return;
  }
  if (me->BetAmount != seen_.Amount) {
    history_.push_back(seen_);
    seen_ = {me->BetAmount, me->UserBetChipList};
  } else if (!SameList(me->UserBetChipList, seen_.Chips)) {
    seen_.Chips = me->UserBetChipList;
  }
}

void BetFeedback::Update() {
  NewGamePage* page = NewGamePage::Instance();
  if (!page || !page->MyPlayer) return;
  const float dt = eng::Time::UnscaledDeltaTime();
  const GameState s = GameData::Instance()->state;
  const bool in_round = s == GameState::Start || s == GameState::Playing;
  const bool bet_phase = s == GameState::LevelClear || s == GameState::GameOver;
  RefreshChips(page, in_round);
  if (s == GameState::GameOver && !was_over_) RoundEnded(page);
  was_over_ = s == GameState::GameOver;
  FollowStake(page, bet_phase);

  Show(undo_node_, bet_phase && page->BtnClearBet && page->BtnClearBet->GetNode()->ActiveSelf());
  if (undo_) {
    if (undo_->Interactable() != CanUndo()) undo_->SetInteractable(CanUndo());
    eng::Engine* engine = eng::Engine::Current();
    if (eng::Input::GetKeyDown(eng::Key::U) && engine && undo_->GetNode()->ActiveInHierarchy() &&
        engine->CanPress(undo_))
      undo_->Click();
  }

  rebet_left_ = std::max(0.0f, rebet_left_ - PacedDeltaTime());  // skipped with the round
  // Beside the stake, on the side of the split hand's spot: looked up only while a note is placed.
  const bool rebet_on = rebet_ && rebet_left_ > 0 && !in_round;
  const bool short_on = short_ && short_->ActiveSelf() && !in_round && page->MyPlayer->BetAmount <= 0;
  eng::Node* spot = rebet_on || short_on ? page->MyPlayer->BetReferTransform.Get() : nullptr;
  const eng::Vec3 stake = spot ? spot->Position() : eng::Vec3{};
  Show(rebet_, rebet_left_ > 0 && !in_round);
  if (rebet_ && rebet_->ActiveSelf()) {
    if (!rebet_placed_) rebet_at_ = RebetPlace(page, stake);
    rebet_placed_ = true;
    Place(rebet_, rebet_at_);
  }
  if (in_round || page->MyPlayer->BetAmount > 0) Show(short_, false);
  if (short_ && short_->ActiveSelf()) Place(short_, stake + eng::Vec3{RingHalf + Gap + short_->Size().x / 2, 10, 0});
  chip_note_left_ = std::max(0.0f, chip_note_left_ - dt);
  if (chip_note_left_ <= 0) Show(chip_note_, false);
}
