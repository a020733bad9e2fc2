#pragma once
// The yes/no confirmation. Created once per screen from its layout, then
// hidden and reshown. Yes (index 1) hides, then calls back with true; no
// (index 0, and the back key) calls back with false, then hides. The callback
// is dropped after every click, so a late second click calls nothing.
//
// Children looked up in Awake: "Panel" (the box that pops in), "TitleText",
// buttons with click indexes 0 (no) and 1 (yes).
#include <functional>
#include <string>

#include "core/AlertBox.h"
#include "core/SinglePanel.h"

class SelectAlertPanel : public AlertBox, public SinglePanel<SelectAlertPanel> {
 public:
  static constexpr const char* LayoutName = "SelectAlertPanel";
  static constexpr const char* BackKey = "SelectAlertPanel";
  static constexpr float PopInTime = 0.3f;  // seconds, scale of the box from 0 to 1

  SelectAlertPanel() : AlertBox(LayoutName, BackKey) {}
  // The confirmation of the live screen, or null: Instance().
  // Builds the confirmation under `screen_root` from its layout; null when the layout is missing.
  static SelectAlertPanel* Create(eng::Node* screen_root);
  // Creates the confirmation when there is none; it stays hidden until Show.
  static SelectAlertPanel* Open(eng::Node* screen_root);

  // The button captions come from the layout; `cancel_text` and `ok_text` are not used.
  void Show(const std::string& text, const std::string& cancel_text, const std::string& ok_text,
            std::function<void(bool)> callback);
  void OnClick(int index) override;

  eng::NodeRef PanelTransform;
  std::function<void(bool)> CallBack;

  void Awake() override;
  void OnDestroy() override;
};
