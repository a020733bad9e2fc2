#pragma once
// One row of the achievements screen: icon, title, level, description and,
// by the row's state, the progress bar with the next reward (in progress),
// the collect button (a reached step waits) or the completed mark (every
// reward collected).
//
// Children looked up in Awake (the row template of layout
// "AchievementPanel"): "IconImage", "FinishMark", "TitleText", "LvText",
// "DescText", "Bar" with "BarFill" and "BarText", "RewardGroup" with
// "RewardText", the state nodes "State0", "State1", "State2", and
// "BtnCollect" (inside State1).
#include <array>
#include <cstdint>
#include <string>

#include "platform/Node.h"

namespace eng {
class Button;
class Image;
class Text;
}  // namespace eng

class AchieveElement : public eng::Component {
 public:
  static constexpr const char* LayoutName = "AchievementPanel";
  // Stored states of a row; the state node of the same number is shown.
  static constexpr int32_t StateInProgress = 0;
  static constexpr int32_t StateWaiting = 1;
  static constexpr int32_t StateCollected = 2;
  static constexpr float BarFillMinWidth = 24;  // the fill's 9-slice borders, canvas units

  // "Achieve{id}Desc" with the goal, or its singular twin "Achieve{id}DescOne"
  // when the goal is 1 (falling back to the plural text where a language has none).
  static std::string DescriptionText(int32_t id, int64_t goal);

  int32_t Id = -1;  // the achievement shown
  int32_t State = StateInProgress;
  float BarValue = 0;  // fill of the bar, 0..1

  eng::Image* IconImage = nullptr;
  eng::NodeRef FinishMark;
  eng::Text* TitleText = nullptr;
  eng::Text* LvText = nullptr;
  eng::Text* DescText = nullptr;
  eng::NodeRef Bar;
  eng::NodeRef BarFill;
  eng::Text* BarText = nullptr;
  eng::NodeRef RewardGroup;
  eng::Text* RewardText = nullptr;
  eng::Button* BtnCollect = nullptr;
  std::array<eng::NodeRef, 3> StateNodes;

  void Init(int32_t id);
  void Refresh();
  // The collect button: the waiting step's chips fly to the balance and are booked when they land.
  void OnClick();

  void Awake() override;

 private:
  void ShowState(int32_t state);
  void SetBar(float value);
};
