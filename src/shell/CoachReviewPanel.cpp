/*
 * Shows a finished picture of one play session and turns its buttons into actions. Open stores the
 * session and the leave callback in the new panel and calls Fill once; Fill writes the texts, bar,
 * graph and rows from that copy. Fill also keeps the costliest decisions in costliest_, and a
 * replay click uses its row number as an index into that list, so the rows and the list must stay
 * in the same order. The clicks arrive as plain indexes in OnClick.
 */
#include "shell/CoachReviewPanel.h"

#include <cmath>

#include "platform/Button.h"
#include "platform/Format.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "presentation/BalanceGraph.h"
#include "shell/CoachHistoryPanel.h"
#include "shell/CoachReplayPanel.h"
#include "shell/CoachText.h"
#include "core/LanguageService.h"
#include "core/Res.h"
#include "core/UiHelpers.h"

namespace {

constexpr eng::Color kLine{1.0f, 0.894f, 0.604f, 1};   // the balance, gold
constexpr eng::Color kTick{1, 1, 1, 0.35f};

// The arguments replace {0}, {1} and so on by position, so a new order here must match every
// translation as well as the fallback.
std::string Say(const char* key, const char* fallback, const std::vector<std::string>& args = {}) {
  return LanguageService::Instance()->GetFromFile("Coach", key, fallback, args);
}

}  // namespace

CoachReviewPanel* CoachReviewPanel::Open(eng::Node* parent, const CoachSession& session, std::function<void()> leave) {
  // An earlier review is closed before the new one is made, so two are not open together.
  if (Instance()) Instance()->Close();
  auto* panel = OnTopFromLayout(parent);
  if (!panel) return nullptr;
  panel->session_ = session;
  panel->leave_ = std::move(leave);
  // Fill reads session_ and chooses the close button's label by leave_, so both must be set by
  // now.
  panel->Fill();
  return panel;
}

double CoachReviewPanel::BestFraction() const {
  const rules::LedgerTotals& t = session_.Ledger.Totals();
  // Without decisions the result is 0 instead of a division by zero. The casts keep the fraction:
  // 3 best of 4 gives 0.75.
  return t.Decisions > 0 ? static_cast<double>(t.Best) / static_cast<double>(t.Decisions) : 0;
}

void CoachReviewPanel::SetText(const char* child, const std::string& text) {
  if (eng::Text* t = ui::FindText(GetNode(), child, LayoutName)) t->SetText(text);
}

// An absent child and one without a Text both give an empty string, just as an empty label does.
std::string CoachReviewPanel::TextOf(const std::string& child) const {
  eng::Node* n = GetNode()->FindDeep(child);
  auto* t = n ? n->GetComponent<eng::Text>() : nullptr;
  return t ? t->GetText() : std::string();
}

