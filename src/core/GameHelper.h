#pragma once
// Screen-shape test and real-time waits.
#include <functional>

namespace eng {
class Node;
}

class GameHelper {
 public:
  static float GetScreenRatio();   // long side / short side
  static bool CheckLongScreen();   // ratio > 1.9
  // Calls `done` after `seconds` of real time (0 or less: at once); dies with `bind`.
  static void WaitForRealSeconds(float seconds, std::function<void()> done, eng::Node* bind = nullptr);
};
