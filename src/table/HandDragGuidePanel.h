#pragma once
// The swipe-gesture guide: appears 0.5 s after the table opens, growing in
// over 0.2 s. Index 0 closes it for now, index 1 for good. Destroyed on close.
#include "core/TablePanel.h"

class HandDragGuidePanel : public TablePanel {
 public:
  static constexpr const char* Key = "HandDragGuidePanel";
  static HandDragGuidePanel* Instance();
  static HandDragGuidePanel* Show(eng::Node* parent);

  eng::NodeRef Panel;
  bool Visible = false;  // the delayed appearance has happened

  HandDragGuidePanel() : TablePanel(Key) {}
  void Awake() override;
  void OnDestroy() override;
  void OnClick(int32_t index) override;
};
