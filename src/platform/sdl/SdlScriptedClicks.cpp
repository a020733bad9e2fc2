/*
 * Parses a semicolon-separated script into a time-sorted list, then hands clicks out through a
 * cursor that TakeDue advances and NextIn only reads.
 */
#include "platform/sdl/SdlScriptedClicks.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace eng {

bool SdlScriptedClicks::Parse(const std::string& text, std::string* error) {
  std::vector<Click> out;
  std::stringstream all(text);
  std::string item;
  while (std::getline(all, item, ';')) {
    if (item.find_first_not_of(" \t") == std::string::npos) continue;
    Click c;
    char tail = 0;
    // The final %c catches trailing text: "1:20,30x" converts four fields, not three, and is
    // rejected.
    if (std::sscanf(item.c_str(), " %lf : %d , %d %c", &c.At, &c.X, &c.Y, &tail) != 3 || c.At < 0) {
      if (error) *error = "bad click \"" + item + "\" (want t:x,y)";
      return false;
    }
    out.push_back(c);
  }
  std::stable_sort(out.begin(), out.end(), [](const Click& a, const Click& b) { return a.At < b.At; });
  // Replaced only after every item has parsed, so a failed call leaves the earlier list and cursor
  // untouched.
  clicks_ = std::move(out);
  next_ = 0;
  return true;
}

std::vector<SdlScriptedClicks::Click> SdlScriptedClicks::TakeDue(double now) {
  std::vector<Click> due;
  while (next_ < clicks_.size() && clicks_[next_].At <= now) due.push_back(clicks_[next_++]);
  return due;
}

double SdlScriptedClicks::NextIn(double now) const {
  if (next_ >= clicks_.size()) return -1;
  return std::max(0.0, clicks_[next_].At - now);
}

}  // namespace eng
