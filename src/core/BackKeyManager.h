#pragma once
// The stack of back-key handlers: the panel opened last closes first. Each
// entry also carries the game-time speed wanted while it is on top.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/BackKeyDelegate.h"

class BackKeyManager {
 public:
  bool BackKeyEnable = true;
  std::vector<BackKeyDelegate> Stack;  // oldest first
  int32_t identity = 0;  // counter for generated keys

  // The run's stack, created on first use; it survives screen switches.
  static BackKeyManager* Init();
  static BackKeyManager* Instance() { return Init(); }
  static void DestroyInstance();

  // Registers a handler on top and applies its time scale; returns the key used
  // ("DefaultName<n>" for an empty key). Throws std::runtime_error whose what()
  // is the key when the key is already on the stack.
  std::string ReceiveDelegateArgsFunc(const std::string& key, std::function<bool(const std::string&)> func,
                                      bool is_pop, float time_scale);
  // Removes the topmost entry with `key` and re-applies the new top's time scale.
  void RescindDelegate(const std::string& key);
  // Per frame: on a back-key release, handlers from the top down until one returns false.
  void Update();
  size_t Count() const { return Stack.size(); }
  bool Contains(const std::string& key) const;
};
