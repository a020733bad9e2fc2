#pragma once
// The back-key handler a panel holds while it is shown. It is withdrawn at
// once when let go, not at the end of the frame, so a panel opened again in
// the same frame can take the same key.
#include <functional>

class BackKeyHold {
 public:
  // Puts `on_back` on top of the back-key stack under `key`, at the normal
  // game speed, stopping the key there; nothing when already held.
  void Hold(const char* key, std::function<void()> on_back);
  void LetGo();
  bool Held() const { return key_ != nullptr; }

 private:
  const char* key_ = nullptr;
};
