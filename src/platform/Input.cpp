#include "platform/Input.h"

#include <set>

namespace eng {
namespace {
struct State {
  std::vector<PointerEvent> pointers;
  std::vector<std::pair<Key, bool>> queued_keys;
  std::string queued_text;
  bool queued_back = false;
  std::set<Key> down_this_frame;
  std::set<Key> held;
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
void Input::ConsumeKeyDown(Key key) { S().down_this_frame.erase(key); }

std::vector<WheelEvent> Input::TakeWheelEvents() {
  std::vector<WheelEvent> out;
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
bool Input::GetKeyDown(Key key) { return S().down_this_frame.count(key) != 0; }
bool Input::GetKey(Key key) { return S().held.count(key) != 0; }
const std::string& Input::TextInput() { return S().text_this_frame; }

std::vector<PointerEvent> Input::TakePointerEvents() {
  std::vector<PointerEvent> out;
  out.swap(S().pointers);
  return out;
}

void Input::BeginFrame() {
  auto& s = S();
  s.down_this_frame.clear();
  for (auto& [k, down] : s.queued_keys) {
    if (down) {
      s.down_this_frame.insert(k);
      s.held.insert(k);
    } else {
      s.held.erase(k);
    }
  }
  s.queued_keys.clear();
  s.text_this_frame.swap(s.queued_text);
  s.queued_text.clear();
  s.back_this_frame = s.queued_back;
  s.queued_back = false;
}

void Input::Reset() { S() = State{}; }

bool Input::HasPending() {
  auto& s = S();
  return !s.pointers.empty() || !s.queued_keys.empty() || !s.queued_text.empty() || s.queued_back ||
         !s.wheel.empty() || s.hover_queued;
}

}  // namespace eng
