#pragma once
// The one-button alert. Created once per screen from its layout, then hidden
// and reshown: Show makes it visible above the screen's other panels, OK
// (index 0) and the back key hide it again.
//
// Children looked up in Awake: "Panel" (the box), "TitleText", the OK button
// with click index 0.
#include <string>

#include "core/AlertBox.h"
#include "core/AlertStatus.h"
#include "core/SinglePanel.h"

class AlertPanel : public AlertBox, public SinglePanel<AlertPanel> {
 public:
  static constexpr const char* LayoutName = "AlertPanel";
  static constexpr const char* BackKey = "AlertPanel";
  static constexpr float PopInTime = 0.25f;  // seconds, scale of the box from 0.8 to 1

  AlertPanel() : AlertBox(LayoutName, BackKey) {}
  // The alert of the live screen, or null: Instance().
  // Builds the alert under `screen_root` from its layout, hidden; null when the layout is missing.
  static AlertPanel* Create(eng::Node* screen_root);
  // The screen's alert, created when there is none; it stays hidden until Show.
  static AlertPanel* Open(eng::Node* screen_root);

  // The title becomes the status's text; a value outside the table keeps the title.
  void Show(AlertStatus status);
  void Show(const std::string& text);
  void OnClick(int index) override;

  void Awake() override;
  void OnDestroy() override;

 private:
  void Present();
  eng::NodeRef panel_;
};
