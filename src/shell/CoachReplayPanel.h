#pragma once
// "Play it again": a practice table over the screen that deals a kept
// round's cards again, in order, with the practice chips of
// rules::PracticeRound. The cards are the table's own, in the card face
// chosen; the hole card lies face down until it turns. Nothing played here
// reaches the balance, the records, the coach's ledger or the history.
// Destroyed on every close.
#include <map>
#include <string>
#include <vector>

#include "data/CoachHistory.h"
#include "core/BackKeyPanel.h"
#include "platform/Node.h"
#include "rules/PracticeRound.h"

class CoachReplayPanel : public BackKeyPanel<CoachReplayPanel> {
 public:
  static constexpr const char* LayoutName = "CoachReplayPanel";
  static constexpr const char* BackKey = "CoachReplayPanel";
  static constexpr float CardScale = 1.2f;
  static constexpr float CardStep = 80;  // canvas units between cards of a hand
  static constexpr eng::Vec2 ShoeCorner{260, 330};  // in the felt, where new cards come from
  // The play buttons' widths: four fit wide enough for the longest label
  // ("Verdoppeln") at its full size; five, with the surrender, narrower.
  static constexpr float WidePlay = 150;
  static constexpr float NarrowPlay = 118;
  static constexpr float PlayGap = 6;  // canvas units between two play buttons
  static constexpr eng::Color BrightLabel{1, 1, 1, 1};
  static constexpr eng::Color DimmedLabel{0.5f, 0.5f, 0.5f, 1};  // a play's label while it is not on offer
  static constexpr float CardSlide = 0.3f;  // seconds for a new card to slide in from the shoe's corner

  // Deals `round` again over `parent`; null when its cards cannot be dealt.
  static CoachReplayPanel* Open(eng::Node* parent, const CoachRound& round);

  const rules::PracticeRound& Practice() const { return practice_; }
  // The sprite names shown in a hand's row, "card_back" for a card face down.
  std::vector<std::string> SpritesOf(const char* area) const;
  void OnClick(int index);

 private:
  void Refresh();
  void ShowHand(const char* area, const char* total, const rules::Hand& hand, bool hide_hole);
  // Cards already lying in each hand's row, so only new ones slide in.
  std::map<std::string, size_t> shown_;
  rules::PracticeRound practice_;
  CoachRound kept_;
};
