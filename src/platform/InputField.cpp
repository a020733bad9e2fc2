/*
 * Edits one line of UTF-8 text while the field holds the single global focus. Update appends the
 * frame's typed text, then applies Backspace, then Return; Refresh mirrors text, cursor mark and
 * placeholder into the child nodes after each change.
 */
#include "platform/InputField.h"

#include "platform/Input.h"
#include "platform/Text.h"

namespace eng {
namespace {
InputField* g_focused = nullptr;

size_t CodePoints(const std::string& s) {
  size_t n = 0;
  for (unsigned char ch : s)
    if ((ch & 0xC0) != 0x80) ++n;
  return n;
}
}  // namespace

InputField* InputField::FocusedField() { return g_focused; }
bool InputField::Focused() const { return g_focused == this; }

void InputField::SetText(std::string text) {
  text_ = std::move(text);
  Refresh();
}

void InputField::Focus() {
  g_focused = this;
  Refresh();
}

void InputField::Unfocus() {
  if (g_focused != this) return;
  // Focus is released before the callback, so OnEndEdit sees an unfocused field and may focus
  // another.
  g_focused = nullptr;
  Refresh();
  if (OnEndEdit) OnEndEdit(text_);
}

void InputField::OnPointerUp(Vec2, Vec2, bool inside) {
  if (inside) Focus();
}

// Drops focus without calling OnEndEdit or refreshing the children.
void InputField::OnDisable() {
  if (g_focused == this) g_focused = nullptr;
}

void InputField::Update() {
  if (g_focused != this) return;
  const std::string& typed = Input::TextInput();
  bool changed = false;
  for (size_t i = 0; i < typed.size();) {
    unsigned char ch = typed[i];
    // The lead byte gives the length: 0xC3 >> 5 is 6, so 2 bytes; 0xE2 >> 4 is 14, so 3.
    size_t len = ch < 0x80 ? 1 : (ch >> 5) == 6 ? 2 : (ch >> 4) == 14 ? 3 : 4;
    if (CodePoints(text_) < MaxLength && ch >= 0x20) {
      text_ += typed.substr(i, len);
      changed = true;
    }
    i += len;
  }
  if (Input::GetKeyDown(Key::Backspace) && !text_.empty()) {
    // Steps back over continuation bytes, so a two-byte character goes whole.
    size_t cut = text_.size() - 1;
    while (cut > 0 && (static_cast<unsigned char>(text_[cut]) & 0xC0) == 0x80) --cut;
    text_.erase(cut);
    changed = true;
  }
  if (changed) Refresh();
  if (Input::GetKeyDown(Key::Return)) Unfocus();
}

void InputField::Refresh() {
  Node* n = GetNode();
  if (!n) return;
  if (Node* t = n->Find("Text")) {
    if (auto* txt = t->GetComponent<Text>()) txt->SetText(text_ + (Focused() ? "|" : ""));
  }
  if (Node* p = n->Find("Placeholder")) p->SetActive(text_.empty() && !Focused());
}

std::unique_ptr<Component> InputField::CloneComponent() const {
  auto c = std::make_unique<InputField>();
  c->text_ = text_;
  c->MaxLength = MaxLength;
  return c;
}

}  // namespace eng
