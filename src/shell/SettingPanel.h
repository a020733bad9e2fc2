#pragma once
// The settings panel: sound, table rules and card face, support and privacy
// links. Every tap writes CommonSetting at once; closing saves it. The panel
// is created once per screen and only hidden on close, so the next Show
// reuses it.
//
// Children looked up in Awake (layout "SettingPanelIOS"): toggles BtnMusic,
// BtnSound, BtnInsurance, BtnSurrender, BtnHandDrag, BtnSoft; deck buttons
// BtnDeck1, BtnDeck2, BtnDeck4, BtnDeck6, BtnDeck8; the preview
// ImageCardFace; VersionText; TopUi; ScrollView (its child "Content" holds
// the rows, stacked top-down by the panel so hidden rows leave no gap).
#include <string>

#include "core/BackKeyHold.h"
#include "core/SinglePanel.h"
#include "platform/Node.h"
#include "shell/AccessSettingRows.h"
#include "shell/CoachSettingRows.h"
#include "shell/SettingType.h"

namespace eng {
class Button;
class Image;
class Text;
}  // namespace eng

class SettingPanel : public eng::Component, public SinglePanel<SettingPanel> {
 public:
  static constexpr const char* LayoutName = "SettingPanelIOS";
  static constexpr const char* BackKey = "SettingPanel";
  static constexpr float LongScreenScrollTop = -130;  // the scroll area's top offset on a long screen
  static constexpr float RowsTop = 70;                // the first row's distance below the scroll area's top
  static constexpr float RowSpacing = 12;
  static constexpr float RowsBottom = 40;

  // What the settings buttons call: creates the panel under `parent` when there is none, then shows it.
  static SettingPanel* Open(eng::Node* parent);

  void Show();
  void Hide();
  void Refresh(SettingType type);
  void OnClick(int index);
  // Tells the player that rule changes wait for the next round (while a round is played).
  void AlertPlayMode();

  bool IsShown() const;

  eng::Button* BtnMusic = nullptr;
  eng::Button* BtnSound = nullptr;
  eng::Button* BtnInsurance = nullptr;
  eng::Button* BtnSurrender = nullptr;
  eng::Button* BtnHandDrag = nullptr;
  eng::Button* BtnSoft = nullptr;
  eng::Button* BtnDeck1 = nullptr;
  eng::Button* BtnDeck2 = nullptr;
  eng::Button* BtnDeck4 = nullptr;
  eng::Button* BtnDeck6 = nullptr;
  eng::Button* BtnDeck8 = nullptr;
  eng::Image* ImageCardFace = nullptr;
  eng::Text* VersionText = nullptr;
  eng::NodeRef TopUi;
  eng::NodeRef ScrollView;
  // The coach's rows, a block of their own.
  CoachSettingRows CoachRows;
  // The pace and comfort rows, a block of their own.
  AccessSettingRows AccessRows;

  void Awake() override;
  void OnDestroy() override;

 private:
  void StackRows();
  void ApplyLongScreen();
  void OpenCardFacePanel();
  void OpenPrivacyPage();
  BackKeyHold back_key_;
};
