#pragma once
// The rules page: a scroll list of the sections of "Rules.Text", created
// for each use and destroyed on close.
#include "core/SinglePanel.h"
#include "shell/InfoPagePanel.h"

class RulesPanel : public InfoPagePanel, public SinglePanel<RulesPanel> {
 public:
  static constexpr const char* LayoutName = "RulesPanel";
  static constexpr const char* BackKey = "RulesPanel";
  static constexpr const char* TextKey = "Rules.Text";
  static constexpr const char* OddsKey = "Rules.Odds";  // {0}: the house edge line of the rules now set

  // Builds the page under `screen_root` from its layout; null when the layout is missing.
  static RulesPanel* Create(eng::Node* screen_root);
  // Creates the page under `screen_root` when there is none, then shows it.
  static RulesPanel* Open(eng::Node* screen_root);

  void Awake() override;
  void OnDestroy() override;

 protected:
  const char* PageLayout() const override { return LayoutName; }
  const char* PageBackKey() const override { return BackKey; }
  const char* PageTextKey() const override { return TextKey; }
  // The rules, then a section on the house edge of the rules now set.
  std::string PageText() const override;
};
