#pragma once
// Input of one frame: pointer events (mouse or touch) in canvas units, the back
// key and keyboard keys. The platform queues events; the engine dispatches the
// pointer events to the scene at the start of the frame. Tests inject events
// the same way the platform does.
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/Math.h"

namespace eng {

enum class Key : int32_t {
  None = 0, Escape, Backspace, Return, Space, F11,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
  Left, Right, Up, Down, Tab, Delete, Home, End,
  LeftShift, RightShift,
  Slash,  // '/' and '?' alike
};

enum class PointerPhase { Down, Move, Up };

// One step of the mouse wheel at a canvas point. Notches: y > 0 away from
// the user (scroll up), x > 0 to the right.
struct WheelEvent {
  Vec2 Canvas;
  Vec2 Notches;
};

struct PointerEvent {
  PointerPhase Phase = PointerPhase::Down;
  int Id = 0;             // 0 = mouse / first finger
  Vec2 Canvas;            // canvas units, origin at the centre, y up
  Vec2 Screen;            // pixels of the canvas area, origin bottom-left, y up
};

class Input {
 public:
  // Platform / test side.
  static void QueuePointer(const PointerEvent& e);
  static void QueueKey(Key key, bool down);
  static void QueueText(const std::string& utf8);
  static void QueueBackKey();  // a release of the back key
  static void QueueWheel(const WheelEvent& e);
  // Where the mouse is while no button is held (desktop hover); `inside`
  // false once it left the canvas.
  static void QueueHover(Vec2 canvas, bool inside);

  // Frame side: true in the frame in which it happened.
  static bool BackKeyReleased();
  // Takes this frame's back key away from everyone after the caller (an advert on top of the game).
  static void ConsumeBackKey();
  static bool GetKeyDown(Key key) { return any_key_down_ && KeyDownThisFrame(key); }
  static bool AnyKeyDown() { return any_key_down_; }  // false in most frames: no key to ask about
  static bool GetKey(Key key);  // held
  // The keys pressed in this frame, in the order they came: a behaviour that
  // answers keys goes through these instead of asking key by key.
  static const std::vector<Key>& KeysDown();
  static const std::string& TextInput();
  // A key the engine used this frame (Tab, or Enter on a focused or default
  // button) reads as not pressed from then on.
  static void ConsumeKeyDown(Key key);

  // Engine side.
  static std::vector<PointerEvent> TakePointerEvents();
  static std::vector<WheelEvent> TakeWheelEvents();
  // The latest hover since the last call; false when none arrived.
  static bool TakeHover(Vec2* canvas, bool* inside);
  static void BeginFrame();  // moves queued keys and text into this frame
  static void Reset();
  static bool HasPending();

 private:
  static bool KeyDownThisFrame(Key key);
  // Most frames have no key press: pages that test several keys each frame
  // then pay one load.
  inline static bool any_key_down_ = false;
};

}  // namespace eng
