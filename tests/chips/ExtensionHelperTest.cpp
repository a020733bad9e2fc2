/*
 * Checks the chip arithmetic and text helpers against small tables of worked values. An amount
 * goes through a greedy breakdown into chip ids or a search for the largest chip that fits, and
 * amounts become short text in three styles with different rules for units and decimals. The list
 * parser and the colour and chip tables of GameConfig are checked as well. The tests share no
 * state, so a new case is one more table row or expectation.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "chips/ExtensionHelper.h"
#include "chips/GameConfig.h"
#include "data/TextParse.h"

namespace {

// Ids are zero-based positions in the list passed in, so in 1, 5, 10, 25, 100 the id 4 is chip
// 100. What the smallest chip cannot cover is lost: 13 from chips 5 and 10 would leave 3 after the
// ten, and the result is the ten alone.
TEST(ChipBreakdown, LargestChipsFirstAndTheRestDropped) {
  const std::vector<int64_t> list = {1, 5, 10, 25, 100};
  struct Row {
    std::vector<int64_t> chips;
    int64_t amount;
    std::vector<int32_t> ids;
  } rows[] = {
      {list, 135, {4, 3, 2}},  // 100 + 25 + 10
      {list, 60, {3, 3, 2}},   // 25 + 25 + 10
      {list, 0, {}},
      {{5, 10}, 3, {}},
      {{5, 10}, 13, {1}},
      {{5, 10}, 40, {1, 1, 1, 1}},
      {{0, 10}, 25, {1, 1}},  // a zero chip is never used
  };
  for (const Row& row : rows) {
    EXPECT_EQ(ExtensionHelper::ChipValueGetIds(row.chips, row.amount), row.ids) << row.amount;
  }
  // Without a room list: 1, 5, 10, 25, 50, 100, 250, 500, 1000, ...
  EXPECT_EQ(ExtensionHelper::ChipValueGetIds(1260), (std::vector<int32_t>{8, 6, 2}));
}

// Unlike the breakdown, this result is one-based, because 0 must mean that no chip fits. For 99
// the answer is 2, the chip of 50; a chip equal to the amount counts as fitting.
TEST(ChipBreakdown, LargestChipUnderAnAmount) {
  const std::vector<int64_t> list = {10, 50, 100};
  EXPECT_EQ(ExtensionHelper::ChipValueMaxUnderGetId(list, 9), 0);
  EXPECT_EQ(ExtensionHelper::ChipValueMaxUnderGetId(list, 10), 1);
  EXPECT_EQ(ExtensionHelper::ChipValueMaxUnderGetId(list, 99), 2);
  EXPECT_EQ(ExtensionHelper::ChipValueMaxUnderGetId(list, 100), 3);
  EXPECT_EQ(ExtensionHelper::ChipValueMaxUnderGetId(list, 1'000'000), 3);
  EXPECT_EQ(ExtensionHelper::ChipValueMaxUnderGetId(200000), 15);
  EXPECT_EQ(ExtensionHelper::ChipValueMaxUnderGetId(0), 0);
}

// Commas are used below 100000, then K with one decimal, M with two and B with three. The unit is
// picked before rounding, which is why 999999 reads 1,000.0K and not 1M. Whole K and M amounts
// drop their decimals, whole B amounts keep them.
TEST(AmountText, Balance) {
  struct Row {
    int64_t value;
    const char* text;
  } rows[] = {
      {0, "0"},          {999, "999"},           {12345, "12,345"},       {99999, "99,999"},
      {100000, "100K"},  {250000, "250K"},       {123456, "123.5K"},      {999999, "1,000.0K"},
      {1000000, "1M"},   {1500000, "1.50M"},     {2000000, "2M"},         {123456789, "123.46M"},
      {1000000000, "1.000B"}, {2500000000, "2.500B"},
  };
  for (const Row& row : rows) EXPECT_EQ(ExtensionHelper::NormalChipString(row.value), row.text) << row.value;
}

// Here K starts at 1000 already, not at 100000 as for a balance.
TEST(AmountText, Stack) {
  struct Row {
    int64_t value;
    const char* text;
  } rows[] = {
      {0, "0"},       {750, "750"},     {999, "999"},       {1000, "1K"},         {1500, "1.5K"},
      {25000, "25K"}, {2000000, "2M"},  {1250000, "1.25M"}, {3000000000, "3.000B"},
  };
  for (const Row& row : rows) EXPECT_EQ(ExtensionHelper::NormalPlayerBetString(row.value), row.text) << row.value;
}

TEST(AmountText, LobbyLimit) {
  struct Row {
    int32_t value;
    const char* text;
  } rows[] = {
      {10, "10"},     {500, "500"},     {999, "999"},    {1000, "1K"},         {2500, "2.5K"},
      {100000, "100K"}, {250000, "250K"}, {1500000, "1.5M"}, {2000000, "2M"}, {2000000000, "2B"},
  };
  for (const Row& row : rows) EXPECT_EQ(ExtensionHelper::ToBetString(row.value), row.text) << row.value;
}

// An empty text is an empty list, but an empty piece between or beside separators throws. Spaces
// around a number and a single sign are accepted.
TEST(ListText, PiecesAreNumbersOrTheTextCannotBeRead) {
  EXPECT_EQ(TextParse::ToListLong("1|5|25", '|'), (std::vector<int64_t>{1, 5, 25}));
  EXPECT_EQ(TextParse::ToListLong(" 10 | -50|+100", '|'), (std::vector<int64_t>{10, -50, 100}));
  EXPECT_EQ(TextParse::ToListLong("9000000000", '|'), (std::vector<int64_t>{9'000'000'000}));
  EXPECT_EQ(TextParse::ToListInt("100|500", '|'), (std::vector<int32_t>{100, 500}));
  EXPECT_TRUE(TextParse::ToListLong("", '|').empty());
  EXPECT_TRUE(TextParse::ToListInt("", '|').empty());
  for (const char* bad : {"10||100", "10|", "|10", "1.5", "ten", "10|0x10", "+-5"}) {
    EXPECT_THROW(TextParse::ToListLong(bad, '|'), std::invalid_argument) << bad;
  }
  // The same text is fine as a 64-bit list; in the 32-bit one it must throw, not wrap round.
  EXPECT_THROW(TextParse::ToListInt("9000000000", '|'), std::invalid_argument);
}

TEST(GameConfig, RoomColoursAreOpaqueAndTheBetBackgroundMatchesTheTable) {
  EXPECT_EQ(GameConfig::BackgroundColor[0], eng::Color(0x24 / 255.0f, 0xEA / 255.0f, 0x36 / 255.0f, 1));
  EXPECT_EQ(GameConfig::BackgroundColor3[5], eng::Color(1, 1, 1, 1));
  EXPECT_EQ(GameConfig::BackgroundColor4[3], eng::Color(0xFF / 255.0f, 0x94 / 255.0f, 0x9B / 255.0f, 1));
  EXPECT_EQ(GameConfig::BetBgColor4, GameConfig::BackgroundColor);
  EXPECT_EQ(GameConfig::ChipValueList.size(), 15u);
  // Ids are positions in a chip list, so a chip inserted in the middle would shift every id after
  // it.
  EXPECT_TRUE(std::is_sorted(GameConfig::ChipValueList.begin(), GameConfig::ChipValueList.end()));
}

}  // namespace
