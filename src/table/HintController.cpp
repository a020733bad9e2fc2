/*
 * Watches the round on the table every frame, advises the best play and keeps a ledger of the
 * decisions made. Update runs the steps in a fixed order: open a round, book the insurance answer,
 * find the play made, keep a settled round, and only then work out new advice. A play is found by
 * comparing the round with before_, a snapshot taken together with advice_, so before_ means
 * something only while advice_ is open. Decisions go to the session ledger and the per-room
 * totals; settled rounds go to the session and the history.
 */
#include "table/HintController.h"

#include <cmath>
#include <vector>

#include "chips/UserChipsController.h"
#include "data/GameData.h"
#include "data/TableShoes.h"
#include "platform/DateTime.h"
#include "rules/RoundRecord.h"
#include "data/PlayerData.h"

#include "core/LanguageService.h"
#include "core/Res.h"
#include "core/UiHelpers.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/PrefStore.h"
#include "platform/Services.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "shell/CoachReviewPanel.h"
#include "shell/CoachText.h"
#include "table/NewGamePage.h"
#include "table/Player.h"
#include "table/PokerCard.h"

namespace {

// A button counts as open only if it exists, is active along with its parents and accepts presses.
bool Live(const eng::Button* button) {
  return button && button->GetNode()->ActiveInHierarchy() && button->Interactable();
}

// "Double: +0.18 bet over Hit. Against a 6 the dealer busts 42%." in the player's language.
std::string LocalReason(const rules::CoachAdvice& a) {
  LanguageService* lang = LanguageService::Instance();
  auto title = [](rules::PlayAction action) { return coach::DecisionText(rules::DecisionOf(action)); };
  // A runner-up equal to the best play means there is nothing to compare it with, so no gap is
  // given.
  std::string first = a.RunnerUp == a.Best
                          ? lang->GetFromFile("UI", "Coach.OnlyPlay", "{0}: the only play.", {title(a.Best)})
                          : lang->GetFromFile("UI", "Coach.Better", "{0}: {1} bet over {2}.",
                                              {title(a.Best), coach::GapText(a.Gap()), title(a.RunnerUp)});
  const std::string up_key = "Coach.Up" + std::to_string(a.Up);
  const std::string up = lang->GetFromFile("UI", up_key, rules::UpCardPhrase(a.Up));
  // Adding 0.5 before the cast rounds to the nearest whole percent: 0.4236 becomes 42.86 and shows
  // as 42.
  const std::string bust = std::to_string(static_cast<int>(100 * a.DealerBust() + 0.5));
  return first + " " + lang->GetFromFile("UI", "Coach.DealerBusts", "Against {0} the dealer busts {1}%.", {up, bust});
}

}  // namespace

namespace {
HintController* g_hint = nullptr;
}  // namespace

HintController* HintController::Instance() { return g_hint; }

HintController* HintController::Attach(eng::Node* table) {
  if (!table) return nullptr;
  eng::Node* n = Res::LayoutCreate(LayoutName, table);
  if (!n) {
    eng::Log::Mine(eng::LogLevel::Error, "the layout {0} is missing", std::string(LayoutName));
    return nullptr;
  }
  return n->AddComponent<HintController>();
}

void HintController::OnDestroy() {
  // Only the registered instance clears the pointer, so destroying an older one does not
  // unregister a newer one.
  if (g_hint == this) g_hint = nullptr;
}

void HintController::Awake() {
  g_hint = this;
  session_.StartBalance = PlayerData::Instance()->UserChips;
  // Without a preference store history_ stays null, and KeepRound then keeps rounds in the session
  // alone.
  if (eng::PrefStore* prefs = eng::Services::Prefs()) {
    history_ = std::make_unique<CoachHistory>(*prefs);
    session_.Number = history_->NextSession();
  }
  button_ = ui::Find(GetNode(), "BtnHint", LayoutName);
  marker_ = ui::Find(GetNode(), "BestMarker", LayoutName);
  reason_box_ = ui::Find(GetNode(), "ReasonText", LayoutName);
  // The click handler holds a node reference instead of `this` and looks the component up on each
  // press, so a press that finds neither does nothing.
  eng::NodeRef self = GetNode();
  ui::BindClicks(GetNode(), [self](int) {
    ui::PlayClick();
    if (eng::Node* n = self.Get())
      if (auto* hint = n->GetComponent<HintController>()) hint->ShowHint();
  });
}

