#pragma once
// The list and number parsers of the configuration and the records. Stateless.
#include <cstdint>
#include <string_view>
#include <vector>

class TextParse {
 public:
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
