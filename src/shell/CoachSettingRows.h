#pragma once
// The coach's block of the settings panel: the "Hints" row (Off / On request
// / Always) and the toggle "Tell me when I play against the odds". Built from
// its own layout into the panel's list, so the panel's rows stay as they are;
// every tap writes its store key at once.
#include "platform/Node.h"

namespace eng {
class Button;
}

class CoachSettingRows {
 public:
  static constexpr const char* LayoutName = "CoachSettingRows";
  // Click indexes of the block's buttons, apart from the panel's own.
  static constexpr int ClickOff = 60;
  static constexpr int ClickOnRequest = 61;
  static constexpr int ClickAlways = 62;
  static constexpr int ClickNotes = 63;

  // Adds the block to `content` (the panel's list) just before `before`, or last.
  void Build(eng::Node* content, eng::Node* before);
  void Refresh();
  // True when `index` was one of the block's and has been handled.
  bool OnClick(int index);

  eng::Button* BtnHintOff = nullptr;
  eng::Button* BtnHintOnRequest = nullptr;
  eng::Button* BtnHintAlways = nullptr;
  eng::Button* BtnCoachNotes = nullptr;
};
