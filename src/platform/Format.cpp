/*
 * Turns values into text in two styles: plain text with fixed marks, and display text that follows
 * the language's group and decimal marks. ToText gives the plain style, and FormatArgs puts such
 * texts into a pattern, reading one back as a number when its placeholder carries a number format.
 * FormatN and FormatD do the rounding, grouping and padding for those formats and can be called
 * directly. The two marks are shared state without a lock: SetNumberMarks replaces them, and text
 * built earlier keeps the old marks.
 */
#include "platform/Format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <system_error>

namespace eng {

namespace {

// Shortest round-trip digits of a value in fixed notation, except that a value
// whose integer part needs more places than max(its digits, `precision`), or
// that is below 1E-04, is written "1.5E+20" / "1E-05" (precision 15 for double,
// 7 for float), the number text of the saved records.
template <typename T>
std::string ShortestText(T v, int precision) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v < 0 ? "-Infinity" : "Infinity";
  char buf[64];
  // Without a precision argument, to_chars writes the fewest digits that read back as the same
  // value. The scientific form always has an exponent, so the digits and the scale can be taken
  // apart here and laid out again below.
  auto [end, ec] = std::to_chars(buf, buf + sizeof(buf), v, std::chars_format::scientific);
  if (ec != std::errc()) return "NaN";
  std::string_view sci(buf, static_cast<size_t>(end - buf));
  bool negative = sci.front() == '-';
  if (negative) sci.remove_prefix(1);
  size_t e_pos = sci.find('e');
  std::string digits;
  for (char c : sci.substr(0, e_pos)) {
    if (c != '.') digits.push_back(c);
  }
  int exponent = std::atoi(std::string(sci.substr(e_pos + 1)).c_str());
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  // The sign comes from the text, not from a comparison, so negative zero gives "-0".
  std::string out = negative ? "-" : "";
  if (digits == "0") return out + "0";
  // For a double, 1e14 needs 15 integer places and stays "100000000000000", while 1e15 needs 16
  // and becomes "1E+15". A value with 17 significant digits raises the limit to 17, so its own
  // digits are still written out in full.
  const int max_digits = std::max(static_cast<int>(digits.size()), precision);
  if (exponent + 1 > max_digits || exponent < -4) {
    out += digits[0];
    if (digits.size() > 1) out += "." + digits.substr(1);
    out += exponent < 0 ? "E-" : "E+";
    std::string exp_digits = std::to_string(std::abs(exponent));
    if (exp_digits.size() < 2) exp_digits.insert(0, "0");
    return out + exp_digits;
  }
  // 0.0015 has digits "15" and exponent -3, so two zeros go between the point and the digits.
  if (exponent < 0) {
    return out + "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
  }
  // 1234.5 has digits "12345" and exponent 3, so the point falls after four digits. 1200 has
  // digits "12" only and gets two zeros back.
  size_t int_len = static_cast<size_t>(exponent) + 1;
  if (digits.size() <= int_len) return out + digits + std::string(int_len - digits.size(), '0');
  return out + digits.substr(0, int_len) + "." + digits.substr(int_len);
}

// The language's marks; set from the frame loop only, when the language loads.
std::string g_group_mark = ",";
// A string, not a char, so that a mark may take several bytes in UTF-8.
std::string g_decimal_mark = ".";

// Expects bare digits. A sign would count as a digit and turn "-123" into "-,123", so callers
// strip it first.
std::string GroupThousands(std::string_view int_digits) {
  std::string out;
  for (size_t i = 0; i < int_digits.size(); ++i) {
    if (i != 0 && (int_digits.size() - i) % 3 == 0) out += g_group_mark;
    out.push_back(int_digits[i]);
  }
  return out;
}

// Argument texts that read as numbers can take a number format ("{0:N0}").
std::optional<int64_t> ParseInteger(std::string_view text) {
  int64_t v = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // The whole text must be consumed, so "12 coins" or "12.5" is no integer. A value beyond int64
  // fails too; an N format then falls back to ParseNumber, while D leaves the text unchanged.
  if (ec != std::errc() || ptr != text.data() + text.size() || text.empty()) return std::nullopt;
  return v;
}

// Reads "." as the decimal point whatever the language's mark is, which matches what ToText
// writes, including forms like "1.5E+20".
std::optional<double> ParseNumber(std::string_view text) {
  double v = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || ptr != text.data() + text.size() || text.empty()) return std::nullopt;
  // from_chars also accepts "inf" and "nan"; refusing them here leaves such an argument as the
  // text it was.
  if (!std::isfinite(v)) return std::nullopt;
  return v;
}