rules::CoachAdvice HintController::CurrentAdvice() const {
  const NewGamePage* page = NewGamePage::Instance();
  // No decision is open while cards are being dealt or Hit cannot be pressed; the default advice
  // returned here is not Open.
  if (!page || page->State() != GameState::Playing || page->dealCarding || !Live(page->BtnHit)) return {};
  // The round the table plays, with the balance its commands are given.
  rules::CoachAdvice a = rules::CoachAdvisor::Advise(page->TableRound, page->CardShoe, PlayerData::Instance()->UserChips);
  if (!a.Open) return a;
  // What the table shows as open now counts too (a card still in flight, a hidden button).
  auto& allowed = a.Odds.Allowed;
  // The &= can only close a play: one the rules forbid stays forbidden even if its button is live.
  auto keep = [&allowed](rules::PlayAction action, bool open) { allowed[static_cast<size_t>(action)] &= open; };
  keep(rules::PlayAction::Double, Live(page->BtnDouble));
  keep(rules::PlayAction::Split, Live(page->BtnSplit));
  keep(rules::PlayAction::Surrender, Live(page->BtnSurrender));
  // Closing a play may remove the best one or the runner-up, so the ranking is done again on what
  // is left.
  rules::CoachAdvisor::Rank(a);
  return a;
}

namespace {
std::string RoomKey(int32_t room, const char* what) { return "CoachRoom" + std::to_string(room) + "." + what; }
}  // namespace

rules::LedgerTotals HintController::RoomTotals(int32_t room) {
  rules::LedgerTotals t;
  if (eng::PrefStore* store = eng::Services::Prefs()) {
    t.Decisions = store->GetInt(RoomKey(room, "Decisions"), 0);
    t.Best = store->GetInt(RoomKey(room, "Best"), 0);
    // Chips are stored as whole thousandths: a stored 1250 reads back as 1.25.
    t.ChipsGiven = static_cast<double>(store->GetInt(RoomKey(room, "MilliChips"), 0)) / 1000.0;
  }
  return t;
}

// Works from differences between before_ and the round now, and the order of the tests matters.
// Splitting and doubling can change the cards too, so they are tested before the card count. With
// two cards in before_ and three now, neither doubled nor surrendered, the play is a Hit; an
// unchanged count on a hand that has stood is a Stand. `played` is written only when true is
// returned.
bool HintController::PlayMade(rules::PlayAction* played) const {
  const NewGamePage* page = NewGamePage::Instance();
  if (!page || !advice_.Open) return false;
  const rules::Round& round = page->TableRound;
  if (round.Phase() == rules::RoundPhase::Idle) return false;
  const rules::Hand& hand = round.Of(before_.Where);
  // A split counts only if the round was not yet split at the snapshot; otherwise later plays on
  // the first hand would read as another split.
  if (before_.Where == rules::Seat::Main && !before_.Split && round.IsSplit()) {
    *played = rules::PlayAction::Split;
  } else if (hand.Doubled && !before_.Doubled) {
    *played = rules::PlayAction::Double;
  } else if (hand.Phase == rules::HandPhase::Surrendered) {
    *played = rules::PlayAction::Surrender;
  } else if (hand.Count() > before_.Cards) {
    *played = rules::PlayAction::Hit;
  } else if (hand.Phase == rules::HandPhase::Stood && hand.Count() == before_.Cards) {
    *played = rules::PlayAction::Stand;
  } else {
    return false;
  }
  return true;
}

void HintController::Book(rules::PlayAction played) {
  // The totals and the note follow only when the ledger took the entry, which is then its last
  // one.
  if (session_.Ledger.Record(advice_, played, before_.Stake, before_.Hand)) Booked(session_.Ledger.Entries().back());
}

void HintController::Booked(const rules::LedgerEntry& e) {
  if (eng::PrefStore* store = eng::Services::Prefs()) {
    const int32_t room = GameData::Instance()->RoomId;
    store->SetInt(RoomKey(room, "Decisions"), store->GetInt(RoomKey(room, "Decisions"), 0) + 1);
    store->SetInt(RoomKey(room, "Best"), store->GetInt(RoomKey(room, "Best"), 0) + (e.Played == e.Best));
    // The cost is rounded to thousandths before it is added, so 2.5 chips add 2500.
    store->SetInt(RoomKey(room, "MilliChips"),
                  store->GetInt(RoomKey(room, "MilliChips"), 0) + static_cast<int64_t>(std::llround(e.Chips * 1000)));
  }
  // The totals are already written here, so turning the notes off does not stop the counting.
  if (e.Played == e.Best || !PracticeNotes()) return;
  LanguageService* lang = LanguageService::Instance();
  const std::string chips = std::to_string(std::llround(e.Chips));
  // The message supplies its own minus, so the sign that leads the gap text is cut: "+0.18"
  // becomes "0.18".
  ShowNote(lang->GetFromFile("UI", "Coach.WasBetter", "{0} was better: -{1} bet, {2} chips at your stake",
                             {coach::DecisionText(e.Best), coach::GapText(e.CostPerBet).substr(1), chips}));
}

