#pragma once
// The achievements screen: one row per achievement, those with a reward
// waiting first, and the balance display that collected chips fly into.
// Created from its layout for each use and destroyed on close.
//
// Children looked up in Awake (layout "AchievementPanel"): "TopUi",
// "UserChips" (the balance display: "ChipText", "ChipImage", "EffectImage"),
// "ScrollView" with its "Content", and the row template "AchieveElementTemp"
// inside it. Click 0 closes.
#include <cstdint>
#include <string>
#include <vector>

#include "core/BackKeyHold.h"
#include "core/SinglePanel.h"
#include "platform/Math.h"
#include "platform/Node.h"

class AchieveElement;
class UserChipsShowController;

class AchievementPanel : public eng::Component, public SinglePanel<AchievementPanel> {
 public:
  static constexpr const char* LayoutName = "AchievementPanel";
  static constexpr const char* BackKey = "AchievementPanel";
  static constexpr float FirstRowY = -64;           // centre of the first row below the list's top
  static constexpr float RowHeight = 114;           // canvas units per row
  // The list's top offset on a long screen: under the top bar, which moves down by 70 there.
  static constexpr float LongScreenListTop = -190;

  // What the lobby's achievements button calls: creates the screen when there is none, then shows it.
  static AchievementPanel* Open(eng::Node* screen_root);
  // Row order: the achievements with a waiting reward in number order, then the others in configuration order.
  static std::vector<int32_t> RowOrder();

  eng::NodeRef TopUi;
  eng::NodeRef ScrollView;
  eng::NodeRef Content;
  eng::NodeRef RowTemp;
  UserChipsShowController* UserChips = nullptr;
  std::vector<AchieveElement*> Rows;  // list order

  void Show();
  void Hide();
  void OnClick(int index);
  // Chips fly from `position` (canvas) into the balance display; the pending reward is booked when they land.
  void ShowChipsAddEffect(eng::Vec3 position);

  void Awake() override;
  void OnDestroy() override;

 private:
  void BuildRows();
  void ApplyLongScreen();
  BackKeyHold back_key_;
};
