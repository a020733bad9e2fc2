/*
 * Splits amounts into chips and writes them as short texts. The chip functions walk the
 * denominations from the end, so they need an ascending list; the overloads without one use
 * GameConfig::ChipValueList. The text functions choose a unit by the size of the amount.
 */
#include "chips/ExtensionHelper.h"

#include "chips/GameConfig.h"
#include "platform/Format.h"

namespace {

// Amount in units of `unit` with `decimals` places, or none when v is a whole
// multiple. The division runs in 32-bit float, as the texts have always done.
std::string Scaled(int64_t value, int64_t unit, int decimals, const char* suffix) {
  float quotient = static_cast<float>(value) / static_cast<float>(unit);
  // 250,000 in thousands has no remainder and gives 250K, while 1,500 keeps its decimal as 1.5K.
  int shown = value % unit == 0 ? 0 : decimals;
  return eng::FormatN(static_cast<double>(quotient), shown) + suffix;
}

}  // namespace

// Takes the largest chip as often as it fits, then the next one down. With {10, 50, 100}, 275
// gives indices 2, 2, 1, 0, 0 and the last 5 is dropped; zero or a negative amount gives an empty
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

// An equal denomination counts: with {10, 50, 100}, both 50 and 60 give 2, and 9 gives 0.
int32_t ExtensionHelper::ChipValueMaxUnderGetId(const std::vector<int64_t>& bet_info, int64_t under_chip) {
  for (int32_t i = static_cast<int32_t>(bet_info.size()) - 1; i >= 0; --i) {
    if (bet_info[static_cast<size_t>(i)] <= under_chip) return i + 1;
  }
  return 0;
}

int32_t ExtensionHelper::ChipValueMaxUnderGetId(int64_t under_chip) {
  return ChipValueMaxUnderGetId(GameConfig::ChipValueList, under_chip);
}

std::string ExtensionHelper::NormalChipString(int64_t value) {
  if (value < 100'000) return eng::FormatN(static_cast<double>(value), 0);
  if (value < 1'000'000) return Scaled(value, 1'000, 1, "K");
  if (value < 1'000'000'000) return Scaled(value, 1'000'000, 2, "M");
  // Billions skip Scaled, so whole amounts keep their three decimals too.
  return eng::FormatN(static_cast<double>(static_cast<float>(value) / 1e9f), 3) + "B";
}

// Shortens from 1,000 up, where NormalChipString writes amounts in full until 100,000.
std::string ExtensionHelper::NormalPlayerBetString(int64_t value) {
  if (value < 1'000) return eng::FormatN(static_cast<double>(value), 0);
  if (value < 1'000'000) return Scaled(value, 1'000, 1, "K");
  if (value < 1'000'000'000) return Scaled(value, 1'000'000, 2, "M");
  return eng::FormatN(static_cast<double>(static_cast<float>(value) / 1e9f), 3) + "B";
}

// Decimals are not fixed here: 2,500 is divided to 2.5 and written as 2.5K. Negative numbers take
// the first branch and are never shortened.
std::string ExtensionHelper::ToBetString(int32_t num) {
  if (num <= 999) return eng::ToText(num);
  if (num <= 999'999) return eng::LocalDecimal(eng::ToText(static_cast<float>(num) / 1e3f)) + "K";
  if (num <= 999'999'999) return eng::LocalDecimal(eng::ToText(static_cast<float>(num) / 1e6f)) + "M";
  return eng::LocalDecimal(eng::ToText(static_cast<float>(num) / 1e9f)) + "B";
}