void CoachReviewPanel::Fill() {
  const rules::LedgerTotals& t = session_.Ledger.Totals();
  // Rounded to the nearest whole percent: 2 best of 3 gives 67.
  const std::string percent = std::to_string(static_cast<int>(std::lround(100 * BestFraction())));
  // The singular text gets its count as argument 0 too, so {1} and {2} mean the same in both
  // texts.
  SetText("SummaryText", t.Decisions == 1 ? Say("Review.SummaryOne", "1 decision, {1} the best play ({2}%)",
                                                {"1", std::to_string(t.Best), percent})
                                          : Say("Review.Summary", "{0} decisions, {1} the best play ({2}%)",
                                                {eng::FormatN(static_cast<double>(t.Decisions), 0),
                                                 eng::FormatN(static_cast<double>(t.Best), 0), percent}));
  SetText("GivenText", Say("Review.Given", "Chips given away: {0}", {coach::CostText(t.ChipsGiven)}));
  BalanceGraph::DrawBar(ui::Find(GetNode(), "Bar", LayoutName), BestFraction());
  SetText("BarLegend", Say("Review.Legend", "Best {0} · Other {1}",
                           {std::to_string(t.Best), std::to_string(t.Decisions - t.Best)}));

  const std::vector<int64_t> balances = session_.Balances();
  BalanceGraph::Draw(ui::Find(GetNode(), "Area", LayoutName), BalanceGraph::Make(balances),
                     Res::SpriteGet("Common", "white"), kLine, kTick);
  if (session_.Rounds.empty()) {
    SetText("BalanceText", Say("Review.NoRounds", "No rounds played yet."));
  } else {
    // front() and back() need a non-empty list, so this branch relies on Balances() giving a value
    // once there is a round. Going from 200 to 250 shows "+50"; no change is written "±0" here
    // because ChipsText puts no sign on zero.
    const int64_t change = balances.back() - balances.front();
    const std::vector<std::string> args{coach::ChipsText(static_cast<double>(balances.front())),
                                        coach::ChipsText(static_cast<double>(balances.back())),
                                        change == 0 ? "±0" : coach::ChipsText(static_cast<double>(change), true),
                                        coach::ChipsText(static_cast<double>(session_.OnTable))};
    SetText("BalanceText", session_.OnTable > 0
                               ? Say("Review.BalanceOnTable", "{0} → {1} ({2}), {3} of it on the table", args)
                               : Say("Review.Balance", "{0} → {1} ({2})", args));
  }

  // The ledger may hold fewer entries than there are rows; the rows left over are hidden below.
  costliest_ = session_.Ledger.Costliest(Shown);
  for (size_t i = 0; i < Shown; ++i) {
    const std::string name = "Row" + std::to_string(i);
    eng::Node* row = ui::Find(GetNode(), name, LayoutName);
    if (!row) continue;
    row->SetActive(i < costliest_.size());
    if (i >= costliest_.size()) continue;
    const rules::LedgerEntry& e = costliest_[i];
    // The children have the same names in every row, so the search starts at the row, not at the
    // panel.
    auto set = [row](const char* child, const std::string& text) {
      if (eng::Node* n = row->Find(child))
        if (auto* line = n->GetComponent<eng::Text>()) line->SetText(text);
    };
    set("Cards", coach::SpotText(e.Hand, e.Up));
    set("Plays", Say("Review.Plays", "Played: {0} · Best: {1}",
                     {coach::DecisionText(e.Played), coach::DecisionText(e.Best)}));
    set("Cost", Say("Review.Cost", "−{0} chips", {coach::CostText(e.Chips)}));
    // A round the session no longer holds cannot be dealt again.
    if (eng::Node* b = row->FindDeep("BtnReplay" + std::to_string(i))) b->SetActive(session_.RoundOf(e) != nullptr);
  }
  if (eng::Node* none = ui::Find(GetNode(), "NoMistakes", LayoutName)) none->SetActive(costliest_.empty());
  if (eng::Node* close = ui::Find(GetNode(), "BtnClose", LayoutName))
    if (eng::Node* label = close->Find("Label"))
      if (auto* text = label->GetComponent<eng::Text>())
        text->SetText(leave_ ? Say("Review.Leave", "Leave table") : Say("Review.Close", "Close"));
}

void CoachReviewPanel::OnClick(int index) {
  ui::PlayClick();
  switch (index) {
    case 0: {
      // Closing destroys the panel and leave_ with it, so the callback is copied out first and
      // called last.
      std::function<void()> leave = leave_;
      Close();
      if (leave) leave();
      break;
    }
    case 1:
      if (eng::Node* parent = GetNode()->Parent()) CoachHistoryPanel::Open(parent);
      break;
    case 10:
    case 11:
    // Indexes 10 to 12 stand for rows 0 to 2, so 11 replays the second costliest decision.
    case 12: Replay(static_cast<size_t>(index - 10)); break;
    default: break;
  }
}

void CoachReviewPanel::Replay(size_t row) {
  if (row >= costliest_.size()) return;
  // Fill hides the button of a round that is gone; the null check below covers a click that
  // arrives all the same.
  const CoachRound* round = session_.RoundOf(costliest_[row]);
  if (round && GetNode()->Parent()) CoachReplayPanel::Open(GetNode()->Parent(), *round);
}
