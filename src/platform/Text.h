#pragma once
// A text label drawn inside the node's rect. `File` and `Key` name the
// localised text the game fills in; the engine only keeps them.
#include <string>

#include "platform/Node.h"

namespace eng {

enum class TextAlign { UpperLeft, Upper, UpperRight, Left, Center, Right, LowerLeft, Lower, LowerRight };

class Text : public Component, public Cloneable {
 public:
  Text() : Component(Role::Text) {}
  const std::string& GetText() const { return text_; }
  void SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    Node::MarkDirty();
  }
  Color GetColor() const { return color_; }
  void SetColor(Color c) { color_ = c; Node::MarkDirty(); }
  float FontSize = 28;           // canvas units
  bool Bold = false;
  bool Wrap = false;             // wrap at the rect's width
  bool ShrinkToFit = true;       // a single line too wide for the rect is scaled down
  // Laid out at the largest type size, down to MinSize, at which the text
  // (wrapped, if it wraps) fits the rect both ways: a long text keeps inside
  // its box instead of running over what lies above and below it.
  bool BestFit = false;
  float MinSize = 12;            // canvas units
  TextAlign Align = TextAlign::Center;
  std::string Font = "DejaVuSans";
  std::string File;              // localisation file ("UI"), may be empty
  std::string Key;               // localisation key, may be empty
  bool RaycastTarget = false;
  Color Outline{0, 0, 0, 0};     // drop-shadow colour; alpha 0 = none

  bool IsRaycastTarget() const override { return RaycastTarget; }
  std::unique_ptr<Component> CloneComponent() const override;

 private:
  std::string text_;
  Color color_{1, 1, 1, 1};
};

}  // namespace eng
