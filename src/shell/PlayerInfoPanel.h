#pragma once
// The player's name and avatar. A tap on an avatar (indexes 0..7) chooses
// it at once; closing (the close button, index -1, and the back key) copies
// the typed name into CommonSetting, saves it and destroys the panel.
//
// Children looked up in Awake: "InputField" (the name), "CardBackList" (its
// children are the avatar items in IconId order), "SelectImage" (the marker,
// moved onto the chosen item), "BtnClose".
#include <string>
#include <vector>

#include "core/BackKeyHold.h"
#include "core/SinglePanel.h"
#include "platform/Node.h"

namespace eng {
class InputField;
}  // namespace eng

class PlayerInfoPanel : public eng::Component, public SinglePanel<PlayerInfoPanel> {
 public:
  static constexpr const char* LayoutName = "PlayerInfoPanel";
  static constexpr const char* BackKey = "PlayerInfoPanel";
  static constexpr const char* DefaultName = "Player";
  static constexpr int CloseIndex = -1;

  // Creates the panel under `screen_root` when there is none, then shows it.
  static PlayerInfoPanel* Open(eng::Node* screen_root);

  void Show();
  void OnClick(int index);
  void Close();

  eng::InputField* InputField = nullptr;
  std::vector<eng::NodeRef> CardBackList;
  eng::NodeRef SelectImage;

  void Awake() override;
  void OnDestroy() override;

 private:
  void MarkItem(int index);
  BackKeyHold back_key_;
  bool closed_ = false;
};
