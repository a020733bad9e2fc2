/*
 * Moves keyboard focus between pressable buttons and draws a ring around the focused one. Step
 * runs on the frame's key presses: it first drops a focus that can no longer be pressed, then lets
 * a focused text field take over, then handles Tab and Return, and ends by placing the ring.
 * Button and ring are kept as node references and looked up again at each use, and handled keys
 * are consumed so later readers don't see them.
 */
#include "platform/KeyFocus.h"

#include <algorithm>

#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/InputField.h"

namespace eng {
namespace {
const Color kRingColor = Color::FromHex("#FFD54A");

// Canvas-aligned bounds of a node's rect.
Rect CanvasBounds(const Node* n) {
  // All four corners are transformed, since under rotation any of them can be the extreme one.
  Affine m = n->LocalToCanvas();
  Rect r = n->LocalRect();
  Vec2 c[4] = {m.Apply({r.x, r.y}), m.Apply({r.x + r.w, r.y}), m.Apply({r.x + r.w, r.y + r.h}), m.Apply({r.x, r.y + r.h})};
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (const Vec2& p : c) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

// Each edge stretches along its side through its anchors, with zero extra length, and is RingWidth
// thick across it. The pivot sits on the same side as the anchors, which keeps the strip inside
// the ring's rect.
Node* MakeRing(Node* overlay) {
  Node* ring = Node::Create("KeyFocusRing", overlay);
  struct Edge {
    const char* name;
    Vec2 min, max, pivot, size;
  };
  const Edge edges[] = {{"Top", {0, 1}, {1, 1}, {0.5f, 1}, {0, KeyFocus::RingWidth}},
                        {"Bottom", {0, 0}, {1, 0}, {0.5f, 0}, {0, KeyFocus::RingWidth}},
                        {"Left", {0, 0}, {0, 1}, {0, 0.5f}, {KeyFocus::RingWidth, 0}},
                        {"Right", {1, 0}, {1, 1}, {1, 0.5f}, {KeyFocus::RingWidth, 0}}};
  for (const Edge& e : edges) {
    Node* n = Node::Create(e.name, ring);
    n->SetAnchors(e.min, e.max);
    n->SetPivot(e.pivot);
    n->SetSizeDelta(e.size);
    auto* img = n->AddComponent<Image>();
    img->SetColor(kRingColor);
    img->RaycastTarget = false;  // never in the way of a press
  }
  return ring;
}
}  // namespace

Button* KeyFocus::Focused() const {
  Node* n = focused_.Get();
  return n ? n->GetComponent<Button>() : nullptr;
}

void KeyFocus::Drop() {
  focused_ = NodeRef();
  if (Node* ring = ring_.Get()) ring->SetActive(false);
}

// Keeps the order in which the canvas lists its buttons; Tab order and the choice of default
// button both depend on it.
std::vector<Button*> KeyFocus::Pressable(const Engine& engine) {
  std::vector<Button*> all;
  engine.Canvas()->GetComponentsInChildren<Button>(all, false);
  std::vector<Button*> out;
  for (Button* b : all)
    if (engine.CanPress(b)) out.push_back(b);
  return out;
}

void KeyFocus::Step(Engine& engine) {
  Button* focused = Focused();
  if (focused && !engine.CanPress(focused)) {
    Drop();
    focused = nullptr;
  }
  if (InputField* field = InputField::FocusedField()) {
    // Enter ends the typing, and goes no further (not to a default button, nor the game's keys).
    if (Input::GetKeyDown(Key::Return)) {
      field->Unfocus();
      Input::ConsumeKeyDown(Key::Return);
    }
    PlaceRing(engine, focused);
    return;
  }
  if (Input::GetKeyDown(Key::Tab)) {
    Input::ConsumeKeyDown(Key::Tab);
    std::vector<Button*> list = Pressable(engine);
    if (!list.empty()) {
      auto it = std::find(list.begin(), list.end(), focused);
      bool back = Input::GetKey(Key::LeftShift) || Input::GetKey(Key::RightShift);
      size_t n = list.size();
      // Adding n - 1 steps back without going below zero. With three buttons, Tab from index 2
      // gives (2 + 1) % 3 = 0, and Shift+Tab from 0 gives (0 + 2) % 3 = 2. With nothing focused,
      // Tab starts at the first and Shift+Tab at the last.
      size_t at = it == list.end() ? (back ? n - 1 : 0)
                                   : (static_cast<size_t>(it - list.begin()) + (back ? n - 1 : 1)) % n;
      focused = list[at];
      focused_ = NodeRef(focused->GetNode());
    }
  }
  if (Input::GetKeyDown(Key::Return)) {
    Button* target = focused;
    if (!target) {
      for (Button* b : Pressable(engine))
        if (b->IsDefault) target = b;  // the last drawn is the topmost
    }
    if (target) {
      // Consumed before the click, so code run by the click doesn't see the same Return.
      Input::ConsumeKeyDown(Key::Return);
      target->Click();
      // The click may change the focus or remove the button, so the old pointer is not reused.
      focused = Focused();
      if (focused && !engine.CanPress(focused)) focused = nullptr;
    }
  }
  PlaceRing(engine, focused);
}

void KeyFocus::PlaceRing(Engine& engine, Button* b) {
  if (!b) {
    if (Node* ring = ring_.Get()) ring->SetActive(false);
    return;
  }
  Node* ring = ring_.Get();
  // Built on first need, and again if the referenced node is gone.
  if (!ring) {
    ring = MakeRing(engine.OverlayRoot());
    ring_ = NodeRef(ring);
  }
  ring->SetActive(true);
  // Later siblings draw on top; the test avoids reordering when the ring is already last.
  if (ring->SiblingIndex() != static_cast<int>(ring->Parent()->ChildCount()) - 1) ring->SetAsLastSibling();
  Rect r = CanvasBounds(b->GetNode());
  ring->SetAnchoredPosition({r.x + r.w / 2, r.y + r.h / 2});
  ring->SetSizeDelta({r.w + 2 * RingMargin, r.h + 2 * RingMargin});
}

}  // namespace eng
