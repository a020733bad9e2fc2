#pragma once
// The hand history: the kept rounds newest first, PerPage a page, each with
// its time, room, cards, decisions, result and balance, and "Play it again";
// above them the balance over every kept round. Opened from the review and
// from the statistics screen; destroyed on every close.
#include <string>
#include <vector>

#include "data/CoachHistory.h"
#include "core/BackKeyPanel.h"
#include "platform/Node.h"

class CoachHistoryPanel : public BackKeyPanel<CoachHistoryPanel> {
 public:
  static constexpr const char* LayoutName = "CoachHistoryPanel";
  static constexpr const char* BackKey = "CoachHistoryPanel";
  static constexpr int64_t PerPage = 25;
  static constexpr float RowSpacing = 8;

  static CoachHistoryPanel* Open(eng::Node* parent);

  void ShowPage(int64_t page);
  int64_t PageShown() const { return page_; }
  int64_t Pages() const;
  const std::vector<CoachRound>& RoundsShown() const { return shown_; }
  // The rows' nodes, in the order shown.
  std::vector<eng::Node*> Rows() const;
  void OnClick(int index);

  void Awake() override;

 private:
  void Replay(size_t row);
  std::vector<CoachRound> shown_;
  std::vector<eng::NodeRef> rows_;
  int64_t page_ = 0;
  int64_t count_ = 0;
};
