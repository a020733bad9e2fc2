#include "table/TableFeedback.h"

#include <algorithm>
#include <cstdlib>
#include <type_traits>
#include <vector>

#include "chips/UserBetController.h"
#include "core/LanguageService.h"
#include "core/Res.h"
#include "core/UiHelpers.h"
#include "data/GameData.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "platform/Tween.h"
#include "presentation/GameOverEffect.h"
#include "table/GameOverItem.h"
#include "table/NewGamePage.h"
#include "table/Player.h"
#include "table/PokerCard.h"
#include "table/ResultText.h"
#include "table/TableRects.h"

namespace {
TableFeedback* g_instance = nullptr;

constexpr float DimmedAlpha = 0.4f;
constexpr float InsuranceHold = 1.0f;  // seconds "Insurance 50" shows before its outcome
constexpr float TagGap = 6;            // canvas units between the tag and the score badge
constexpr float InsuranceAside = 200;  // canvas units from the stake to the insurance chip and its line
constexpr float InsuranceGap = 12;     // canvas units from the dealer's cards to the insurance line
constexpr float SplitBannerX = -330;     // canvas x of the banners of a split round in landscape...
constexpr float SplitBannerDrop = 145;   // ...the banner's centre below the canvas top...
constexpr float SplitLineDrop = 208;     // ...and the result line's, just above the discard

eng::Text* ChildText(eng::Node* n, const char* child) {
  eng::Node* c = n ? n->FindDeep(child) : nullptr;
  return c ? c->GetComponent<eng::Text>() : nullptr;
}

void Show(const eng::NodeRef& ref, bool on) {
  if (eng::Node* n = ref.Get(); n && n->ActiveSelf() != on) n->SetActive(on);
}

// The room's largest chip the amount holds, or its smallest.
int64_t ChipFor(const std::vector<int64_t>& chips, int64_t amount) {
  int64_t best = chips.empty() ? 10 : chips.front();
  for (int64_t c : chips)
    if (c <= amount) best = std::max(best, c);
  return best;
}

bool InPlay(GameState s) { return s == GameState::Start || s == GameState::Playing; }

rules::Seat SeatOf(const NewGamePage* page, const Player* p) {
  return p == page->SplitPlayer ? rules::Seat::Split : rules::Seat::Main;
}
}  // namespace

TableFeedback* TableFeedback::Attach(eng::Node* table) {
  if (!table) return nullptr;
  eng::Node* n = Res::LayoutCreate(LayoutName, table);
  if (!n) {
    eng::Log::Mine(eng::LogLevel::Error, "the layout {0} is missing", std::string(LayoutName));
    return nullptr;
  }
  return n->AddComponent<TableFeedback>();
}

TableFeedback* TableFeedback::Instance() { return g_instance; }

void TableFeedback::Awake() {
  g_instance = this;
  eng::Node* root = GetNode();
  result_ = ui::Find(root, "ResultLine", LayoutName);
  result_text_ = ChildText(result_.Get(), "Line");
  tag_ = ui::Find(root, "HandTag", LayoutName);
  tag_text_ = ChildText(tag_.Get(), "Label");
  badge_ = ui::Find(root, "UpBadge", LayoutName);
  badge_text_ = ChildText(badge_.Get(), "Label");
  insurance_ = ui::Find(root, "InsuranceStake", LayoutName);
  insurance_chip_ = insurance_ ? insurance_->FindDeep("Chip") : nullptr;
  insurance_text_ = ChildText(insurance_.Get(), "Text");
  eng::Node* table = root->Parent();
  const char* const sign_names[] = {"Soft17Back", "Soft17Image", "RoomTitleText", "BetRangeText"};
  static_assert(std::size(sign_names) == std::extent_v<decltype(signs_)>);
  for (size_t i = 0; i < std::size(sign_names); ++i)
    signs_[i] = table ? table->Find(sign_names[i]) : nullptr;
}

void TableFeedback::OnDestroy() {
  if (g_instance == this) g_instance = nullptr;
}

std::string TableFeedback::Shown(const eng::NodeRef& box, eng::Text* text) {
  return box && box->ActiveInHierarchy() && text ? text->GetText() : "";
}
std::string TableFeedback::ResultShown() const { return Shown(result_, result_text_); }
std::string TableFeedback::HandTagShown() const { return Shown(tag_, tag_text_); }
std::string TableFeedback::InsuranceShown() const { return Shown(insurance_, insurance_text_); }
std::string TableFeedback::UpBadgeShown() const { return Shown(badge_, badge_text_); }

