#pragma once
// The chips panel: the balance, the free bonus and the rewarded video. Opened
// by a tap on a balance display or from the table's low-chip prompts; built
// from its layout each time and destroyed on close.
//
// Children looked up in Awake (layout "StorePanel"): "TopUi" (the top bar),
// "UserChips" (the balance display), "ChipText" inside it, and "Items",
// whose children are the entries in order; the first is the native-advert
// slot, never filled, whose place the free-bonus entry takes. "ClockText"
// (optional) says which clock the bonus runs on.
#include <string>
#include <vector>

#include "core/BackKeyHold.h"
#include "core/SinglePanel.h"
#include "platform/Math.h"
#include "platform/Node.h"

class TimeManager;
class UserChipsShowController;
namespace eng {
class Text;
}

class StorePanel : public eng::Component, public SinglePanel<StorePanel> {
 public:
  static constexpr const char* LayoutName = "StorePanel";
  static constexpr const char* BackKey = "StorePanel";

  // Creates the panel over the current screen when there is none, then shows it.
  static StorePanel* Open();

  eng::Text* ChipsText = nullptr;
  eng::Text* ClockText = nullptr;
  std::vector<eng::NodeRef> StoreItemElementList;  // layout order
  float DeltaHeight = 130;  // vertical step between entries, canvas units
  eng::Vec3 firstPos;       // local position of the first entry
  eng::NodeRef TopUi;
  UserChipsShowController* UserChipsController = nullptr;

  void Show();
  void Hide();
  void OnClick(int index);
  void ShowChipsAddEffect(eng::Vec3 position);
  // The line about the bonus's clock: network time, the device clock, an
  // answer awaited, or the network failing with the time of the next try.
  static std::string ClockLine(TimeManager* time);

  void Awake() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return true; }
  void Update() override;

 private:
  BackKeyHold back_key_;
};
