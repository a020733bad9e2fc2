/*
 * Breaks chip amounts into denominations, shortens amounts to K, M and B texts, and turns
 * configuration text into numbers and lists. The number parsers share one pattern: trim, drop a
 * leading plus, let from_chars read, and throw unless the whole text was consumed. The list
 * readers cut the text with Split and hand each piece to those parsers, so one bad piece fails the
 * whole list.
 */
#include "chips/ExtensionHelper.h"

#include <cctype>
#include <charconv>
#include <stdexcept>

#include "chips/GameConfig.h"
#include "platform/Format.h"

namespace {

// Returns a view into `text`. For nothing but white space `begin` meets `end`, the second loop
// does not run and the view is empty.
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
    // Without this "+-5" would lose its plus and pass as -5; emptying the text makes the check
    // below throw.
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) text = {};
  }
  T value{};
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it cannot use, so "12a" yields 12 without an error;
  // the pointer comparison is what refuses it.
  if (text.empty() || ec != std::errc() || ptr != text.data() + text.size()) {
    throw std::invalid_argument("'" + std::string(original) + "' is not a " + type_name);
  }
  return value;
}

// Amount in units of `unit` with `decimals` places, or none when v is a whole
// multiple. The division runs in 32-bit float, as the texts have always done.
std::string Scaled(int64_t value, int64_t unit, int decimals, const char* suffix) {
  float quotient = static_cast<float>(value) / static_cast<float>(unit);
  // Only an exact multiple drops its places: 2,000,000 in millions reads 2M, while 2,000,001 reads
  // 2.00M.
  int shown = value % unit == 0 ? 0 : decimals;
  return eng::FormatN(static_cast<double>(quotient), shown) + suffix;
}

}  // namespace

// Greedy from the back, so the list has to be ascending. With 1, 5, 10 and 25, an amount of 45
// takes 25, 10 and 10 and gives the indices 3, 2, 2. An amount of zero or less gives an empty
// list.
std::vector<int32_t> ExtensionHelper::ChipValueGetIds(const std::vector<int64_t>& bet_info, int64_t chip_value) {
  std::vector<int32_t> ids;
  int64_t rest = chip_value;
  for (int32_t i = static_cast<int32_t>(bet_info.size()) - 1; i >= 0; --i) {
    int64_t chip = bet_info[static_cast<size_t>(i)];
    if (chip <= 0) continue;  // a zero chip would never reduce the rest
    while (rest >= chip) {
      ids.push_back(i);
      rest -= chip;
    }
  }
  return ids;
}

std::vector<int32_t> ExtensionHelper::ChipValueGetIds(int64_t chip_value) {
  return ChipValueGetIds(GameConfig::ChipValueList, chip_value);
}

int32_t ExtensionHelper::ChipValueMaxUnderGetId(const std::vector<int64_t>& bet_info, int64_t under_chip) {
  for (int32_t i = static_cast<int32_t>(bet_info.size()) - 1; i >= 0; --i) {
    // With 1, 5 and 10 and a limit of 7, index 1 is the first hit from the top and 2 is returned,
    // which leaves 0 free to mean that none fits.
    if (bet_info[static_cast<size_t>(i)] <= under_chip) return i + 1;
  }
  return 0;
}

int32_t ExtensionHelper::ChipValueMaxUnderGetId(int64_t under_chip) {
  return ChipValueMaxUnderGetId(GameConfig::ChipValueList, under_chip);
}

std::string ExtensionHelper::NormalChipString(int64_t value) {
  // Negative amounts of whatever size also end here and are written in full.
  if (value < 100'000) return eng::FormatN(static_cast<double>(value), 0);
  if (value < 1'000'000) return Scaled(value, 1'000, 1, "K");
  if (value < 1'000'000'000) return Scaled(value, 1'000'000, 2, "M");
  // Billions keep three places even for whole multiples, so 2,000,000,000 reads 2.000B.
  return eng::FormatN(static_cast<double>(static_cast<float>(value) / 1e9f), 3) + "B";
}

// Differs from NormalChipString only in where shortening begins: 1500 reads 1.5K here and 1,500
// there.
std::string ExtensionHelper::NormalPlayerBetString(int64_t value) {
  if (value < 1'000) return eng::FormatN(static_cast<double>(value), 0);
  if (value < 1'000'000) return Scaled(value, 1'000, 1, "K");
  if (value < 1'000'000'000) return Scaled(value, 1'000'000, 2, "M");
  return eng::FormatN(static_cast<double>(static_cast<float>(value) / 1e9f), 3) + "B";
}

std::string ExtensionHelper::ToBetString(int32_t num) {
  if (num <= 999) return eng::ToText(num);
  if (num <= 999'999) return eng::LocalDecimal(eng::ToText(static_cast<float>(num) / 1e3f)) + "K";
  if (num <= 999'999'999) return eng::LocalDecimal(eng::ToText(static_cast<float>(num) / 1e6f)) + "M";
  // An int32_t ends near 2.147 billion, so this branch covers only amounts from one billion up to
  // that.
  return eng::LocalDecimal(eng::ToText(static_cast<float>(num) / 1e9f)) + "B";
}

// The pieces are views into `src` and stay valid only as long as its text does. "1,,2" gives "1",
// "" and "2", and a separator at the end gives a last empty piece. An empty text gives one empty
// piece, which is why the list readers return early for it.
std::vector<std::string_view> ExtensionHelper::Split(std::string_view src, char split) {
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

std::vector<int32_t> ExtensionHelper::ToListInt(std::string_view src, char split) {
  std::vector<int32_t> list;
  if (src.empty()) return list;
  for (std::string_view piece : Split(src, split)) list.push_back(ParseInt32(piece));
  return list;
}

std::vector<int64_t> ExtensionHelper::ToListLong(std::string_view src, char split) {
  std::vector<int64_t> list;
  if (src.empty()) return list;
  for (std::string_view piece : Split(src, split)) list.push_back(ParseInt64(piece));
  return list;
}

int32_t ExtensionHelper::ParseInt32(std::string_view text) { return ParseInteger<int32_t>(text, "32-bit integer"); }

int64_t ExtensionHelper::ParseInt64(std::string_view text) { return ParseInteger<int64_t>(text, "64-bit integer"); }

bool ExtensionHelper::ParseBool(std::string_view original) {
  std::string lower;
  // The cast to unsigned char is needed because tolower is undefined for negative values other
  // than EOF.
  for (char c : Trim(original)) lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  if (lower == "true") return true;
  if (lower == "false") return false;
  throw std::invalid_argument("'" + std::string(original) + "' is not True or False");
}

float ExtensionHelper::ParseFloat(std::string_view original) {
  std::string_view text = Trim(original);
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) text = {};
  }
  float value = 0;
  // The general format takes fixed and exponent forms, so "1.5e3" gives 1500. from_chars ignores
  // the locale, so a decimal comma stops the parse and the text is refused.
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
  if (text.empty() || ec != std::errc() || ptr != text.data() + text.size()) {
    throw std::invalid_argument("'" + std::string(original) + "' is not a number");
  }
  return value;
}