void TableFeedback::Update() {
  NewGamePage* page = NewGamePage::Instance();
  if (!page || !page->MyPlayer || !page->SplitPlayer || !page->EnemyPlayer) return;
  UpdateResult(page);
  KeepBannersOffSplitHands(page);
  KeepSignsClear(page);
  UpdateHandTag(page);
  UpdateInsurance(page);
  UpdateUpBadge(page);
}

void TableFeedback::UpdateResult(NewGamePage* page) {
  // The banner and the chips play the result; the line names its cause.
  const bool over = GameData::Instance()->state == GameState::GameOver &&
                    page->TableRound.Phase() == rules::RoundPhase::Over;
  // Worked out once per settled round (and language), not every frame it shows.
  if (over && result_text_) {
    const std::string& language = LanguageService::Instance()->Language.Name;
    if (page->TableRound.Revision() != result_for_ || language != result_language_) {
      result_text_->SetText(ResultText::Line(page->TableRound, ResultText::Localised(), ResultText::ChipAmount()));
      result_for_ = page->TableRound.Revision();
      result_language_ = language;
    }
  }
  if (!over && !result_language_.empty()) result_language_.clear();
  Show(result_, over && result_text_ && !result_text_->GetText().empty());
}

void TableFeedback::KeepBannersOffSplitHands(NewGamePage* page) {
  // In landscape the banners stand left of the player's hand, where the first
  // hand of a split pair lies: for a split round they go up over the room's
  // name, above the discard, clear of both hands and the dealer's cards.
  eng::Engine* engine = eng::Engine::Current();
  const bool away = engine && engine->IsLandscape() && page->TableRound.IsSplit() &&
                    GameData::Instance()->state == GameState::GameOver;
  if (away == banners_moved_) return;
  banners_moved_ = away;
  eng::Node* nodes[] = {page->GameOverItem ? page->GameOverItem->GetNode() : nullptr,
                        GameOverEffect::Instance() ? GameOverEffect::Instance()->GetNode() : nullptr, result_.Get()};
  static_assert(std::size(nodes) == BannerCount);
  const float top = engine ? engine->CanvasSize().y / 2 : 360;
  const eng::Vec3 spots[] = {{SplitBannerX, top - SplitBannerDrop, 0}, {SplitBannerX, top - SplitBannerDrop, 0},
                             {SplitBannerX, top - SplitLineDrop, 0}};
  for (size_t i = 0; i < std::size(nodes); ++i) {
    if (!nodes[i]) continue;
    if (away) {
      banner_homes_[i] = nodes[i]->LocalPosition();
      nodes[i]->SetPosition(spots[i]);
    } else {
      nodes[i]->SetLocalPosition(banner_homes_[i]);
    }
  }
}

eng::Rect TableFeedback::CanvasRect::Of(const eng::Node* n) {
  const uint64_t stamp = n->CanvasStamp();
  if (n != node_ || stamp != stamp_) {
    node_ = n;
    stamp_ = stamp;
    rect_ = table_rects::OnCanvas(n);
  }
  return rect_;
}

void TableFeedback::KeepSignsClear(NewGamePage* page) {
  // The table's signs (the dealer's rule pill, the room's name and bet range)
  // each step aside only where a result's banner or line lies over it (the
  // portrait banners, a split round's banners in landscape); once aside one
  // stays so until the result is gone, so a banner's pop never flickers it.
  GameOverEffect* effect = GameOverEffect::Instance();
  const eng::Node* banners[] = {page->GameOverItem ? page->GameOverItem->GetNode() : nullptr,
                                effect ? effect->YouWinImage.Get() : nullptr,
                                effect ? effect->BlackJackImage.Get() : nullptr, result_.Get()};
  static_assert(std::size(banners) == std::extent_v<decltype(banner_rects_)>);
  bool shown = false;
  bool covered[std::extent_v<decltype(signs_)>] = {};
  for (size_t b = 0; b < std::size(banners); ++b) {
    const eng::Node* banner = banners[b];
    if (!banner || !banner->ActiveInHierarchy()) continue;
    shown = true;
    for (size_t i = 0; i < std::size(signs_); ++i) {
      if (covered[i] || signs_hidden_[i] || !signs_[i]) continue;
      covered[i] = table_rects::Overlap(banner_rects_[b].Of(banner), sign_rects_[i].Of(signs_[i].Get()));
    }
  }
  for (size_t i = 0; i < std::size(signs_); ++i) {
    const bool hide = shown && (signs_hidden_[i] || covered[i]);
    if (hide == signs_hidden_[i]) continue;
    signs_hidden_[i] = hide;
    Show(signs_[i], !hide);
  }
}

