#pragma once
// A one-line text field. A tap focuses it; typed text is appended, Backspace
// deletes, Return ends the edit. It shows its text in the child "Text" and the
// placeholder child "Placeholder" while empty.
#include <functional>
#include <string>

#include "platform/Node.h"

namespace eng {

class InputField : public Component, public Cloneable {
 public:
  const std::string& GetText() const { return text_; }
  void SetText(std::string text);
  size_t MaxLength = 24;  // characters (UTF-8 code points)
  std::function<void(const std::string&)> OnEndEdit;
  bool Focused() const;
  void Focus();
  void Unfocus();

  bool HandlesPointer() const override { return true; }
  void OnPointerUp(Vec2 canvas, Vec2 screen, bool inside) override;
  bool WantsUpdate() const override { return true; }
  void Update() override;
  void OnDisable() override;
  std::unique_ptr<Component> CloneComponent() const override;

  static InputField* FocusedField();

 private:
  void Refresh();
  std::string text_;
};

}  // namespace eng
