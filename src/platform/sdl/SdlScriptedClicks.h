#pragma once
// Clicks scripted by the environment variable BJ_TEST_CLICKS for end-to-end
// tests: "t:x,y;t:x,y;..." = at t seconds of real time, a left click at
// window coordinates (x, y). They are pushed as SDL events, so they take the
// same path as a real mouse.
#include <string>
#include <vector>

namespace eng {

class SdlScriptedClicks {
 public:
  static constexpr const char* EnvVar = "BJ_TEST_CLICKS";
  struct Click {
    double At = 0;
    int X = 0, Y = 0;
  };
  // False (and nothing kept) when the text is malformed.
  bool Parse(const std::string& text, std::string* error);
  // Clicks due at `now`, each returned once, in time order.
  std::vector<Click> TakeDue(double now);
  // Seconds until the next click; negative when none is left.
  double NextIn(double now) const;
  bool Empty() const { return next_ >= clicks_.size(); }

 private:
  std::vector<Click> clicks_;
  size_t next_ = 0;
};

}  // namespace eng
