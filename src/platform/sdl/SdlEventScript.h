#pragma once
// Timed input for end-to-end tests, pushed into the SDL event queue as the
// real devices would deliver it, so it takes the same path as a real player.
//
// BJ_TEST_EVENTS="t:action; t:action; ..." with t in seconds of real time
// since the window showed its first frame, and these actions:
//   click X,Y     left mouse button down and up at window coordinates
//   finger X,Y    a one-finger tap at window coordinates: finger down/up with
//                 normalised coordinates, plus the mouse copies SDL makes of a
//                 touch (which == SDL_TOUCH_MOUSEID)
//   key NAME      key down and up; NAME as SDL names keys (H, Space, Return,
//                 F11, Escape, Backspace, AC Back), optionally behind
//                 modifiers: Alt+Return, Ctrl+Shift+S
//   move X,Y      the mouse moves there with no button held (hover)
//   wheel X,Y,N   the mouse moves there and the wheel turns N notches
//                 (N > 0 away from the user, that is up)
//   resize W,H    the window is resized to W x H
//   text ANY      text committed by the keyboard or an input method; only
//                 delivered while text input is on, as SDL does
//   minimize      the window goes to the taskbar
//   restore       it comes back
//   quit          the window's close button
// Steps run in time order; equal times keep their written order.
#include <SDL.h>

#include <string>
#include <vector>

namespace eng {

class SdlEventScript {
 public:
  static constexpr const char* EnvVar = "BJ_TEST_EVENTS";
  static constexpr SDL_TouchID TouchId = 1;

  enum class Action { Click, Finger, Key, Text, Minimize, Restore, Quit, Move, Wheel, Resize };
  struct Step {
    double At = 0;
    Action What = Action::Click;
    int X = 0, Y = 0;                             // Click, Finger, Move, Wheel; Resize: W, H
    int Notches = 0;                              // Wheel
    SDL_Scancode Scan = SDL_SCANCODE_UNKNOWN;     // Key
    std::vector<SDL_Scancode> Modifiers;          // Key, held in this order
    std::string Text;                             // Text
  };

  // False, and no steps left at all, when the text is malformed.
  bool Parse(const std::string& text, std::string* error);
  void AddClick(double at, int x, int y);
  // Steps due at `now`, each returned once, in time order.
  std::vector<Step> TakeDue(double now);
  // Seconds until the next step; negative when none is left.
  double NextIn(double now) const;
  bool Empty() const { return next_ >= steps_.size(); }

  // Pushes the events of one step for `window`; needs SDL's video up. Returns
  // a short description for the log.
  std::string Push(const Step& step, SDL_Window* window);

 private:
  void Sort();
  std::vector<Step> steps_;
  size_t next_ = 0;
  SDL_FingerID next_finger_ = 0;
};

}  // namespace eng
