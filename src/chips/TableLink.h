#pragma once
// What the bet stacks need from the open table, set by the table page while it
// lives (in its Awake) and cleared in its OnDestroy. Kept as plain pointers so
// the stacks do not depend on the page's header; every pointer may be null.
#include "platform/Node.h"

class UserBetController;

struct TableLink {
  // The main seat's win stack (UserWinBetAction): lost chips are drawn under it.
  UserBetController* UserWinBetAction = nullptr;
  // The dealer's chip tray, where winnings appear.
  eng::NodeRef DealChipStartPosTransform;
  // Where lost chips go.
  eng::NodeRef DealChipPosTransform;

  static TableLink& Get();
  void Clear() { *this = TableLink{}; }
};
