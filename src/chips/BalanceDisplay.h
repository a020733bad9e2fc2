#pragma once
// What the balance displays share: the value shown and its text, counted
// toward a target frame by frame; the glow; the rewarded-video text that flies
// into the display; and the optional buttons "BtnChips" (the chips panel) and
// "BtnProfile" (the profile panel).
#include <cstdint>
#include <functional>

#include "platform/Math.h"
#include "platform/Node.h"

namespace eng {
class Text;
class Image;
}  // namespace eng

class BalanceDisplay : public eng::Component {
 public:
  eng::Text* ChipText = nullptr;
  eng::Text* VideoRewardText = nullptr;  // optional
  eng::Image* Glow = nullptr;
  int64_t currentChip = 0;  // value shown now
  eng::Vec3 videoStartPos;
  int64_t number = 0;  // last difference between target and shown value
  int64_t step = 0;    // that difference / 5

  // The video reward's text flies into the display, which glows until it lands.
  void ShowVideoEffect();
  virtual void HideEffect();
  void OnClick();
  void OnProfileClick();

 protected:
  // Finds "ChipText", the glow `glow_child`, "VideoRewardText" and the buttons,
  // and hides the glow and the video text. With `click_sound` the buttons
  // play "button_click".
  void LookUp(const char* glow_child, bool click_sound);
  // One frame of the count: the value moves a step toward `target`, or to it
  // when `at_once`; the text is written when the value changes.
  void CountToward(int64_t target, bool at_once);
  void ShowValue();

 private:
  void OpenPanel(const std::function<void()>& open, const char* missing);
  bool click_sound_ = false;
};
