/*
 * Ties one back-key stack entry to a flag, so repeated holds and releases do nothing.
 */
#include "core/BackKeyHold.h"

#include <string>

#include "core/BackKeyManager.h"

void BackKeyHold::Hold(const char* key, std::function<void()> on_back) {
  if (key_) return;
  BackKeyManager::Init()->ReceiveDelegateArgsFunc(
      key,
      [on_back = std::move(on_back)](const std::string&) {
        on_back();
        return false;
      },
      false, 1);
  // Only the pointer is kept, so the key's characters must outlive the hold.
  key_ = key;
}

void BackKeyHold::LetGo() {
  if (!key_) return;
  BackKeyManager::Init()->RescindDelegate(key_);
  key_ = nullptr;
}
