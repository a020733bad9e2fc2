#pragma once
// The side menu: a drawer that slides in from the right edge with the
// balance and the entries settings (2), statistics (3), achievements (4),
// rules (5), support (6) and rate us (7). A tap on an entry slides the drawer
// out and opens the entry's panel over the same screen; the back key and a
// tap beside the drawer only slide it out. Created for each use, destroyed
// once it is out.
//
// Children looked up in Awake: "Parent" (the drawer), "ChipsText", "TopUi",
// "Entries" (the entry rows, stacked top-down so hidden rows leave no gap),
// and the player's "BtnPlayer" (avatar), "PlayerAvatar", "PlayerName".
#include <string>

#include "core/BackKeyHold.h"
#include "core/SinglePanel.h"
#include "platform/Node.h"

namespace eng {
class Text;
}  // namespace eng

class ProfilePanel : public eng::Component, public SinglePanel<ProfilePanel> {
 public:
  static constexpr const char* LayoutName = "ProfilePanel";
  static constexpr const char* BackKey = "ProfilePanel";
  static constexpr float ShownX = -180;    // the drawer's anchored x when in (its width is 360)
  static constexpr float HiddenX = 180;    // just beyond the right edge
  static constexpr float SlideTime = 0.5f; // seconds, either way
  static constexpr float EntrySpacing = 8;

  // Creates the menu under `screen_root` when there is none, then shows it.
  static ProfilePanel* Open(eng::Node* screen_root);

  void Show();
  void Hide();
  void OnClick(int index);
  bool IsClosing() const { return closing_; }

  eng::NodeRef Parent;  // the sliding drawer
  eng::Text* ChipsText = nullptr;
  eng::NodeRef TopUi;

  void Awake() override;
  void OnDestroy() override;

 private:
  void ShowPlayer();
  void OpenPlayerInfo();
  void StackEntries();
  BackKeyHold back_key_;
  bool closing_ = false;
};
