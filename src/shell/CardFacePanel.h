#pragma once
// The card-face page: the king of spades in each of the four styles; a tap
// chooses the style for every card at once. Opened from the settings panel,
// destroyed on every close.
//
// Children looked up in Awake (layout "CardFacePanel"): "CardFaceList" (its
// children are the four choice items in CardFace order, each with a
// "CardImage"), "SelectImage" (the selection marker), "TopUi".
#include <string>
#include <vector>

#include "core/BackKeyHold.h"
#include "core/SinglePanel.h"
#include "platform/Node.h"

class CardFacePanel : public eng::Component, public SinglePanel<CardFacePanel> {
 public:
  static constexpr const char* LayoutName = "CardFacePanel";
  static constexpr const char* BackKey = "CardFacePanel";

  // Creates the page under `parent` when there is none, then shows it.
  static CardFacePanel* Open(eng::Node* parent);

  void Show();
  void Refresh();
  void OnClick(int index);
  void Hide();

  std::vector<eng::NodeRef> CardFaceList;
  eng::NodeRef SelectImage;
  eng::NodeRef TopUi;

  void Awake() override;
  void OnDestroy() override;

 private:
  void ShowFaces();
  BackKeyHold back_key_;
};
