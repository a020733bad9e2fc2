#pragma once
// A chip would take the bet over the room's maximum. Destroyed on close.
#include <cstdint>

#include "core/TablePrompt.h"

class MaxBetPanel : public TablePrompt<MaxBetPanel> {
 public:
  static constexpr const char* Key = "MaxBetPanel";
  static MaxBetPanel* Show(int32_t room_id, eng::Node* parent);

  void OnClick(int32_t index) override;
};