void HintController::WatchInsurance() {
  const NewGamePage* page = NewGamePage::Instance();
  if (!page) return;
  const rules::Round& round = page->TableRound;
  if (round.Phase() == rules::RoundPhase::Insurance) {
    // Later frames of the same question keep the first capture.
    if (insurance_.Open) return;
    // The question as it was put: the cards unseen then, the hole card among them.
    insurance_ = {true, rules::CoachAdvisor::Unseen(round, page->CardShoe), round.Main().Stake, {}};
    for (const rules::Card& card : round.Main().Cards()) insurance_.Hand.push_back(card.Value());
    return;
  }
  if (!insurance_.Open) return;
  // Closed before the idle check, so a question whose round was reset is dropped without being
  // booked and cannot carry over to the next round.
  insurance_.Open = false;
  if (round.Phase() == rules::RoundPhase::Idle) return;
  session_.Ledger.RecordInsurance(insurance_.Unseen, round.InsuranceTaken(), insurance_.Stake, insurance_.Hand);
  Booked(session_.Ledger.Entries().back());
}

CoachSession HintController::Reviewed() const {
  // The table's stake is set on a copy, so session_ itself never holds it.
  CoachSession shown = session_;
  if (const UserChipsController* bar = UserChipsController::Instance()) shown.OnTable = bar->totalBet;
  return shown;
}

void HintController::OpenReview() {
  // Over the table's screen, above its panels.
  if (eng::Node* screen = GetNode()->Parent() ? GetNode()->Parent()->Parent() : nullptr)
    CoachReviewPanel::Open(screen, Reviewed());
}

bool HintController::OfferReviewOnLeave(std::function<void()> leave) {
  // A review that is already open also gives false, so a second request to leave goes straight on.
  // Nine kept rounds are too few, ten are enough.
  if (session_.Rounds.size() < ReviewAfterRounds || CoachReviewPanel::Instance()) return false;
  eng::Node* screen = GetNode()->Parent() ? GetNode()->Parent()->Parent() : nullptr;
  return screen && CoachReviewPanel::Open(screen, Reviewed(), std::move(leave)) != nullptr;
}

void HintController::BeginRound() {
  const NewGamePage* page = NewGamePage::Instance();
  if (!page || tracking_) return;
  const rules::Round& round = page->TableRound;
  // A settled round stays on the table after KeepRound. Its unchanged revision is what stops it
  // being opened and kept a second time.
  if (round.Phase() == rules::RoundPhase::Idle || (kept_any_ && round.Revision() == kept_revision_)) return;
  // The frame of the deal: nothing of the round is booked yet.
  tracking_ = true;
  // Taken at the start of the round, so a later double or split does not change the recorded bet.
  round_bet_ = round.Main().Stake;
  round_before_ = PlayerData::Instance()->UserChips;
  // The number of rounds kept so far is the index this round will get in session_.Rounds, which
  // lets KeepRound find its decisions.
  session_.Ledger.SetRound(static_cast<int32_t>(session_.Rounds.size()));
}

void HintController::KeepRound() {
  const NewGamePage* page = NewGamePage::Instance();
  if (!page || !tracking_) return;
  const rules::Round& round = page->TableRound;
  if (round.Phase() != rules::RoundPhase::Over) return;
  // Cleared at once so that the following frames, still in the Over phase, do not keep the round
  // again.
  tracking_ = false;
  kept_any_ = true;
  kept_revision_ = round.Revision();
  CoachRound r;
  r.PlayedAt = eng::DateTime::UtcNow().ToIsoRoundTrip();
  r.Room = GameData::Instance()->RoomId;
  r.Rules = round.Rules();
  if (const TableShoes* shoes = TableShoes::Instance()) r.Commitment = shoes->Commitment();
  r.Cards = rules::DealtOrder(round);
  r.Dealer.assign(round.Dealer().Cards().begin(), round.Dealer().Cards().end());
  r.Hands.emplace_back(round.Main().Cards().begin(), round.Main().Cards().end());
  if (round.IsSplit()) r.Hands.emplace_back(round.SplitHand().Cards().begin(), round.SplitHand().Cards().end());
  const int32_t index = static_cast<int32_t>(session_.Rounds.size());
  // The ledger spans the whole session; only entries stamped with this round's index belong to it.
  for (const rules::LedgerEntry& e : session_.Ledger.Entries())
    if (e.Round == index) r.Decisions.push_back(e);
  r.Bet = round_bet_;
  r.Net = round.SettledAmount();
  // Derived from the balance noted at the start, not read again: 1000 with a net of -50 records
  // 950.
  r.Balance = round_before_ + r.Net;
  r.Session = session_.Number;
  // The history must get the round before the next line moves it into the session.
  if (history_) history_->Add(r);
  session_.Rounds.push_back(std::move(r));
  // Decisions booked from here on belong to the next round.
  session_.Ledger.SetRound(index + 1);
}

