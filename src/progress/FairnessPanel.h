#pragma once
// The fairness report, opened from the statistics screen: for the rounds kept
// with their shoes, each count against its exact expectation, drawn as a row
// with the 95% band of fair shoes, the expectation and what was dealt, and a
// verdict in plain words. Created from its layout for each use and destroyed
// on close.
//
// Children looked up in Awake (layout "FairnessPanel"): "TopUi",
// "VerdictText", "SummaryText", "LegendText", "NoteText", "Rows" with the row
// template "RowTemp" ("Label", "ValueText", "Track" with "Band", "Expected"
// and "Observed"). Click 0 closes.
#include <string>
#include <vector>

#include "core/BackKeyHold.h"
#include "core/SinglePanel.h"
#include "platform/Node.h"
#include "rules/FairnessReport.h"

namespace eng {
class Text;
}  // namespace eng

class FairnessPanel : public eng::Component, public SinglePanel<FairnessPanel> {
 public:
  static constexpr const char* LayoutName = "FairnessPanel";
  static constexpr const char* BackKey = "FairnessPanel";
  // Canvas units per row: in portrait the fourteen rows stand in one column
  // of the rows' 850; in landscape, where the panel is wide and low, in two.
  static constexpr float RowHeight = 60;
  static constexpr float LandscapeRowHeight = 54;
  static constexpr float LongScreenBodyTop = -190;  // the body's top offset on a long screen

  // Creates the panel when there is none, reads the kept rounds and shows it.
  static FairnessPanel* Open(eng::Node* screen_root);

  // The localised verdict: "within what chance allows", or outside with the
  // rounds and p; empty when there is nothing to judge.
  static std::string VerdictText(const rules::FairnessSummary& summary);
  // The row label of a line ("Dealer busts, 6 up").
  static std::string LineLabel(const rules::FairnessLine& line);

  rules::FairnessSummary Summary;  // as shown
  eng::NodeRef TopUi;
  eng::Text* Verdict = nullptr;
  eng::Text* SummaryLine = nullptr;
  std::vector<eng::NodeRef> Rows;  // one per line of Summary, in order

  // Reads the history from the preference store's database and refills.
  void Show();
  void Fill(const rules::FairnessSummary& summary, int64_t shoes);
  void Hide();
  void OnClick(int index);

  void Awake() override;
  void OnDestroy() override;

 private:
  void FillRow(eng::Node* row, const rules::FairnessLine& line);
  eng::NodeRef rows_;
  eng::NodeRef row_temp_;
  BackKeyHold back_key_;
};