void TableFeedback::Dim(const Player* seat, bool dim) {
  if (!seat || !seat->UserBetAction) return;
  if (eng::Node* label = seat->UserBetAction->BetShowGo.Get()) label->SetAlpha(dim ? DimmedAlpha : 1.0f);
}

void TableFeedback::UpdateHandTag(NewGamePage* page) {
  const rules::Round& round = page->TableRound;
  const Player* active = nullptr;
  if (round.IsSplit() && round.Phase() == rules::RoundPhase::Playing && InPlay(GameData::Instance()->state))
    active = round.ActiveSeat() == rules::Seat::Split ? page->SplitPlayer : page->MyPlayer;
  const Player* other = !active ? nullptr : active == page->MyPlayer ? page->SplitPlayer : page->MyPlayer;
  if (other != dimmed_) {
    Dim(dimmed_, false);
    Dim(other, true);
    dimmed_ = other;
  }
  tagged_ = active;
  Show(tag_, active != nullptr);
  if (!active || !tag_) return;
  const int32_t number = SeatOf(page, active) == rules::Seat::Split ? 2 : 1;
  if (tag_text_)
    tag_text_->SetText(ResultText::Localised()("Table.HandTag", {std::to_string(number)}));
  // Left of the hand's score badge, above its cards.
  if (eng::Node* badge = active->ScoreBg.Get()) {
    const float shift = (badge->Size().x + tag_->Size().x) / 2 + TagGap;
    table_rects::PlaceAt(tag_.Get(), badge->Position() - eng::Vec3{shift, 0, 0});
  }
}

void TableFeedback::UpdateInsurance(NewGamePage* page) {
  const rules::Round& round = page->TableRound;
  const GameState s = GameData::Instance()->state;
  const bool on = round.InsuranceTaken() && round.Phase() != rules::RoundPhase::Idle &&
                  (InPlay(s) || s == GameState::GameOver);
  if (!on) {
    if (insurance_ && insurance_->ActiveSelf()) {
      insurance_->SetActive(false);
      if (insurance_chip_) eng::Tweens::KillAll(insurance_chip_.Get(), false);
    }
    insurance_age_ = 0;
    insurance_settled_ = false;
    insurance_place_ = 0;
    return;
  }
  if (!insurance_) return;
  const int64_t amount = std::llabs(round.InsuranceAmount());
  if (!insurance_->ActiveSelf()) {
    insurance_->SetActive(true);
    if (insurance_chip_) {
      insurance_chip_->SetLocalPosition({0, 14, 0});
      insurance_chip_->SetAlpha(1);
      if (auto* image = insurance_chip_->GetComponent<eng::Image>())
        image->SetSprite(UserBetController::ChipSprite(ChipFor(page->RoomBetList(), amount)));
    }
    if (insurance_text_)
      insurance_text_->SetText(
          ResultText::Localised()("Table.InsuranceStake", {ResultText::ChipAmount()(amount)}));
  }
  PlaceInsurance(page);
  insurance_age_ += PacedDeltaTime();
  if (insurance_settled_ || insurance_age_ < InsuranceHold) return;
  insurance_settled_ = true;
  if (insurance_text_)
    insurance_text_->SetText(ResultText::Insurance(round, ResultText::Localised(), ResultText::ChipAmount()));
  if (round.InsuranceAmount() < 0 && insurance_chip_ && page->EnemyPlayer->DealCardPosTransform) {
    // A lost insurance goes to the dealer.
    eng::Tweens::Move(insurance_chip_.Get(), page->EnemyPlayer->DealCardPosTransform->Position(), InsuranceFlight);
    eng::Tweens::Fade(insurance_chip_.Get(), 0, InsuranceFlight);
  }
}

