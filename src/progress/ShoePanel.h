#pragma once
// The shoe's commitment in full, opened by tapping the shoe's badge: the
// SHA-256 of the seed the shoe on the table was shuffled from, and the seed
// of the shoe before it with how to check both.
//
// Children looked up in Awake (layout "ShoePanel"): "CommitmentText",
// "HiddenText", "LastLabel", "LastSeedText", "CheckText". Click 0 closes.
#include <string>

#include "core/BackKeyHold.h"
#include "core/SinglePanel.h"
#include "platform/Node.h"

namespace eng {
class Text;
}  // namespace eng

class ShoePanel : public eng::Component, public SinglePanel<ShoePanel> {
 public:
  static constexpr const char* LayoutName = "ShoePanel";
  static constexpr const char* BackKey = "ShoePanel";

  static ShoePanel* Open(eng::Node* screen_root);

  // 64 hex digits as two lines of 32, so the whole of it can be read off.
  static std::string TwoLines(const std::string& hex);

  eng::Text* CommitmentText = nullptr;
  eng::Text* LastSeedText = nullptr;
  eng::Text* CheckText = nullptr;

  void Show();
  void Refresh();
  void Hide();
  void OnClick(int index);

  void Awake() override;
  void OnDestroy() override;

 private:
  eng::NodeRef hidden_;
  eng::NodeRef last_label_;
  BackKeyHold back_key_;
};
