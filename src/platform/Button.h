#pragma once
// A pressable control. A click is a press and release inside the node while
// the button is interactable. The target image (same node) is tinted by state.
#include <functional>

#include "platform/Node.h"

namespace eng {

class Image;

class Button : public Component, public Cloneable {
 public:
  enum class Transition { None, Tint, Scale };

  bool Interactable() const { return interactable_; }
  void SetInteractable(bool on);
  // Counts the changes of any button's Interactable: a behaviour that keeps
  // buttons in a state looks again only after someone else changed one.
  static uint64_t InteractableChanges() { return interactable_changes_; }
  int ClickIndex = -1;  // the index the layout gives; panels bind OnClick(index) to it
  std::function<void()> OnClick;
  // A press released on it while it is not interactable (a tap on a greyed
  // button, where a touch screen has no hover to explain it).
  std::function<void()> OnRefused;
  Color NormalColor{1, 1, 1, 1};
  Color PressedColor{0.78f, 0.78f, 0.78f, 1};
  Color DisabledColor{0.55f, 0.55f, 0.55f, 0.75f};
  Transition Mode = Transition::Tint;
  float PressedScale = 0.94f;
  float HoverScale = 1.05f;  // under the mouse (desktop), for the tint and scale transitions
  // Presses and clicks since creation (tests and automated play read them).
  int Clicks = 0;

  // Clicks as if pressed and released, when interactable. Returns whether it clicked.
  bool Click();
  bool IsPressed() const { return pressed_; }
  // The mouse rests on it (set by the engine's hover test).
  void SetHovered(bool on);
  bool IsHovered() const { return hovered_; }
  // Enter presses it when it is the topmost one that can be pressed and no
  // button has the keyboard focus: a dialog's confirming button.
  bool IsDefault = false;

  void Awake() override;
  bool HandlesPointer() const override { return true; }
  void OnPointerDown(Vec2 canvas, Vec2 screen) override;
  void OnPointerUp(Vec2 canvas, Vec2 screen, bool inside) override;
  void OnDisable() override;
  std::unique_ptr<Component> CloneComponent() const override;

 private:
  static inline uint64_t interactable_changes_ = 0;
  void ApplyState();
  bool interactable_ = true;
  bool pressed_ = false;
  bool refused_ = false;  // the press went down while it was not interactable
  bool hovered_ = false;
  bool scaled_ = false;
  Vec3 base_scale_{1, 1, 1};
};

}  // namespace eng
