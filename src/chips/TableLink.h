#pragma once
// What the bet stacks need from the open table, set by the table page while it
// lives (in its Awake) and cleared in its OnDestroy. Kept as plain pointers so
// the stacks do not depend on the page's header; every pointer may be null.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Node.h"

class UserBetController;

struct TableLink {
  // The main seat (MyPlayer): its stake's chip values, smallest first.
  std::vector<int64_t>* UserBetChipList = nullptr;
  // The main seat's bet-phase requests ("Bet2X", "ClearBet") waiting for a rebuild.
  std::vector<std::string>* UserActionList = nullptr;
  // The main seat's stake, read when a queued "Bet2X" runs.
  const int64_t* BetAmount = nullptr;
  // The main seat's win stack (UserWinBetAction): lost chips are drawn under it.
  UserBetController* UserWinBetAction = nullptr;
  // The dealer's chip tray, where winnings appear.
  eng::NodeRef DealChipStartPosTransform;
  // Where lost chips go.
  eng::NodeRef DealChipPosTransform;

  static TableLink& Get();
  void Clear() { *this = TableLink{}; }
};
