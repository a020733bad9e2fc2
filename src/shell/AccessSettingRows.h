#pragma once
// The pace and comfort block of the settings panel: "Game speed" (Normal /
// Fast / Turbo / Instant), "Reduce motion", "High contrast" and "Text size"
// (Normal / Large). Built from its own layout into the panel's list; every tap
// writes its store key and takes effect at once (an open table takes the new
// pace in its next frame).
#include "platform/Node.h"

namespace eng {
class Button;
}

class AccessSettingRows {
 public:
  static constexpr const char* LayoutName = "AccessSettingRows";
  // Click indexes of the block's buttons, apart from the panel's own.
  static constexpr int ClickSpeedNormal = 70;  // to 73: Fast, Turbo, Instant
  static constexpr int ClickReducedMotion = 74;
  static constexpr int ClickHighContrast = 75;
  static constexpr int ClickTextNormal = 76;
  static constexpr int ClickTextLarge = 77;

  // Adds the block to `content` (the panel's list) just before `before`, or last.
  void Build(eng::Node* content, eng::Node* before);
  void Refresh();
  // True when `index` was one of the block's and has been handled.
  bool OnClick(int index);

  eng::Button* BtnSpeed[4] = {};
  eng::Button* BtnReducedMotion = nullptr;
  eng::Button* BtnHighContrast = nullptr;
  eng::Button* BtnTextNormal = nullptr;
  eng::Button* BtnTextLarge = nullptr;
};
