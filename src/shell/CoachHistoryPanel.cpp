/*
 * Shows the kept rounds a page at a time, with a graph of the balance above them. Awake draws the
 * graph once from the whole history, while ShowPage reads a single page again and rebuilds its
 * rows from a template. The rounds on show stay in shown_, and a row's replay button carries an
 * index into it. ShowPage therefore replaces shown_ and the rows together.
 */
#include "shell/CoachHistoryPanel.h"

#include <algorithm>

#include "platform/Button.h"
#include "platform/Format.h"
#include "platform/Log.h"
#include "platform/PrefStore.h"
#include "platform/ScrollArea.h"
#include "platform/Services.h"
#include "platform/Text.h"
#include "presentation/BalanceGraph.h"
#include "shell/CoachReplayPanel.h"
#include "shell/CoachText.h"
#include "core/LanguageService.h"
#include "core/Res.h"
#include "core/UiHelpers.h"

namespace {

constexpr eng::Color kLine{1.0f, 0.894f, 0.604f, 1};
constexpr eng::Color kTick{1, 1, 1, 0.35f};

std::string Say(const char* key, const char* fallback, const std::vector<std::string>& args = {}) {
  return LanguageService::Instance()->GetFromFile("Coach", key, fallback, args);
}

void SetChildText(eng::Node* row, const char* child, const std::string& text) {
  if (eng::Node* n = row->Find(child))
    if (auto* t = n->GetComponent<eng::Text>()) t->SetText(text);
}

// Joins the plays of a round with dots and adds the better play and its cost where the two differ.
// Three plays with a slip in the second read as "A · B (best C, −cost) · D".
std::string DecisionsText(const CoachRound& r) {
  std::string s;
  for (const rules::LedgerEntry& e : r.Decisions) {
    if (!s.empty()) s += " · ";
    s += coach::DecisionText(e.Played);
    if (e.Played != e.Best)
      s += Say("History.Better", " (best {0}, −{1})", {coach::DecisionText(e.Best), coach::CostText(e.Chips)});
  }
  return s.empty() ? Say("History.NoDecision", "No decision") : s;
}

// The hands of a split round are parted by a slash, then set against the dealer's cards.
std::string RoundCards(const CoachRound& r) {
  std::string hands;
  for (const auto& h : r.Hands) {
    if (!hands.empty()) hands += " / ";
    hands += coach::CardsText(h);
  }
  return Say("Review.Spot", "{0} against {1}", {hands, coach::CardsText(r.Dealer)});
}

}  // namespace

CoachHistoryPanel* CoachHistoryPanel::Open(eng::Node* parent) {
  // An open page is closed first, so the new one reads the history again and starts at its first
  // page.
  if (Instance()) Instance()->Close();
  auto* panel = OnTopFromLayout(parent);
  if (!panel) return nullptr;
  panel->ShowPage(0);
  return panel;
}

void CoachHistoryPanel::Awake() {
  // The base class does its own setup before the layout is used.
  BackKeyPanel::Awake();
  // The balance over every kept round, a tick where each session begins.
  CoachBalanceSeries series;
  if (eng::PrefStore* prefs = eng::Services::Prefs()) {
    CoachHistory history(*prefs);
    const std::vector<CoachRound> all = history.Rounds();
    // Without a preference store the series stays empty and count_ stays 0, and the page still
    // opens.
    series = BalanceSeries(all);
    count_ = static_cast<int64_t>(all.size());
  }
  BalanceGraph::Draw(ui::Find(GetNode(), "Area", LayoutName), BalanceGraph::Make(series.Balances, series.Starts),
                     Res::SpriteGet("Common", "white"), kLine, kTick);
}

// Rounds up and gives at least one page: 0 and 25 rounds make one page, 26 make two. The minimum
// also keeps the upper bound of the clamp in ShowPage from falling below 0, where std::clamp is
// undefined.
int64_t CoachHistoryPanel::Pages() const { return std::max<int64_t>(1, (count_ + PerPage - 1) / PerPage); }

std::vector<eng::Node*> CoachHistoryPanel::Rows() const {
  std::vector<eng::Node*> out;
  // A reference whose node is gone is left out, so the result can be shorter than rows_.
  for (const eng::NodeRef& r : rows_)
    if (eng::Node* n = r.Get()) out.push_back(n);
  return out;
}