void TableFeedback::PlaceInsurance(NewGamePage* page) {
  // Beside the stake, on the side away from the split hand; once a hand lies
  // there (a split pair's first hand moves left) beside the dealer's cards,
  // the side bet's own hand, or beside the split hand's stake.
  eng::Node* box = insurance_.Get();
  const eng::Node* refer = page->MyPlayer->BetReferTransform.Get();
  if (!box || !refer) return;
  const eng::Node* chip = insurance_chip_.Get();
  const bool chip_on = chip && chip->ActiveInHierarchy() && chip->Alpha() > 0.05f;
  eng::Rect shown = table_rects::OnCanvas(box->Find("Label"));
  if (chip_on) {
    const eng::Rect c = table_rects::OnCanvas(chip);
    const float x0 = std::min(shown.x, c.x), y0 = std::min(shown.y, c.y);
    shown = {x0, y0, std::max(shown.x + shown.w, c.x + c.w) - x0, std::max(shown.y + shown.h, c.y + c.h) - y0};
  }
  const eng::Vec3 at = box->Position();
  // The shown part's centre from the box's.
  const eng::Vec2 part{shown.x + shown.w / 2 - at.x, shown.y + shown.h / 2 - at.y};
  const eng::Vec2 size{shown.w, shown.h};
  std::vector<eng::Vec3> places = {refer->Position() + eng::Vec3{-InsuranceAside, 10, 0}};
  float left = 0, right = 0, bottom = 0, top = 0;
  bool dealt = false;
  for (const PokerCard* card : page->EnemyPlayer->DealCardList) {
    const eng::Rect r = table_rects::OnCanvas(card->GetNode());
    left = dealt ? std::min(left, r.x) : r.x, right = dealt ? std::max(right, r.x + r.w) : r.x + r.w;
    bottom = dealt ? std::min(bottom, r.y) : r.y, top = dealt ? std::max(top, r.y + r.h) : r.y + r.h;
    dealt = true;
  }
  if (dealt) {
    const float low = bottom + size.y / 2, high = top - size.y / 2;
    places.push_back({left - InsuranceGap - size.x / 2, low, 0});
    places.push_back({right + InsuranceGap + size.x / 2, low, 0});
    places.push_back({left - InsuranceGap - size.x / 2, high, 0});
    places.push_back({right + InsuranceGap + size.x / 2, high, 0});
  }
  if (page->TableRound.IsSplit() && page->SplitPlayer->UserBetAction)
    places.push_back(page->SplitPlayer->UserBetAction->GetNode()->Position() + eng::Vec3{InsuranceAside, 10, 0});
  // Those are places of the box; the search is for where its shown part lies.
  for (eng::Vec3& p : places) p = p + eng::Vec3{part.x, part.y, 0};
  const std::vector<eng::Rect> taken = table_rects::KeepClearOfNotes();
  int pick = -1;
  if (insurance_place_ >= 0 && static_cast<size_t>(insurance_place_) < places.size() &&
      table_rects::FirstClear({places[static_cast<size_t>(insurance_place_)]}, size, taken) == 0)
    pick = insurance_place_;
  else
    pick = table_rects::FirstClear(places, size, taken);
  insurance_place_ = pick;
  // Nowhere clear: the line steps aside (the result line says it again) while no chip is on it.
  if (eng::Node* label = box->Find("Label"); label && label->ActiveSelf() != (pick >= 0 || chip_on))
    label->SetActive(pick >= 0 || chip_on);
  if (pick < 0) pick = 0;
  const eng::Vec3 place = places[static_cast<size_t>(pick)] - eng::Vec3{part.x, part.y, 0};
  table_rects::PlaceAt(box, place);
}

void TableFeedback::UpdateUpBadge(NewGamePage* page) {
  // The dealer's up card counts for itself until the hole card is shown.
  const Player* dealer = page->EnemyPlayer;
  eng::Node* own = dealer->ScoreBg.Get();
  const bool on = InPlay(GameData::Instance()->state) && dealer->DealCardList.size() >= 2 &&
                  page->TableRound.Dealer().Count() >= 1 && own && !own->ActiveSelf();
  Show(badge_, on);
  if (!on || !badge_) return;
  const int32_t up = page->TableRound.Dealer().At(0).Value();
  if (badge_text_ && up != badge_up_) {  // written when the up card changes, not every frame
    badge_text_->SetText(up == 1 ? "1/11" : std::to_string(up));
    badge_up_ = up;
  }
  table_rects::PlaceAt(badge_.Get(), own->Position());
}
