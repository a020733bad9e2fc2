/*
 * Turns a line of timed steps into SDL events and pushes them onto SDL's queue, where the normal
 * polling loop reads them like real input. Parse replaces the list, AddClick merges further clicks
 * into it, and next_ marks the first step not yet handed out. The caller asks TakeDue for the
 * steps whose time has come and gives each to Push, which sends the events and returns a text for
 * the log. Parsing needs no SDL window, while Push needs one.
 */
#include "platform/sdl/SdlEventScript.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <sstream>

namespace eng {
namespace {
// Blank text returns early, because npos must not reach the substr arithmetic.
std::string Trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t");
  if (a == std::string::npos) return "";
  size_t b = s.find_last_not_of(" \t");
  return s.substr(a, b - a + 1);
}

bool ParsePoint(const std::string& text, int* x, int* y) {
  char tail = 0;
  // The %c catches leftovers: "12,30" converts two values and passes, "12,30x" converts three and
  // is refused.
  return std::sscanf(text.c_str(), " %d , %d %c", x, y, &tail) == 2;
}

struct Modifier {
  const char* Name;
  SDL_Scancode Scan;
  Uint16 Mod;
};
// Shared by parsing (name to scancode) and pushing (scancode to modifier bit), so a new modifier
// needs just one row here.
constexpr Modifier kModifiers[] = {{"shift", SDL_SCANCODE_LSHIFT, KMOD_LSHIFT},
                                   {"ctrl", SDL_SCANCODE_LCTRL, KMOD_LCTRL},
                                   {"alt", SDL_SCANCODE_LALT, KMOD_LALT},
                                   {"gui", SDL_SCANCODE_LGUI, KMOD_LGUI}};

const Modifier* FindModifier(const std::string& name) {
  for (const Modifier& m : kModifiers)
    if (SDL_strcasecmp(m.Name, name.c_str()) == 0) return &m;
  return nullptr;
}
Uint16 ModOf(SDL_Scancode scan) {
  for (const Modifier& m : kModifiers)
    if (m.Scan == scan) return m.Mod;
  return KMOD_NONE;
}

// "Alt+Return": modifiers first, the key last.
bool ParseKey(const std::string& text, SdlEventScript::Step* step) {
  std::vector<std::string> parts;
  std::stringstream all(text);
  std::string part;
  while (std::getline(all, part, '+')) parts.push_back(Trim(part));
  // Empty text yields no parts at all, so the empty check has to come before back().
  if (parts.empty() || parts.back().empty()) return false;
  // Takes all parts but the last. Writing i + 1 < size avoids size() - 1, which would wrap for an
  // empty list.
  for (size_t i = 0; i + 1 < parts.size(); ++i) {
    const Modifier* m = FindModifier(parts[i]);
    if (!m) return false;
    step->Modifiers.push_back(m->Scan);
  }
  step->Scan = SDL_GetScancodeFromName(parts.back().c_str());
  return step->Scan != SDL_SCANCODE_UNKNOWN;
}

// "1.5: click 10,20" gives At 1.5, verb "click" and rest "10,20". The split is at the first colon,
// so the text after it may hold more colons.
bool ParseStep(const std::string& item, SdlEventScript::Step* step) {
  size_t colon = item.find(':');
  if (colon == std::string::npos) return false;
  std::string when = Trim(item.substr(0, colon));
  char* end = nullptr;
  step->At = std::strtod(when.c_str(), &end);
  // The negated comparison also refuses NaN, which strtod accepts and which would break the
  // ordering by time. "1.5s" fails because end stops at the s.
  if (when.empty() || *end != '\0' || !(step->At >= 0)) return false;
  std::string action = Trim(item.substr(colon + 1));
  size_t space = action.find_first_of(" \t");
  // Without a blank, space is npos and substr takes the whole action as the verb.
  std::string verb = action.substr(0, space);
  std::string rest = space == std::string::npos ? "" : Trim(action.substr(space));
  using A = SdlEventScript::Action;
  if (verb == "click" || verb == "finger" || verb == "move" || verb == "resize") {
    step->What = verb == "click" ? A::Click : verb == "finger" ? A::Finger : verb == "move" ? A::Move : A::Resize;
    if (!ParsePoint(rest, &step->X, &step->Y)) return false;
    return step->What != A::Resize || (step->X > 0 && step->Y > 0);
  }
  if (verb == "wheel") {
    step->What = A::Wheel;
    char tail = 0;
    return std::sscanf(rest.c_str(), " %d , %d , %d %c", &step->X, &step->Y, &step->Notches, &tail) == 3 &&
           step->Notches != 0;
  }
  if (verb == "key") {
    step->What = A::Key;
    return ParseKey(rest, step);
  }
  if (verb == "text") {
    step->What = A::Text;
    // The rest is already trimmed, so typed text cannot begin or end with a blank, nor hold a
    // semicolon, which ends the step in Parse.
    step->Text = rest;
    return !rest.empty();
  }
  // The remaining verbs take no argument: "quit now" is malformed.
  if (!rest.empty()) return false;
  if (verb == "minimize") step->What = A::Minimize;
  else if (verb == "restore") step->What = A::Restore;
  else if (verb == "quit") step->What = A::Quit;
  else return false;
  return true;
}

// Sends the notification alone; the window's real state and flags stay as they were.
void PushWindowEvent(SDL_Window* window, Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.windowID = SDL_GetWindowID(window);
  e.window.event = what;
  SDL_PushEvent(&e);
}

void PushMouse(SDL_Window* window, Uint32 type, Uint32 which, int x, int y) {
  SDL_Event e{};
  e.type = type;
  // SDL_Event is a union, so just the member that belongs to the type may be filled.
  if (type == SDL_MOUSEMOTION) {
    e.motion.windowID = SDL_GetWindowID(window);
    e.motion.which = which;
    e.motion.state = 0;
    e.motion.x = x;
    e.motion.y = y;
  } else {
    e.button.windowID = SDL_GetWindowID(window);
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
  }
  SDL_PushEvent(&e);
}

void PushKey(SDL_Window* window, Uint32 type, SDL_Scancode scan, Uint16 mod) {
  SDL_Event e{};
  e.type = type;
  e.key.windowID = SDL_GetWindowID(window);
  e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.key.repeat = 0;
  e.key.keysym.scancode = scan;
  e.key.keysym.sym = SDL_GetKeyFromScancode(scan);
  e.key.keysym.mod = mod;
  SDL_PushEvent(&e);
}

// One SDL_TEXTINPUT holds 31 bytes; longer text comes in pieces split
// between UTF-8 sequences, as SDL splits it.
void PushText(SDL_Window* window, const std::string& text) {
  // One byte of the array is kept for the closing zero.
  constexpr size_t kRoom = sizeof(SDL_TextInputEvent::text) - 1;
  size_t at = 0;
  while (at < text.size()) {
    // Then n steps back while the first byte left over is a UTF-8 continuation byte. After 30
    // ASCII letters and a two-byte character, n goes from 31 to 30 and the character opens the
    // next piece.
    size_t n = std::min(kRoom, text.size() - at);
    while (n < text.size() - at && n > 0 && (static_cast<unsigned char>(text[at + n]) & 0xC0) == 0x80) --n;
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    e.text.windowID = SDL_GetWindowID(window);
    std::memcpy(e.text.text, text.data() + at, n);
    e.text.text[n] = '\0';
    SDL_PushEvent(&e);
    at += n;
  }
}

// What a printable key types while text input is on (US layout), or "".
std::string TypedBy(SDL_Keycode sym, Uint16 mod) {
  // Key codes 32 to 126 are printable ASCII; Return (13) and the arrows fall outside and type
  // nothing.
  if ((mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) != 0 || sym < 32 || sym > 126) return "";
  char c = static_cast<char>(sym);
  if ((mod & KMOD_SHIFT) && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return std::string(1, c);
}
}  // namespace

// New steps collect in a local list and replace steps_ only after the last item has parsed. The
// error pointer may be null.
bool SdlEventScript::Parse(const std::string& text, std::string* error) {
  std::vector<Step> out;
  std::stringstream all(text);
  std::string item;
  while (std::getline(all, item, ';')) {
    // Blank items are skipped, so a closing semicolon is fine and empty text gives an empty
    // script.
    if (Trim(item).empty()) continue;
    Step step;
    if (!ParseStep(item, &step)) {
      if (error) *error = "bad step \"" + Trim(item) + "\"";
      steps_.clear();
      next_ = 0;
      return false;
    }
    out.push_back(std::move(step));
  }
  steps_ = std::move(out);
  // Must be reset before Sort, which starts at next_.
  next_ = 0;
  Sort();
  return true;
}

void SdlEventScript::AddClick(double at, int x, int y) {
  Step step;
  step.At = at;
  step.What = Action::Click;
  step.X = x;
  step.Y = y;
  steps_.push_back(step);
  Sort();
}

void SdlEventScript::Sort() {
  // Sorting from next_ on leaves steps already handed out behind the cursor. A click added with a
  // time that has passed becomes the next due step.
  std::stable_sort(steps_.begin() + static_cast<long>(next_), steps_.end(),
                   [](const Step& a, const Step& b) { return a.At < b.At; });
}

// With steps at 1, 2 and 5 and now at 2, the first call returns two steps and a second call none.
std::vector<SdlEventScript::Step> SdlEventScript::TakeDue(double now) {
  std::vector<Step> due;
  while (next_ < steps_.size() && steps_[next_].At <= now) due.push_back(steps_[next_++]);
  return due;
}

double SdlEventScript::NextIn(double now) const {
  if (next_ >= steps_.size()) return -1;
  // An overdue step gives 0, since a negative result means that no step is left.
  return std::max(0.0, steps_[next_].At - now);
}

std::string SdlEventScript::Push(const Step& step, SDL_Window* window) {
  const std::string at = std::to_string(step.X) + "," + std::to_string(step.Y);
  switch (step.What) {
    case Action::Click:
      PushMouse(window, SDL_MOUSEMOTION, 0, step.X, step.Y);
      PushMouse(window, SDL_MOUSEBUTTONDOWN, 0, step.X, step.Y);
      PushMouse(window, SDL_MOUSEBUTTONUP, 0, step.X, step.Y);
      return "click at " + at;
    case Action::Finger: {
      int w = 1, h = 1;
      SDL_GetWindowSize(window, &w, &h);
      SDL_Event e{};
      e.tfinger.touchId = TouchId;
      // Each tap gets a new finger id; its down and up share the same event struct and so the same
      // id.
      e.tfinger.fingerId = next_finger_++;
      // Aims at the middle of the pixel: X 0 in a window 100 wide becomes 0.005. The max avoids a
      // division by zero.
      e.tfinger.x = (static_cast<float>(step.X) + 0.5f) / static_cast<float>(std::max(w, 1));
      e.tfinger.y = (static_cast<float>(step.Y) + 0.5f) / static_cast<float>(std::max(h, 1));
      e.tfinger.pressure = 1;
      e.tfinger.windowID = SDL_GetWindowID(window);
      // SDL sends its mouse copy of a touch before the finger event itself.
      PushMouse(window, SDL_MOUSEMOTION, SDL_TOUCH_MOUSEID, step.X, step.Y);
      PushMouse(window, SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID, step.X, step.Y);
      e.type = SDL_FINGERDOWN;
      SDL_PushEvent(&e);
      PushMouse(window, SDL_MOUSEBUTTONUP, SDL_TOUCH_MOUSEID, step.X, step.Y);
      e.type = SDL_FINGERUP;
      e.tfinger.pressure = 0;
      SDL_PushEvent(&e);
      return "finger tap at " + at;
    }
    case Action::Key: {
      Uint16 mod = KMOD_NONE;
      std::string name;
      // Modifiers go down in written order and the mask grows: for Ctrl+Shift+S the Shift event
      // already carries both bits. They come up in reverse, each clearing its bit before its own
      // event.
      for (SDL_Scancode m : step.Modifiers) {
        mod = static_cast<Uint16>(mod | ModOf(m));
        PushKey(window, SDL_KEYDOWN, m, mod);
        name += std::string(SDL_GetScancodeName(m)) + "+";
      }
      name += SDL_GetScancodeName(step.Scan);
      PushKey(window, SDL_KEYDOWN, step.Scan, mod);
      // Text goes between the key's down and up. Whether text input is on is asked now, at the
      // push, not when the queue is read.
      std::string typed = SDL_IsTextInputActive() ? TypedBy(SDL_GetKeyFromScancode(step.Scan), mod) : "";
      if (!typed.empty()) PushText(window, typed);
      PushKey(window, SDL_KEYUP, step.Scan, mod);
      for (auto it = step.Modifiers.rbegin(); it != step.Modifiers.rend(); ++it) {
        mod = static_cast<Uint16>(mod & ~ModOf(*it));
        PushKey(window, SDL_KEYUP, *it, mod);
      }
      return "key " + name;
    }
    case Action::Text:
      // With text input off SDL drops typed text before it reaches the queue.
      if (!SDL_IsTextInputActive()) return "text dropped: text input is off";
      PushText(window, step.Text);
      return "text \"" + step.Text + "\"";
    case Action::Move:
      PushMouse(window, SDL_MOUSEMOTION, 0, step.X, step.Y);
      return "move to " + at;
    case Action::Wheel: {
      PushMouse(window, SDL_MOUSEMOTION, 0, step.X, step.Y);
      SDL_Event e{};
      e.type = SDL_MOUSEWHEEL;
      e.wheel.windowID = SDL_GetWindowID(window);
      e.wheel.which = 0;
      e.wheel.y = step.Notches;
      e.wheel.preciseY = static_cast<float>(step.Notches);
      e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
      e.wheel.mouseX = step.X;
      e.wheel.mouseY = step.Y;
      SDL_PushEvent(&e);
      return "wheel " + std::to_string(step.Notches) + " at " + at;
    }
    case Action::Resize:
      // Changes the real window, so SDL itself reports the new size.
      SDL_SetWindowSize(window, step.X, step.Y);
      return "resize to " + std::to_string(step.X) + "x" + std::to_string(step.Y);
    case Action::Minimize:
      PushWindowEvent(window, SDL_WINDOWEVENT_HIDDEN);
      PushWindowEvent(window, SDL_WINDOWEVENT_MINIMIZED);
      PushWindowEvent(window, SDL_WINDOWEVENT_FOCUS_LOST);
      return "minimize";
    case Action::Restore:
      PushWindowEvent(window, SDL_WINDOWEVENT_SHOWN);
      PushWindowEvent(window, SDL_WINDOWEVENT_RESTORED);
      PushWindowEvent(window, SDL_WINDOWEVENT_FOCUS_GAINED);
      PushWindowEvent(window, SDL_WINDOWEVENT_EXPOSED);
      return "restore";
    case Action::Quit: {
      // The close request is followed by SDL_QUIT, as SDL does when the last window closes.
      PushWindowEvent(window, SDL_WINDOWEVENT_CLOSE);
      SDL_Event e{};
      e.type = SDL_QUIT;
      SDL_PushEvent(&e);
      return "quit";
    }
  }
  return "";
}

}  // namespace eng