// Applies "N<d>" or "D<d>" to an argument. Anything else, or an argument that
// is no number, leaves the text as it is (a string ignores format specs).
std::string ApplySpec(const std::string& arg, std::string_view spec) {
  if (spec.empty()) return arg;
  char kind = spec[0];
  std::string_view count_text = spec.substr(1);
  // -1 means that no count was given: N then shows 2 decimals and D adds no padding.
  int count = -1;
  if (!count_text.empty()) {
    auto [ptr, ec] = std::from_chars(count_text.data(), count_text.data() + count_text.size(), count);
    if (ec != std::errc() || ptr != count_text.data() + count_text.size() || count < 0 || count > 99) return arg;
  }
  if (kind == 'N' || kind == 'n') {
    if (count > 15) return arg;
    int decimals = count < 0 ? 2 : count;
    if (auto whole = ParseInteger(arg)) {
      // Exact for integers beyond 2^53.
      std::string digits = std::to_string(*whole);
      bool negative = digits[0] == '-';
      if (negative) digits.erase(0, 1);
      std::string out = (negative ? "-" : "") + GroupThousands(digits);
      if (decimals > 0) out += g_decimal_mark + std::string(static_cast<size_t>(decimals), '0');
      return out;
    }
    if (auto number = ParseNumber(arg)) return FormatN(*number, decimals);
    return arg;
  }
  if (kind == 'D' || kind == 'd') {
    if (auto whole = ParseInteger(arg)) return FormatD(*whole, count < 0 ? 0 : count);
    return arg;
  }
  return arg;
}

}  // namespace

std::string ToText(const std::string& v) { return v; }
std::string ToText(std::string_view v) { return std::string(v); }
// Without this overload a string literal would convert to bool and print "True". Null gives empty
// text.
std::string ToText(const char* v) { return v == nullptr ? std::string() : std::string(v); }
std::string ToText(bool v) { return v ? "True" : "False"; }
std::string ToText(int64_t v) { return std::to_string(v); }
std::string ToText(int32_t v) { return std::to_string(v); }
std::string ToText(uint64_t v) { return std::to_string(v); }
std::string ToText(uint32_t v) { return std::to_string(v); }
std::string ToText(double v) { return ShortestText(v, 15); }
// Kept apart from double so that 0.1f gives "0.1"; widened first, it would show the extra digits
// of its binary value.
std::string ToText(float v) { return ShortestText(v, 7); }

// Fills "{0:N0} / {1,4}" with "1500" and "7" as "1,500 /    7". Any malformed placeholder or index
// out of range returns the whole pattern untouched, dropping what was built so far. Braces inside
// an argument are harmless, since inserted text is not scanned again.
std::string FormatArgs(std::string_view composite, const std::vector<std::string>& args) {
  std::string out;
  out.reserve(composite.size() + 16);
  const size_t n = composite.size();
  size_t i = 0;
  while (i < n) {
    char c = composite[i];
    if (c == '}') {
      if (i + 1 < n && composite[i + 1] == '}') {
        out.push_back('}');
        i += 2;
        continue;
      }
      return std::string(composite);  // a lone "}"
    }
    if (c != '{') {
      out.push_back(c);
      ++i;
      continue;
    }
    if (i + 1 < n && composite[i + 1] == '{') {
      out.push_back('{');
      i += 2;
      continue;
    }
    // "{" index ["," [-]width] [":" spec] "}"
    size_t close = composite.find('}', i + 1);
    if (close == std::string_view::npos) return std::string(composite);
    std::string_view inner = composite.substr(i + 1, close - i - 1);
    if (inner.find('{') != std::string_view::npos) return std::string(composite);
    std::string_view spec;
    // The spec is cut off before the comma is looked for, so a comma after the colon belongs to
    // the spec and not to a width.
    size_t colon = inner.find(':');
    if (colon != std::string_view::npos) {
      spec = inner.substr(colon + 1);
      inner = inner.substr(0, colon);
    }
    int width = 0;
    size_t comma = inner.find(',');
    if (comma != std::string_view::npos) {
      std::string_view width_text = inner.substr(comma + 1);
      inner = inner.substr(0, comma);
      auto [wptr, wec] = std::from_chars(width_text.data(), width_text.data() + width_text.size(), width);
      if (width_text.empty() || wec != std::errc() || wptr != width_text.data() + width_text.size() ||
          std::abs(width) > 1000) {
        return std::string(composite);
      }
    }
    size_t index = 0;
    auto [ptr, ec] = std::from_chars(inner.data(), inner.data() + inner.size(), index);
    if (inner.empty() || ec != std::errc() || ptr != inner.data() + inner.size() || index >= args.size()) {
      return std::string(composite);
    }
    std::string value = ApplySpec(args[index], spec);
    // Width counts bytes, so text with multi-byte characters gets less padding than its visible
    // length suggests.
    size_t pad = static_cast<size_t>(std::abs(width));
    if (value.size() < pad) {
      // Positive width aligns right, negative aligns left.
      if (width > 0) value.insert(0, pad - value.size(), ' ');
      else value.append(pad - value.size(), ' ');
    }
    out += value;
    i = close + 1;
  }
  return out;
}

