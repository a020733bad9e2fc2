#pragma once
// The review of a play session: decisions made and how many were the best
// play, the chips given away, a bar of best and other decisions, the
// session's balance, and the three costliest decisions with "Play it again".
// Opened from the table's game menu, and first when the player leaves after
// enough rounds (then with "Leave table"); Escape closes it, never leaving the
// table. Destroyed on every close.
//
// Children looked up in Awake (layout "CoachReviewPanel"): SummaryText,
// GivenText, Bar (with Best), BarLegend, Graph/Area, BalanceText, Row0..Row2
// (Cards, Plays, Cost, BtnReplay<i>), NoMistakes, BtnHistory, BtnClose.
#include <array>
#include <functional>
#include <string>

#include "data/CoachSession.h"
#include "core/BackKeyPanel.h"
#include "platform/Node.h"

namespace eng {
class Text;
}

class CoachReviewPanel : public BackKeyPanel<CoachReviewPanel> {
 public:
  static constexpr const char* LayoutName = "CoachReviewPanel";
  static constexpr const char* BackKey = "CoachReviewPanel";
  static constexpr size_t Shown = 3;  // costliest decisions listed

  // Shows `session` over `parent`; with `leave`, the close button reads
  // "Leave table" and calls it.
  static CoachReviewPanel* Open(eng::Node* parent, const CoachSession& session, std::function<void()> leave = {});

  void OnClick(int index);

  const CoachSession& Session() const { return session_; }
  // The best share of the decisions, 0..1 (0 with none): the bar's fill.
  double BestFraction() const;
  std::string TextOf(const std::string& child) const;

 private:
  void Fill();
  void Replay(size_t row);
  void SetText(const char* child, const std::string& text);
  CoachSession session_;
  std::vector<rules::LedgerEntry> costliest_;
  std::function<void()> leave_;
};
