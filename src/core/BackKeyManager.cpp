/*
 * Keeps the open panels' back-key handlers in one stack and lets its top entry set the game speed.
 * Registering pushes an entry and applies its speed, rescinding restores the speed of the entry
 * then on top, and Update offers a released back key from the top down.
 */
#include "core/BackKeyManager.h"

#include <algorithm>
#include <stdexcept>

#include "platform/Format.h"
#include "platform/Input.h"
#include "platform/Singletons.h"
#include "platform/Time.h"

namespace {
std::unique_ptr<BackKeyManager>& Slot() {
  static std::unique_ptr<BackKeyManager> instance;
  // A function-local static, so the registration runs once however often the slot is emptied and
  // refilled.
  [[maybe_unused]] static const bool registered =
      eng::Singletons::Add("BackKeyManager", &BackKeyManager::DestroyInstance, [] { return Slot() != nullptr; });
  return instance;
}
}  // namespace

BackKeyManager* BackKeyManager::Init() {
  auto& slot = Slot();
  if (!slot) slot = std::make_unique<BackKeyManager>();
  return slot.get();
}

void BackKeyManager::DestroyInstance() { Slot().reset(); }

bool BackKeyManager::Contains(const std::string& key) const {
  return std::any_of(Stack.begin(), Stack.end(), [&](const BackKeyDelegate& entry) { return entry.Key == key; });
}

std::string BackKeyManager::ReceiveDelegateArgsFunc(const std::string& key,
                                                    std::function<bool(const std::string&)> func, bool is_pop,
                                                    float time_scale) {
  std::string used = key;
  if (used.empty()) {
    // The first unnamed handler becomes "DefaultName0", the next "DefaultName1"; the caller needs
    // the returned key to rescind its entry.
    used = "DefaultName" + eng::ToText(identity);
    identity += 1;
  }
  if (Contains(used)) throw std::runtime_error(used);
  BackKeyDelegate entry;
  entry.Func = std::move(func);
  entry.Key = used;
  entry.IsPop = is_pop;
  entry.TimeScale = time_scale;
  Stack.push_back(std::move(entry));
  eng::Time::SetTimeScale(time_scale);
  return used;
}

void BackKeyManager::RescindDelegate(const std::string& key) {
  if (key.empty()) return;
  for (size_t i = Stack.size(); i-- > 0;) {
    if (Stack[i].Key == key) {
      Stack.erase(Stack.begin() + static_cast<std::ptrdiff_t>(i));
      break;
    }
  }
  // Removing an entry below the top re-applies the speed already in force; with an empty stack the
  // last speed stays.
  if (!Stack.empty()) eng::Time::SetTimeScale(Stack.back().TimeScale);
}

void BackKeyManager::Update() {
  if (!eng::Input::BackKeyReleased() || !BackKeyEnable) return;
  // Handlers close panels and so change the stack; walk a copy and skip
  // entries that an earlier handler has removed.
  std::vector<BackKeyDelegate> snapshot = Stack;
  for (size_t i = snapshot.size(); i-- > 0;) {
    const BackKeyDelegate& entry = snapshot[i];
    if (!Contains(entry.Key)) continue;
    // An entry without a function ends the walk just like a handler returning false.
    if (!entry.Func || !entry.Func(entry.Key)) break;
  }
}
