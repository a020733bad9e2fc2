#pragma once
// The rating prompt. Rate marks the player as having rated and opens the
// store page; Later and the back key only close; Worse closes and opens the
// support e-mail. Closing destroys the prompt.
//
// Children looked up in Awake: "Panel" (the box), buttons "BtnRate",
// "BtnLater", "BtnWorse".
#include "core/BackKeyHold.h"
#include "platform/Node.h"

class RateUsPanel : public eng::Component {
 public:
  static constexpr const char* LayoutName = "RateUsPanel";
  static constexpr const char* BackKey = "RateUsPanel";
  static constexpr float PopInTime = 0.25f;  // seconds, scale of the box from 0.8 to 1

  // Builds the prompt under `parent` (the live screen) from its layout; null when the layout is missing.
  static RateUsPanel* Create(eng::Node* parent);

  void DelayShow();
  void OnRateRelease();
  void OnLaterRelease();
  void OnWorseRelease();

  void Awake() override;
  void OnDestroy() override;

 private:
  void Close();
  eng::NodeRef panel_;
  BackKeyHold back_key_;
};
