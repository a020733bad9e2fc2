#pragma once
// Deal with a bet below the room's minimum: offers to bet the minimum and deal,
// or, when the balance cannot cover it, the chips panel. Destroyed on close.
#include <cstdint>

#include "core/TablePrompt.h"

class NoBetPanel : public TablePrompt<NoBetPanel> {
 public:
  static constexpr const char* Key = "NoBetPanel";
  static NoBetPanel* Show(int64_t min_bet, eng::Node* parent);

  bool CanAfford = false;  // the balance covers the minimum

  void OnClick(int32_t index) override;
};
