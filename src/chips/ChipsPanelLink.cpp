#include "chips/ChipsPanelLink.h"

// Keeps each panel callback in a function-local static, empty until someone assigns through the
// returned reference.
std::function<void()>& ChipsPanelLink::OpenStorePanel() {
  static std::function<void()> f;
  return f;
}

std::function<void()>& ChipsPanelLink::OpenProfilePanel() {
  static std::function<void()> f;
  return f;
}