void CoachHistoryPanel::ShowPage(int64_t page) {
  page_ = std::clamp<int64_t>(page, 0, Pages() - 1);
  // Emptied before the read, so that a missing store shows an empty page and not the rounds of the
  // previous one.
  shown_.clear();
  if (eng::PrefStore* prefs = eng::Services::Prefs()) {
    CoachHistory history(*prefs);
    shown_ = history.Page(page_, PerPage);
    count_ = history.Count();
  }
  for (eng::NodeRef& r : rows_)
    if (eng::Node* n = r.Get()) n->Destroy();
  rows_.clear();
  eng::Node* row_template = ui::Find(GetNode(), "RowTemplate", LayoutName);
  // The rows go beside the template, in the same parent; without a template no row is built, but
  // the texts and buttons below are still set.
  eng::Node* content = row_template ? row_template->Parent() : nullptr;
  // y is the running depth of the list. With rows 100 high and a spacing of 8, they start at 8 and
  // 116, and two rows end at 224, which becomes the height of the content.
  float y = RowSpacing;
  for (size_t i = 0; content && i < shown_.size(); ++i) {
    const CoachRound& r = shown_[i];
    eng::Node* row = row_template->Clone(content);
    row->SetName("Row" + std::to_string(i));
    row->SetActive(true);
    row->SetAnchoredPosition({0, -y});
    y += row->SizeDelta().y + RowSpacing;
    // Takes characters 0 to 9 and 11 to 15 and puts a space for the one between. Sixteen
    // characters are needed for that; a shorter text is shown as it is, since substr throws when
    // it starts past the end.
    const std::string when = r.PlayedAt.size() >= 16 ? r.PlayedAt.substr(0, 10) + " " + r.PlayedAt.substr(11, 5) : r.PlayedAt;
    SetChildText(row, "When", Say("History.When", "{0} · Room {1}", {when, std::to_string(r.Room + 1)}));
    SetChildText(row, "Cards", RoundCards(r));
    SetChildText(row, "Decisions", DecisionsText(r));
    SetChildText(row, "Net", r.Net == 0 ? "±0" : coach::ChipsText(static_cast<double>(r.Net), true));
    SetChildText(row, "Balance", coach::ChipsText(static_cast<double>(r.Balance)));
    if (eng::Node* b = row->Find("BtnReplay"))
      if (auto* button = b->GetComponent<eng::Button>()) {
        // The handler holds a node reference and looks the panel up at the tap, so it does nothing
        // once the panel is gone.
        eng::NodeRef self = GetNode();
        button->OnClick = [self, i] {
          ui::PlayClick();
          if (eng::Node* n = self.Get())
            if (auto* panel = n->GetComponent<CoachHistoryPanel>()) panel->Replay(i);
        };
      }
    rows_.emplace_back(row);
  }
  if (content) {
    // The height follows the rows, and the scroll returns to the top, or a short page could open
    // scrolled past its end.
    content->SetSizeDelta({content->SizeDelta().x, y});
    if (eng::Node* view = content->Parent())
      if (auto* scroll = view->GetComponent<eng::ScrollArea>()) scroll->SetContentPosition({0, 0});
  }
  if (eng::Node* empty = ui::Find(GetNode(), "EmptyText", LayoutName)) empty->SetActive(shown_.empty());
  if (eng::Text* t = ui::FindText(GetNode(), "CountText", LayoutName))
    t->SetText(count_ == 0 ? std::string()
                           : Say("History.Count", "The last {0} rounds, the newest first",
                                 {eng::FormatN(static_cast<double>(count_), 0)}));
  if (eng::Text* t = ui::FindText(GetNode(), "PageText", LayoutName))
    t->SetText(Say("History.Page", "Page {0} of {1}", {std::to_string(page_ + 1), std::to_string(Pages())}));
  // page_ counts from 0: on page 0 of 2 the previous button is off and the next one on, as 0 + 1 <
  // 2.
  if (eng::Button* b = ui::FindButton(GetNode(), "BtnPrev", LayoutName)) b->SetInteractable(page_ > 0);
  if (eng::Button* b = ui::FindButton(GetNode(), "BtnNext", LayoutName)) b->SetInteractable(page_ + 1 < Pages());
}

void CoachHistoryPanel::OnClick(int index) {
  ui::PlayClick();
  switch (index) {
    case 0: Close(); break;
    // Going past either end is harmless, because ShowPage clamps the number.
    case 1: ShowPage(page_ - 1); break;
    case 2: ShowPage(page_ + 1); break;
    default: break;
  }
}

void CoachHistoryPanel::Replay(size_t row) {
  // The index is checked against the page now in shown_, and the replay opens as a sibling of this
  // panel, under the same parent.
  if (row < shown_.size() && GetNode()->Parent()) CoachReplayPanel::Open(GetNode()->Parent(), shown_[row]);
}
