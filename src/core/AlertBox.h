#pragma once
// What the two alerts share: built once per screen from a layout with a box
// "Panel" and a "TitleText", then hidden and reshown; the box pops in when
// shown, and while shown the back key acts as click index 0.
#include "core/BackKeyHold.h"
#include "platform/Node.h"

namespace eng {
class Text;
}  // namespace eng

class AlertBox : public eng::Component {
 public:
  virtual void OnClick(int index) = 0;
  void Hide();
  bool IsShown() const;

  eng::Text* TitleText = nullptr;

 protected:
  AlertBox(const char* layout, const char* back_key) : layout_(layout), back_key_(back_key) {}
  // Instantiates the layout under `screen_root`, hidden, with a T on it; null when the layout is missing.
  template <class T>
  static T* Build(const char* layout, eng::Node* screen_root) {
    eng::Node* n = BuildNode(layout, screen_root);
    if (!n) return nullptr;
    auto* panel = n->AddComponent<T>();
    n->SetActive(false);
    return panel;
  }
  // Looks up the box and the title and binds the buttons to OnClick.
  eng::NodeRef LookUp();
  // Scales `box` from `from` to full size over `seconds`, on real time.
  static void PopIn(eng::Node* box, float from, float seconds);
  // Puts the alert above the screen's other panels.
  void Raise();
  void HoldBackKey();
  void RescindBackKey() { held_.LetGo(); }

 private:
  static eng::Node* BuildNode(const char* layout, eng::Node* screen_root);
  const char* layout_;
  const char* back_key_;
  BackKeyHold held_;
};
