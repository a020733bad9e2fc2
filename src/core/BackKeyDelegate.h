#pragma once
// One entry of the back-key stack.
#include <functional>
#include <string>

class BackKeyDelegate {
 public:
  // Receives the entry's key; false means the key press is consumed.
  std::function<bool(const std::string&)> Func;
  std::string Key;  // unique in the stack
  bool IsPop = false;  // stored only
  float TimeScale = 1.0f;  // game-time speed while this entry is on top
};
