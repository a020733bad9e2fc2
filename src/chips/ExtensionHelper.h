#pragma once
// Chip breakdown and amount texts (the parsers are data/TextParse).
// Stateless; amounts are 64-bit chip counts.
#include <cstdint>
#include <string>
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
};
