#pragma once
// The help page (how to play): a scroll list of the sections of "Help.Text", created
// for each use and destroyed on close.
#include "core/SinglePanel.h"
#include "shell/InfoPagePanel.h"

class HelpPanel : public InfoPagePanel, public SinglePanel<HelpPanel> {
 public:
  static constexpr const char* LayoutName = "HelpPanel";
  static constexpr const char* BackKey = "HelpPanel";
  static constexpr const char* TextKey = "Help.Text";

  // Builds the page under `screen_root` from its layout; null when the layout is missing.
  static HelpPanel* Create(eng::Node* screen_root);
  // Creates the page under `screen_root` when there is none, then shows it.
  static HelpPanel* Open(eng::Node* screen_root);

  void Awake() override;
  void OnDestroy() override;

 protected:
  const char* PageLayout() const override { return LayoutName; }
  const char* PageBackKey() const override { return BackKey; }
  const char* PageTextKey() const override { return TextKey; }
};
