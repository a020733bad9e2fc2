#pragma once
// The lobby's prompt for a locked room: the chips needed to enter it. Index 1
// opens the chips panel. Destroyed on close.
#include <cstdint>

#include "core/TablePanel.h"

class MinBetPanel : public TablePanel {
 public:
  static constexpr const char* Key = "MinBetPanel";
  static MinBetPanel* Instance();
  static MinBetPanel* Show(int32_t room_id, eng::Node* parent);

  MinBetPanel() : TablePanel(Key) {}
  void Awake() override;
  void OnDestroy() override;
  void OnClick(int32_t index) override;
};
