// The command line: values a range check alone would let through (NaN,
// infinities, hex, empty folders) and combinations that cannot work.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Options.h"

namespace {

// Feeds command lines to ParseOptions and checks both outcomes: a refused line gives an empty
// optional and a message naming an option, an accepted one gives filled fields. Parse puts a
// program name in front, where a real argv has it. The insert comes before the pointers are
// collected because it moves the strings, and those pointers hold only while the by-value args
// lives.
std::optional<Options> Parse(std::vector<std::string> args, std::string* error) {
  args.insert(args.begin(), "blackjack");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  return ParseOptions(static_cast<int>(argv.size()), argv.data(), error);
}

TEST(OptionsTest, RefusedValuesNameTheOption) {
  const std::vector<std::vector<std::string>> rows = {
      {"--screenshot-after", "nan"},   {"--screenshot-after", "inf"}, {"--screenshot-after", "-inf"},
      {"--screenshot-after", "0x4"},   {"--screenshot-after", " 2"},  {"--screenshot-after", "1e400"},
      {"--dt", "nan"},                 {"--dt", "0x1p-6"},            {"--dt", "infinity"},
      {"--frames", "0x4"},             {"--seed", "0x4"},             {"--chips", "+5"},
      {"--windowed", "0x4"},           {"--windowed", "640x0x4"},     {"--assets", ""},
      {"--data-dir", ""},              {"--screenshot", ""},
      {"--headless", "--screenshot", "/tmp/x.png"},
      {"--autoplay", "5", "--screenshot", "/tmp/x.png"},
  };
  for (const auto& row : rows) {
    std::string joined;
    // Brackets make blanks and empty values visible in a failure: the row with a leading space
    // reads [--screenshot-after][ 2].
    for (const auto& a : row) joined += "[" + a + "]";
    SCOPED_TRACE(joined);
    std::string error;
    EXPECT_FALSE(Parse(row, &error).has_value());
    // The two rows that open with a mode flag are refused for the combination, so their message
    // must name --screenshot; the others must name their own first word.
    EXPECT_NE(error.find(row[0] == "--headless" || row[0] == "--autoplay" ? "--screenshot" : row[0]), std::string::npos)
        << error;
  }
}

TEST(OptionsTest, PlainDecimalValuesAreRead) {
  std::string error;
  auto o = Parse({"--screenshot-after", "0.5", "--dt", "0.01", "--frames", "4", "--windowed", "640x480",
                  "--screenshot", "/tmp/x.png", "--assets", "a"},
                 &error);
  // A fatal check, because the lines below dereference the optional.
  ASSERT_TRUE(o.has_value()) << error;
  EXPECT_FLOAT_EQ(o->ScreenshotAfter, 0.5f);
  EXPECT_FLOAT_EQ(o->Dt, 0.01f);
  EXPECT_EQ(o->Frames, 4);
  EXPECT_EQ(o->WindowWidth, 640);
  EXPECT_EQ(o->WindowHeight, 480);
}

}  // namespace
