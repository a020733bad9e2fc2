#include "table/HintController.h"

#include <vector>

#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/PrefStore.h"
#include "platform/Services.h"
#include "platform/Text.h"
#include "shell/LanguageService.h"
#include "shell/Res.h"
#include "shell/UiHelpers.h"
#include "table/NewGamePage.h"
#include "table/Player.h"
#include "table/PokerCard.h"

namespace {

bool Live(const eng::Button* button) {
  return button && button->GetNode()->ActiveInHierarchy() && button->Interactable();
}

const Player* ActiveHand(const NewGamePage& page) {
  if (!page.MyPlayer->IsOperateComplete) return page.MyPlayer;
  return page.MyPlayer->IsSplit ? page.SplitPlayer : nullptr;
}

const char* ActionKey(rules::PlayAction action) {
  switch (action) {
    case rules::PlayAction::Stand: return "Table.Stand";
    case rules::PlayAction::Hit: return "Table.Hit";
    case rules::PlayAction::Double: return "Table.Double";
    case rules::PlayAction::Split: return "Table.Split";
    case rules::PlayAction::Surrender: return "Table.Surrender";
    case rules::PlayAction::Count: break;
  }
  return "";
}

// "Double: +0.18 bet over Hit. Against a 6 the dealer busts 42%." in the player's language.
std::string LocalReason(const rules::CoachAdvice& a) {
  LanguageService* lang = LanguageService::Instance();
  auto title = [lang](rules::PlayAction action) {
    return lang->GetFromFile("UI", ActionKey(action), rules::PlayActionTitle(action));
  };
  std::string first = a.RunnerUp == a.Best
                          ? lang->GetFromFile("UI", "Coach.OnlyPlay", "{0}: the only play.", {title(a.Best)})
                          : lang->GetFromFile("UI", "Coach.Better", "{0}: {1} bet over {2}.",
                                              {title(a.Best), rules::EvGapText(a.Gap()), title(a.RunnerUp)});
  const std::string up_key = "Coach.Up" + std::to_string(a.Up);
  const std::string up = lang->GetFromFile("UI", up_key, rules::UpCardPhrase(a.Up));
  const std::string bust = std::to_string(static_cast<int>(100 * a.DealerBust() + 0.5));
  return first + " " + lang->GetFromFile("UI", "Coach.DealerBusts", "Against {0} the dealer busts {1}%.", {up, bust});
}

}  // namespace

HintController* HintController::Attach(eng::Node* table) {
  if (!table) return nullptr;
  eng::Node* n = Res::LayoutCreate(LayoutName, table);
  if (!n) {
    eng::Log::Mine(eng::LogLevel::Error, "the layout {0} is missing", std::string(LayoutName));
    return nullptr;
  }
  return n->AddComponent<HintController>();
}

HintMode HintController::Mode() {
  eng::PrefStore* store = eng::Services::Prefs();
  const int64_t v = store ? store->GetInt(ModeKey, static_cast<int64_t>(HintMode::OnRequest)) : 1;
  return v >= 0 && v <= 2 ? static_cast<HintMode>(v) : HintMode::OnRequest;
}

void HintController::SetMode(HintMode mode) {
  if (eng::PrefStore* store = eng::Services::Prefs()) {
    store->SetInt(ModeKey, static_cast<int64_t>(mode));
    store->Flush();
  }
}

void HintController::Awake() {
  button_ = ui::Find(GetNode(), "BtnHint", LayoutName);
  marker_ = ui::Find(GetNode(), "BestMarker", LayoutName);
  reason_box_ = ui::Find(GetNode(), "ReasonText", LayoutName);
  eng::NodeRef self = GetNode();
  ui::BindClicks(GetNode(), [self](int) {
    ui::PlayClick();
    if (eng::Node* n = self.Get())
      if (auto* hint = n->GetComponent<HintController>()) hint->ShowHint();
  });
}

