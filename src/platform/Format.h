#pragma once
// Composite formatting ("{0} of {1}") and the "N0".."N3" / "D2" number formats.
// Format strings come from data (localised texts), so a bad placeholder never
// throws: the text comes back unformatted.
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace eng {

std::string ToText(const std::string& v);
std::string ToText(std::string_view v);
std::string ToText(const char* v);
std::string ToText(bool v);          // "True" / "False", as the saved card text needs
std::string ToText(int64_t v);
std::string ToText(int32_t v);
std::string ToText(uint64_t v);
std::string ToText(uint32_t v);
std::string ToText(double v);        // shortest round-trip text, "." decimal mark
std::string ToText(float v);         // shortest text that reads back as the same float

// {n} is replaced by args[n]; "{{" and "}}" are literal braces. A placeholder
// whose index has no argument, or a malformed one, makes the whole result the
// unformatted text.
std::string FormatArgs(std::string_view composite, const std::vector<std::string>& args);

template <typename... Args>
std::string Format(std::string_view composite, const Args&... args) {
  if constexpr (sizeof...(Args) == 0) {
    return FormatArgs(composite, {});
  } else {
    return FormatArgs(composite, std::vector<std::string>{ToText(args)...});
  }
}

// "N<decimals>": digits grouped in threes with ",", "." decimal mark, rounded
// half away from zero to `decimals` places (0..3). 1234.5 with 1 -> "1,234.5".
// The marks follow the player's language once it is set.
std::string FormatN(double value, int decimals);

// The thousands separator and decimal mark of "N" formats ("," and "." until
// set; German sets "." and ","). Empty texts keep the defaults.
void SetNumberMarks(std::string group, std::string decimal);
// A number text with "." as its decimal mark ("2.5") in the language's marks.
std::string LocalDecimal(std::string_view text);
// "D<digits>": at least `digits` decimal digits, zero-padded; minus sign kept.
std::string FormatD(int64_t value, int digits);

}  // namespace eng
