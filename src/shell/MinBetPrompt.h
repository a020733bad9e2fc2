#pragma once
// The lobby's way to the minimum-bet prompt of a locked room. The prompt
// itself (MinBetPanel) belongs to the table's prompts; until it is built this
// only logs and counts, so the lobby's call site stays in place.
#include <cstdint>

namespace eng {
class Node;
}

class MinBetPrompt {
 public:
  // Shows the prompt for `room_id` over `screen` (its layout made first when absent).
  static void Show(int32_t room_id, eng::Node* screen);
  static int32_t ShownCount();    // prompts asked for in this run (tests)
  static int32_t LastRoomId();    // -1 before the first
  static void Reset();
};