void HintController::ShowNote(const std::string& text) {
  note_ = text;
  note_until_ = eng::Time::RealtimeSinceStartup() + NoteSeconds;
  // This covers the reason of a hint on show; Update puts the reason back once the note runs out.
  SetBoxText(text);
}

void HintController::SetBoxText(const std::string& text) {
  if (eng::Node* box = reason_box_.Get()) {
    // Empty text hides the whole box, which is how callers clear it.
    box->SetActive(!text.empty());
    if (eng::Node* line = box->FindDeep("Line"))
      if (auto* t = line->GetComponent<eng::Text>()) t->SetText(text);
  }
}

eng::Node* HintController::ButtonOf(rules::PlayAction action) const {
  const NewGamePage* page = NewGamePage::Instance();
  if (!page) return nullptr;
  // Whatever is not one of the first four plays falls through to the Surrender button.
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
  // The first letter turns to "s" once the main hand is complete. Cards numbered 10 and 6 against
  // a 9, with no split hand, give "m|10,6,||9,".
  std::string key = page->MyPlayer->IsOperateComplete ? "s" : "m";
  for (const Player* p : {page->MyPlayer, page->SplitPlayer, page->EnemyPlayer}) {
    key += '|';
    for (const PokerCard* c : p->DealCardList) key += std::to_string(c->CardNumber) + ",";
  }
  return key;
}

void HintController::ShowHint() {
  // Worked out afresh for the press instead of reusing advice_.
  const rules::CoachAdvice a = CurrentAdvice();
  if (!a.Open || HintController::Mode() == HintMode::Off) return;
  eng::Node* target = ButtonOf(a.Best);
  reason_ = LocalReason(a);
  shown_ = true;
  shown_for_ = SpotKey();
  if (eng::Node* m = marker_.Get()) {
    // In canvas space: the buttons and the marker hang from different parents.
    if (target) {
      const eng::Vec3 at = target->Position();
      m->SetPosition({at.x, at.y + MarkerAbove, at.z});
    }
    m->SetActive(target != nullptr);
  }
  // The reason takes over the box, so a pending note is dropped and its expiry cannot touch the
  // text.
  note_.clear();
  SetBoxText(reason_);
}

void HintController::Hide() {
  shown_ = false;
  shown_for_.clear();
  reason_.clear();
  if (eng::Node* m = marker_.Get()) m->SetActive(false);
  // A note still running gets the box back; an empty one hides it.
  SetBoxText(note_);
}

void HintController::Update() {
  const HintMode mode = Mode();
  const NewGamePage* page = NewGamePage::Instance();
  // The odds are worked out once per decision, not every frame.
  const std::string spot = page && Live(page->BtnHit) ? SpotKey() + (Live(page->BtnDouble) ? "d" : "") +
                                                            (Live(page->BtnSplit) ? "p" : "") +
                                                            (Live(page->BtnSurrender) ? "r" : "")
                                                      : std::string();
  // The play made on the last advice is booked before the next is worked out.
  BeginRound();
  WatchInsurance();
  rules::PlayAction played;
  if (PlayMade(&played)) {
    Book(played);
    // Without this the same difference would be booked again on the next frame.
    advice_ = {};
  }
  // Must follow Book, so that the play that ended the round is in the ledger when its decisions
  // are copied.
  KeepRound();
  if (!note_.empty() && eng::Time::RealtimeSinceStartup() >= note_until_) {
    note_.clear();
    SetBoxText(shown_ ? reason_ : std::string());
  }
  // This runs in every hint mode, Off included, because PlayMade needs open advice to book a play.
  if (spot != advice_for_) {
    advice_for_ = spot;
    advice_ = spot.empty() ? rules::CoachAdvice{} : CurrentAdvice();
    if (advice_.Open) {
      const rules::Round& round = page->TableRound;
      const rules::Hand& hand = round.Of(round.ActiveSeat());
      // Taken with the advice, before the player can act on it; PlayMade measures the next play
      // against it.
      before_ = {round.ActiveSeat(), hand.Count(), round.IsSplit(), hand.Doubled, hand.Stake, {}};
      for (const rules::Card& card : hand.Cards()) before_.Hand.push_back(card.Value());
    }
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
  // In Always mode the hint appears as soon as a decision opens. Otherwise it waits for the key,
  // while a press on the Hint button calls ShowHint directly.
  if (!shown_ && (mode == HintMode::Always || asked)) ShowHint();
}