// Rounds the shortest decimal text of the value, not its binary expansion, so
// 1.005 with 2 decimals gives "1.01" as a player reading the number expects.
std::string FormatN(double value, int decimals) {
  decimals = std::clamp(decimals, 0, 15);
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
  // Fixed notation of a double can need 309 integer digits, or over 320 decimals for the tiniest
  // values; 400 holds both.
  char buf[400];
  auto [end, ec] = std::to_chars(buf, buf + sizeof(buf), std::fabs(value), std::chars_format::fixed);
  if (ec != std::errc()) return "NaN";
  std::string_view text(buf, static_cast<size_t>(end - buf));
  size_t dot = text.find('.');
  std::string int_part(text.substr(0, dot));
  std::string frac_part = dot == std::string_view::npos ? std::string() : std::string(text.substr(dot + 1));
  // Must be decided before the resize below cuts off the digit it looks at. With the sign set
  // aside, halves round away from zero: -0.25 to one decimal gives "-0.3".
  bool round_up = frac_part.size() > static_cast<size_t>(decimals) && frac_part[static_cast<size_t>(decimals)] >= '5';
  frac_part.resize(static_cast<size_t>(decimals), '0');
  if (round_up) {
    // Carry through the kept fraction digits, then the integer digits.
    std::string all = int_part + frac_part;
    // 9.995 with 2 decimals keeps "9" and "99"; the carry turns "999" into "000" and puts a 1 in
    // front. Splitting "1000" from the right then gives "10" and "00", however much the integer
    // part grew.
    int k = static_cast<int>(all.size()) - 1;
    while (k >= 0 && all[static_cast<size_t>(k)] == '9') all[static_cast<size_t>(k--)] = '0';
    if (k < 0) all.insert(0, "1");
    else all[static_cast<size_t>(k)]++;
    int_part = all.substr(0, all.size() - static_cast<size_t>(decimals));
    frac_part = all.substr(all.size() - static_cast<size_t>(decimals));
  }
  bool is_zero = std::all_of(int_part.begin(), int_part.end(), [](char d) { return d == '0'; }) &&
                 std::all_of(frac_part.begin(), frac_part.end(), [](char d) { return d == '0'; });
  // A value that rounds to zero shows no sign ("-0" reads as a bug on a table).
  std::string out = (value < 0 && !is_zero) ? "-" : "";
  out += GroupThousands(int_part);
  if (decimals > 0) out += g_decimal_mark + frac_part;
  return out;
}

// An empty mark falls back to the default, so grouping cannot be switched off by passing an empty
// group mark.
void SetNumberMarks(std::string group, std::string decimal) {
  g_group_mark = group.empty() ? "," : std::move(group);
  g_decimal_mark = decimal.empty() ? "." : std::move(decimal);
}

// Swaps every "." and adds no grouping, so it suits a single plain number such as ToText's output.
std::string LocalDecimal(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '.') out += g_decimal_mark;
    else out.push_back(c);
  }
  return out;
}

std::string FormatD(int64_t value, int digits) {
  // Negating in unsigned arithmetic keeps the smallest int64 valid, whose magnitude does not fit
  // in int64.
  uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  std::string text = std::to_string(magnitude);
  size_t want = static_cast<size_t>(std::clamp(digits, 0, 99));
  // Zeros are added before the sign, which is not counted: -7 with 3 digits gives "-007".
  if (text.size() < want) text.insert(0, want - text.size(), '0');
  return value < 0 ? "-" + text : text;
}

}  // namespace eng
