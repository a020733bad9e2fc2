#pragma once
// Help at the table's buttons: under the mouse each shows its key (H, S, D,
// P, R, Space, C, X, U; the same in every language), and a greyed Surrender,
// Double or Split says why it is not open, on hover or on a tap (a touch
// screen has no hover). The reasons come from the page's round. Built from
// the TableHints layout under the table page's node.
#include <string>

#include "platform/Node.h"

namespace eng {
class Button;
class Text;
}

class TableHints : public eng::Component {
 public:
  static constexpr const char* LayoutName = "TableHints";
  static constexpr float TapReasonSeconds = 2.5f;  // a reason shown by a tap stays this long

  static TableHints* Attach(eng::Node* table);
  static TableHints* Instance();

  // The key of a table button ("H", "Space"); empty for other buttons.
  static std::string KeyOf(const eng::Button* button);
  // Why the button is greyed now, in the player's language; empty when it is
  // open, hidden, or greyed for no reason worth a word.
  static std::string WhyDisabled(const eng::Button* button);

  std::string KeyShown() const;
  std::string ReasonShown() const;

  void Awake() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return true; }
  void Update() override;

 private:
  eng::Button* ButtonUnderMouse() const;
  void ShowFor(eng::Button* button, bool with_key);
  void Hide();

  eng::NodeRef key_tag_;
  eng::Text* key_text_ = nullptr;
  eng::NodeRef reason_;
  eng::Text* reason_text_ = nullptr;
  eng::NodeRef tapped_;      // the greyed button a tap asked about
  float tapped_left_ = 0;    // seconds its reason still shows
};
