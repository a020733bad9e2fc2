#pragma once
// The panels a balance display opens on a tap. The chips panel and the profile
// panel live in other subsystems; they set these while available. Unset, a tap
// logs that the panel is not there and does nothing.
#include <functional>

struct ChipsPanelLink {
  static std::function<void()>& OpenStorePanel();
  static std::function<void()>& OpenProfilePanel();
};
