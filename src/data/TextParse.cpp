/*
 * Turns text into integers, floats, bools and lists of integers, and throws std::invalid_argument
 * unless the whole text has the wanted form. Blanks around a value are trimmed, and the message
 * quotes the text as it was given. The list functions split first and parse piece by piece, so one
 * bad piece fails the whole list.
 */
#include "data/TextParse.h"

#include <cctype>
#include <charconv>
#include <stdexcept>
#include <string>

namespace {

// The result is a view into the caller's text, empty when there is nothing but blanks. The casts
// are needed because isspace is undefined for negative char values.
std::string_view Trim(std::string_view text) {
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
  while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
  return text.substr(begin, end - begin);
}

template <typename T>
T ParseInteger(std::string_view original, const char* type_name) {
  std::string_view text = Trim(original);
  // from_chars takes a "-" but no "+"; strip one "+" that a sign does not follow.
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    // Without this, "+-5" would lose its plus and be read as -5; the emptied text is refused
    // below.
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) text = {};
  }
  T value{};
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end pointer catches trailing characters, as in "12x", and ec catches overflow, such as
  // 3000000000 for 32 bits.
  if (text.empty() || ec != std::errc() || ptr != text.data() + text.size()) {
    throw std::invalid_argument("'" + std::string(original) + "' is not a " + type_name);
  }
  return value;
}

}  // namespace

// Empty pieces are kept: "1,,2" split at commas gives three, and an empty text gives one. The
// pieces point into src, which has to outlive them.
std::vector<std::string_view> TextParse::Split(std::string_view src, char split) {
  std::vector<std::string_view> pieces;
  size_t start = 0;
  while (true) {
    size_t at = src.find(split, start);
    if (at == std::string_view::npos) {
      pieces.push_back(src.substr(start));
      return pieces;
    }
    pieces.push_back(src.substr(start, at - start));
    start = at + 1;
  }
}

std::vector<int32_t> TextParse::ToListInt(std::string_view src, char split) {
  std::vector<int32_t> list;
  // Split would return one empty piece here, which ParseInt32 refuses. A trailing separator, as in
  // "1,2,", does throw for that reason.
  if (src.empty()) return list;
  for (std::string_view piece : Split(src, split)) list.push_back(ParseInt32(piece));
  return list;
}

std::vector<int64_t> TextParse::ToListLong(std::string_view src, char split) {
  std::vector<int64_t> list;
  if (src.empty()) return list;
  for (std::string_view piece : Split(src, split)) list.push_back(ParseInt64(piece));
  return list;
}

int32_t TextParse::ParseInt32(std::string_view text) { return ParseInteger<int32_t>(text, "32-bit integer"); }

int64_t TextParse::ParseInt64(std::string_view text) { return ParseInteger<int64_t>(text, "64-bit integer"); }

bool TextParse::ParseBool(std::string_view original) {
  std::string lower;
  // Any mix of case is accepted, but "1" and "0" are not.
  for (char c : Trim(original)) lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  if (lower == "true") return true;
  if (lower == "false") return false;
  throw std::invalid_argument("'" + std::string(original) + "' is not True or False");
}

float TextParse::ParseFloat(std::string_view original) {
  std::string_view text = Trim(original);
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) text = {};
  }
  float value = 0;
  // The general format takes both "1.5" and "1e3", with a point as the decimal sign whatever the
  // locale.
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
  if (text.empty() || ec != std::errc() || ptr != text.data() + text.size()) {
    throw std::invalid_argument("'" + std::string(original) + "' is not a number");
  }
  return value;
}
