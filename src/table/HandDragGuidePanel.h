#pragma once
// The swipe-gesture guide: appears 0.5 s after the table opens, growing in
// over 0.2 s. Index 0 ("Got It") closes it for the rest of the run, index 1
// ("Don't Show Again") for good. Destroyed on close.
#include "core/TablePrompt.h"

class HandDragGuidePanel : public TablePrompt<HandDragGuidePanel> {
 public:
  static constexpr const char* Key = "HandDragGuidePanel";
  // Null, showing nothing, once it was closed in this run.
  static HandDragGuidePanel* Show(eng::Node* parent);
  // A new run (a new game world) may show it again.
  static void ForgetClosed();

  eng::NodeRef Panel;
  bool Visible = false;  // the delayed appearance has happened

  void Awake() override;
  void OnClick(int32_t index) override;
};
