/*
 * Keeps input in one static state with two sides: queues that the Queue calls fill, and the view
 * of the current frame that the game reads. BeginFrame moves keys, text and the back key from the
 * first side to the second; pointer, wheel and hover input skips it and is drained by the Take
 * calls. any_key_down_ mirrors whether pressed is non-empty, so code that changes pressed has to
 * update it too.
 */
#include "platform/Input.h"

#include <algorithm>
#include <bitset>

namespace eng {
namespace {
// Key codes are small; flags by code make a key test one bit.
constexpr size_t MaxKeys = 256;
size_t Code(Key k) { return static_cast<size_t>(k); }

struct State {
  std::vector<PointerEvent> pointers;
  std::vector<std::pair<Key, bool>> queued_keys;
  std::string queued_text;
  bool queued_back = false;
  std::bitset<MaxKeys> down_this_frame;
  std::bitset<MaxKeys> held;
  std::vector<Key> pressed;  // this frame's presses, in order
  std::string text_this_frame;
  bool back_this_frame = false;
  std::vector<WheelEvent> wheel;
  bool hover_queued = false;
  bool hover_inside = false;
  Vec2 hover;
};
State& S() {
  static State s;
  return s;
}
}  // namespace

void Input::QueuePointer(const PointerEvent& e) { S().pointers.push_back(e); }
void Input::QueueKey(Key key, bool down) { S().queued_keys.emplace_back(key, down); }
void Input::QueueText(const std::string& utf8) { S().queued_text += utf8; }
void Input::QueueBackKey() { S().queued_back = true; }
void Input::QueueWheel(const WheelEvent& e) { S().wheel.push_back(e); }
void Input::QueueHover(Vec2 canvas, bool inside) {
  S().hover_queued = true;
  S().hover_inside = inside;
  S().hover = canvas;
}
void Input::ConsumeKeyDown(Key key) {
  auto& s = S();
  if (Code(key) >= MaxKeys || !s.down_this_frame.test(Code(key))) return;
  // Only the press is taken: held keeps its bit, so GetKey still reports the key as down.
  s.down_this_frame.reset(Code(key));
  s.pressed.erase(std::remove(s.pressed.begin(), s.pressed.end(), key), s.pressed.end());
  any_key_down_ = !s.pressed.empty();
}

std::vector<WheelEvent> Input::TakeWheelEvents() {
  std::vector<WheelEvent> out;
  if (S().wheel.empty()) return out;  // most frames
  out.swap(S().wheel);
  return out;
}

bool Input::TakeHover(Vec2* canvas, bool* inside) {
  auto& s = S();
  if (!s.hover_queued) return false;
  s.hover_queued = false;
  *canvas = s.hover;
  *inside = s.hover_inside;
  return true;
}

bool Input::BackKeyReleased() { return S().back_this_frame; }
void Input::ConsumeBackKey() { S().back_this_frame = false; }
bool Input::KeyDownThisFrame(Key key) { return Code(key) < MaxKeys && S().down_this_frame.test(Code(key)); }
bool Input::GetKey(Key key) { return Code(key) < MaxKeys && S().held.test(Code(key)); }
const std::vector<Key>& Input::KeysDown() { return S().pressed; }
const std::string& Input::TextInput() { return S().text_this_frame; }

std::vector<PointerEvent> Input::TakePointerEvents() {
  std::vector<PointerEvent> out;
  if (S().pointers.empty()) return out;  // most frames
  out.swap(S().pointers);
  return out;
}

void Input::BeginFrame() {
  auto& s = S();
  // pressed and down_this_frame hold the same keys, so an empty list means there are no flags to
  // clear.
  if (!s.pressed.empty()) {
    s.down_this_frame.reset();
    s.pressed.clear();
  }
  // Replayed in arrival order: a key that goes down and up between two frames ends in pressed but
  // not in held, so a quick tap is not lost.
  for (auto& [k, down] : s.queued_keys) {
    if (Code(k) >= MaxKeys) continue;
    if (down) {
      // Two downs within one frame list the key once.
      if (!s.down_this_frame.test(Code(k))) s.pressed.push_back(k);
      s.down_this_frame.set(Code(k));
      s.held.set(Code(k));
    } else {
      s.held.reset(Code(k));
    }
  }
  s.queued_keys.clear();
  any_key_down_ = !s.pressed.empty();
  // The swap also ends the last frame's text: with nothing queued it exchanges "ab" for an empty
  // string.
  if (!s.text_this_frame.empty() || !s.queued_text.empty()) {
    s.text_this_frame.swap(s.queued_text);
    s.queued_text.clear();
  }
  s.back_this_frame = s.queued_back;
  s.queued_back = false;
}

void Input::Reset() {
  S() = State{};
  // Lives outside State, so the assignment above does not clear it.
  any_key_down_ = false;
}

bool Input::HasPending() {
  auto& s = S();
  return !s.pointers.empty() || !s.queued_keys.empty() || !s.queued_text.empty() || s.queued_back ||
         !s.wheel.empty() || s.hover_queued;
}

}  // namespace eng
