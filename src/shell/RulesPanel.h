#pragma once
// The rules page: a scroll list of the sections of "Rules.Text", created
// for each use and destroyed on close.
#include <string>

#include "shell/InfoPagePanel.h"

class RulesPanel : public InfoPage<RulesPanel> {
 public:
  static constexpr const char* LayoutName = "RulesPanel";
  static constexpr const char* BackKey = "RulesPanel";
  static constexpr const char* TextKey = "Rules.Text";
  static constexpr const char* OddsKey = "Rules.Odds";  // {0}: the house edge line of the rules now set

 protected:
  // The rules, then a section on the house edge of the rules now set.
  std::string PageText() const override;
};
