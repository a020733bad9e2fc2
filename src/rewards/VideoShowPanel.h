#pragma once
// The video offer, opened after the third and later free-bonus claims while
// videos are left today. Index 1 plays a video, index 0 (and the back key)
// closes. Built from its layout when needed and destroyed on close.
#include <string>

#include "core/BackKeyHold.h"
#include "core/SinglePanel.h"
#include "platform/Node.h"

class VideoShowPanel : public eng::Component, public SinglePanel<VideoShowPanel> {
 public:
  static constexpr const char* LayoutName = "VideoShowPanel";
  static constexpr const char* BackKey = "VideoShowPanel";

  // Creates the offer over the current screen when absent, then shows it.
  static VideoShowPanel* Open();

  void Show();
  void OnClick(int index);
  void Hide();

  void Awake() override;
  void OnDestroy() override;

 private:
  BackKeyHold back_key_;
};
