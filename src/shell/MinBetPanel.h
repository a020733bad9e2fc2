#pragma once
// The lobby's prompt for a locked room: the chips needed to enter it. Index 1
// opens the chips panel. Destroyed on close.
#include <cstdint>

#include "core/TablePrompt.h"

class MinBetPanel : public TablePrompt<MinBetPanel> {
 public:
  static constexpr const char* Key = "MinBetPanel";
  static MinBetPanel* Show(int32_t room_id, eng::Node* parent);

  void OnClick(int32_t index) override;
};
