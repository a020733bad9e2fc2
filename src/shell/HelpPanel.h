#pragma once
// The help page (how to play): a scroll list of the sections of "Help.Text", created
// for each use and destroyed on close.
#include "shell/InfoPagePanel.h"

class HelpPanel : public InfoPage<HelpPanel> {
 public:
  static constexpr const char* LayoutName = "HelpPanel";
  static constexpr const char* BackKey = "HelpPanel";
  static constexpr const char* TextKey = "Help.Text";
};
