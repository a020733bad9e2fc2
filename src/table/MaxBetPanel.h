#pragma once
// A chip would take the bet over the room's maximum. Destroyed on close.
#include <cstdint>

#include "core/TablePanel.h"

class MaxBetPanel : public TablePanel {
 public:
  static constexpr const char* Key = "MaxBetPanel";
  static MaxBetPanel* Instance();
  static MaxBetPanel* Show(int32_t roomId, eng::Node* parent);

  MaxBetPanel() : TablePanel(Key) {}
  void Awake() override;
  void OnDestroy() override;
  void OnClick(int32_t index) override;
};
