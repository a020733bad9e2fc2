#pragma once
// Keyboard play on the desktop. Tab moves a visible focus ring between the
// buttons that can be pressed now, in drawing order (a panel covers what lies
// below it, so those are the topmost panel's buttons); Enter presses the
// focused button or, with none, the topmost default button (a dialog's
// confirming one). A key used here reads as not pressed for the game. A
// pointer press drops the focus, and so does a focused button that can no
// longer be pressed. While a text field has the focus, Enter only ends the
// typing and the other keys are the field's.
#include <vector>

#include "platform/Node.h"

namespace eng {

class Button;
class Engine;

class KeyFocus {
 public:
  static constexpr float RingWidth = 5;   // canvas units
  static constexpr float RingMargin = 6;  // canvas units around the button

  // In the input step of the frame.
  void Step(Engine& engine);
  void Drop();
  Button* Focused() const;
  // Buttons that can be pressed now, in drawing order.
  static std::vector<Button*> Pressable(const Engine& engine);

 private:
  void PlaceRing(Engine& engine, Button* b);
  NodeRef focused_;
  NodeRef ring_;
};

}  // namespace eng