rules::CoachAdvice HintController::CurrentAdvice() const {
  const NewGamePage* page = NewGamePage::Instance();
  if (!page || page->State() != GameState::Playing || page->dealCarding || !Live(page->BtnHit)) return {};
  const Player* hand = ActiveHand(*page);
  const Player* dealer = page->EnemyPlayer;
  if (!hand || hand->DealCardList.size() < 2 || dealer->DealCardList.size() < 2) return {};
  std::vector<int> values;
  for (const PokerCard* card : hand->DealCardList) values.push_back(card->CardVirtualNumber);
  // Unseen: the shoe and the face-down hole card.
  rules::ShoeCounts left;
  auto count = [&left](const PokerCard* card) { ++left.Count[static_cast<size_t>(card->CardVirtualNumber - 1)]; };
  for (const PokerCard* card : page->washedCardsList) count(card);
  count(dealer->DealCardList[1]);
  rules::CoachAdvice a =
      rules::CoachAdvisor::Advise(page->RoundRules, left, values, dealer->DealCardList[0]->CardVirtualNumber);
  if (!a.Open) return a;
  // The table's buttons know what is open now: the one split, the balance, surrender.
  auto& allowed = a.Odds.Allowed;
  auto keep = [&allowed](rules::PlayAction action, bool open) { allowed[static_cast<size_t>(action)] &= open; };
  keep(rules::PlayAction::Double, Live(page->BtnDouble));
  keep(rules::PlayAction::Split, Live(page->BtnSplit));
  keep(rules::PlayAction::Surrender, Live(page->BtnSurrender));
  rules::CoachAdvisor::Rank(a);
  return a;
}

eng::Node* HintController::ButtonOf(rules::PlayAction action) const {
  const NewGamePage* page = NewGamePage::Instance();
  if (!page) return nullptr;
  eng::Button* b = action == rules::PlayAction::Stand    ? page->BtnStand
                   : action == rules::PlayAction::Hit    ? page->BtnHit
                   : action == rules::PlayAction::Double ? page->BtnDouble
                   : action == rules::PlayAction::Split  ? page->BtnSplit
                                                         : page->BtnSurrender;
  return b ? b->GetNode() : nullptr;
}

std::string HintController::SpotKey() const {
  const NewGamePage* page = NewGamePage::Instance();
  if (!page) return {};
  std::string key = page->MyPlayer->IsOperateComplete ? "s" : "m";
  for (const Player* p : {page->MyPlayer, page->SplitPlayer, page->EnemyPlayer}) {
    key += '|';
    for (const PokerCard* c : p->DealCardList) key += std::to_string(c->CardNumber) + ",";
  }
  return key;
}

void HintController::ShowHint() {
  const rules::CoachAdvice a = CurrentAdvice();
  advice_ = a;
  if (!a.Open || HintController::Mode() == HintMode::Off) return;
  eng::Node* target = ButtonOf(a.Best);
  reason_ = LocalReason(a);
  shown_ = true;
  shown_for_ = SpotKey();
  if (eng::Node* m = marker_.Get()) {
    if (target) m->SetAnchoredPosition({target->AnchoredPosition().x, target->AnchoredPosition().y + 62});
    m->SetActive(target != nullptr);
  }
  if (eng::Node* box = reason_box_.Get()) {
    box->SetActive(true);
    if (eng::Node* line = box->FindDeep("Line"))
      if (auto* t = line->GetComponent<eng::Text>()) t->SetText(reason_);
  }
}

void HintController::Hide() {
  shown_ = false;
  shown_for_.clear();
  reason_.clear();
  if (eng::Node* m = marker_.Get()) m->SetActive(false);
  if (eng::Node* box = reason_box_.Get()) box->SetActive(false);
}

void HintController::Update() {
  const HintMode mode = Mode();
  const NewGamePage* page = NewGamePage::Instance();
  // The odds are worked out once per decision, not every frame.
  const std::string spot = page && Live(page->BtnHit) ? SpotKey() + (Live(page->BtnDouble) ? "d" : "") +
                                                            (Live(page->BtnSplit) ? "p" : "") +
                                                            (Live(page->BtnSurrender) ? "r" : "")
                                                      : std::string();
  if (spot != advice_for_) {
    advice_for_ = spot;
    advice_ = spot.empty() ? rules::CoachAdvice{} : CurrentAdvice();
  }
  const bool open = mode != HintMode::Off && advice_.Open;
  if (eng::Node* b = button_.Get()) b->SetActive(open && mode == HintMode::OnRequest);
  if (!open) {
    if (shown_) Hide();
    return;
  }
  // A hint belongs to one decision: the next card or hand takes it away.
  if (shown_ && shown_for_ != SpotKey()) Hide();
  eng::Engine* engine = eng::Engine::Current();
  // The key acts where a press on the table's buttons would: nothing covers them.
  const bool asked = eng::Input::GetKeyDown(eng::Key::Slash) && engine && engine->CanPress(page->BtnHit);
  if (!shown_ && (mode == HintMode::Always || asked)) ShowHint();
}
