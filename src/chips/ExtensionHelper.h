#pragma once
// Chip breakdown, amount texts and the list parsers of the configuration.
// Stateless; amounts are 64-bit chip counts.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class ExtensionHelper {
 public:
  // Indices into `bet_info` of the chips that make `chip_value`, largest first,
  // one entry per chip. What the list cannot make is dropped.
  static std::vector<int32_t> ChipValueGetIds(const std::vector<int64_t>& bet_info, int64_t chip_value);
  static std::vector<int32_t> ChipValueGetIds(int64_t chip_value);  // over GameConfig::ChipValueList
  // One more than the index of the largest denomination not above `under_chip`; 0 when none.
  static int32_t ChipValueMaxUnderGetId(const std::vector<int64_t>& bet_info, int64_t under_chip);
  static int32_t ChipValueMaxUnderGetId(int64_t under_chip);

  static std::string NormalChipString(int64_t value);       // balance: 99,999 / 250K / 1.50M / 1.000B
  static std::string NormalPlayerBetString(int64_t value);  // stack: 750 / 1.5K / 2M
  static std::string ToBetString(int32_t num);              // lobby limit: 500 / 2.5K / 1.5M

  // Splits at every `split` (empty pieces kept) and parses each piece; an empty
  // text gives an empty list. Throws std::invalid_argument on a piece that is not
  // a number of the type ("10||100").
  static std::vector<int32_t> ToListInt(std::string_view src, char split);
  static std::vector<int64_t> ToListLong(std::string_view src, char split);

  // Whole-text decimal integers: surrounding white space and one leading sign
  // allowed. Throw std::invalid_argument otherwise (also on overflow).
  static int32_t ParseInt32(std::string_view text);
  static int64_t ParseInt64(std::string_view text);
  // "True"/"False" in any letter case, surrounding white space allowed; throws otherwise.
  static bool ParseBool(std::string_view text);
  // Decimal float with "." as the decimal mark; throws std::invalid_argument otherwise.
  static float ParseFloat(std::string_view text);

  static std::vector<std::string_view> Split(std::string_view src, char split);
};
