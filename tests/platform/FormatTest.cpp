/*
 * Compares the results of the platform's text formatting functions with fixed expected strings.
 * FormatArgs fills a composite string from arguments that are already text, while Format takes
 * typed values and has to convert them first. The larger sets of cases sit in tables run by one
 * loop, and the failure message carries the row's input. The round trip test has no expected
 * strings: it reads the text back with the standard library and compares the values.
 */
#include "platform/Format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

struct CompositeCase {
  const char* composite;
  const char* expected;
};

TEST(FormatTest, CompositeFormattingTable) {
  // The arguments are text, so a numeric spec has to read the number back out of them: "1234567"
  // under N0 becomes "1,234,567", while "abc" is passed through.
  const std::vector<std::string> args = {"a", "b", "1234567", "1234.5", "7", "-3", "abc"};
  const CompositeCase cases[] = {
      {"{0} of {1}", "a of b"},
      {"{1}{0}{1}", "bab"},
      {"", ""},
      {"no placeholders", "no placeholders"},
      {"{{0}}", "{0}"},
      {"{{{0}}}", "{a}"},
      {"x}}y{{z", "x}y{z"},
      {"{2:N0}", "1,234,567"},
      {"{2:n1}", "1,234,567.0"},
      {"{3:N2}", "1,234.50"},
      {"{3:N0}", "1,235"},
      {"{4:D2}", "07"},
      {"{5:D3}", "-003"},
      {"{3:D2}", "1234.5"},   // D needs an integer: text as it is
      {"{6:N0}", "abc"},      // no number: spec ignored
      {"{0:X9}", "a"},        // unknown spec ignored
      {"[{0,3}]", "[  a]"},
      {"[{0,-3}]", "[a  ]"},
      // Malformed or missing: the composite comes back untouched.
      {"{7}", "{7}"},
      {"{0} and {9}", "{0} and {9}"},
      {"{", "{"},
      {"}", "}"},
      {"a {0", "a {0"},
      {"{}", "{}"},
      {"{x}", "{x}"},
      {"{-1}", "{-1}"},
      {"{ 0}", "{ 0}"},
      {"{0{1}}", "{0{1}}"},
      {"{0,}", "{0,}"},
      {"{0} }", "{0} }"},
      {"{99999999999999999999}", "{99999999999999999999}"},
  };
  for (const CompositeCase& c : cases) {
    EXPECT_EQ(eng::FormatArgs(c.composite, args), c.expected) << "composite: " << c.composite;
  }
}

TEST(FormatTest, TemplateConvertsEachArgument) {
  EXPECT_EQ(eng::Format("{0}/{1}/{2}/{3}", 5, true, "x", std::string("y")), "5/True/x/y");
  // -9000000000 does not fit in 32 bits, so narrowing the argument on its way to text would show
  // here.
  EXPECT_EQ(eng::Format("{0} {1}", int64_t{-9'000'000'000}, uint32_t{7}), "-9000000000 7");
  EXPECT_EQ(eng::Format("{0:N0} chips", int64_t{2500000}), "2,500,000 chips");
  // With no arguments index 0 is already out of range, so the composite comes back as it is.
  // Doubled braces still collapse, as the next line shows.
  EXPECT_EQ(eng::Format("{0}"), "{0}");
  EXPECT_EQ(eng::Format("{{plain}}"), "{plain}");
}

struct NumberCase {
  double value;
  int decimals;
  const char* expected;
};

TEST(FormatTest, FormatNRoundsHalfAwayFromZeroAndGroups) {
  // Besides the ties, two rows guard the steps after rounding: 999.9995 carries into a new digit
  // group and gives "1,000.000", and -0.4 rounds to "0" without a minus sign.
  const NumberCase cases[] = {
      {1234.5, 1, "1,234.5"},
      {1234.5, 0, "1,235"},
      {-1234.5, 0, "-1,235"},
      {0.5, 0, "1"},
      {2.5, 0, "3"},  // not to even
      {-2.5, 0, "-3"},
      {1.005, 2, "1.01"},  // the decimal text is rounded, not the binary value
      {999.9995, 3, "1,000.000"},
      {999999.5, 0, "1,000,000"},
      {-0.4, 0, "0"},
      {0, 3, "0.000"},
      {12, 2, "12.00"},
      {123, 0, "123"},
      {1000, 0, "1,000"},
      {100000, 0, "100,000"},
      {1234567.891, 2, "1,234,567.89"},
      {0.125, 2, "0.13"},
      {1e15, 0, "1,000,000,000,000,000"},
  };
  for (const NumberCase& c : cases) {
    EXPECT_EQ(eng::FormatN(c.value, c.decimals), c.expected) << c.value << " N" << c.decimals;
  }
}

TEST(FormatTest, FormatDPadsAndKeepsSign) {
  // The width is a minimum and counts digits, not the sign: 123 at width 2 stays whole, and -5 at
  // width 3 becomes "-005", four characters.
  EXPECT_EQ(eng::FormatD(5, 2), "05");
  EXPECT_EQ(eng::FormatD(123, 2), "123");
  EXPECT_EQ(eng::FormatD(-5, 3), "-005");
  EXPECT_EQ(eng::FormatD(0, 0), "0");
  // The lowest int64_t has no positive counterpart in the same type, so getting the digits by
  // plain negation would overflow.
  EXPECT_EQ(eng::FormatD(std::numeric_limits<int64_t>::min(), 2), "-9223372036854775808");
}

TEST(FormatTest, ToTextOfNumbersAndBool) {
  EXPECT_EQ(eng::ToText(true), "True");
  EXPECT_EQ(eng::ToText(false), "False");
  EXPECT_EQ(eng::ToText(std::numeric_limits<int64_t>::min()), "-9223372036854775808");
  EXPECT_EQ(eng::ToText(std::numeric_limits<uint64_t>::max()), "18446744073709551615");

  EXPECT_EQ(eng::ToText(0.1), "0.1");
  EXPECT_EQ(eng::ToText(-2.5), "-2.5");
  EXPECT_EQ(eng::ToText(100.0), "100");
  EXPECT_EQ(eng::ToText(0.0001), "0.0001");
  EXPECT_EQ(eng::ToText(0.00001), "1E-05");
  EXPECT_EQ(eng::ToText(1e14), "100000000000000");
  EXPECT_EQ(eng::ToText(1e15), "1E+15");
  EXPECT_EQ(eng::ToText(1.5e300), "1.5E+300");
  // Doubles of this size lie 0.25 apart, so the literal is held as 1234567890123456.75, and one
  // decimal place gives .8.
  EXPECT_EQ(eng::ToText(1234567890123456.7), "1234567890123456.8");

  // Float: the shortest text for the float, not for its double widening.
  EXPECT_EQ(eng::ToText(0.1f), "0.1");
  EXPECT_EQ(eng::ToText(1.1f), "1.1");
  EXPECT_EQ(eng::ToText(16777216.0f), "16777216");
  // 1e7f takes the exponent form although the larger 16777216 above is written out, so size alone
  // does not decide the form.
  EXPECT_EQ(eng::ToText(1e7f), "1E+07");
  EXPECT_EQ(eng::ToText(std::numeric_limits<float>::max()), "3.4028235E+38");
}

TEST(FormatTest, ToTextRoundTrips) {
  const double doubles[] = {0.1 + 0.2, 1.0 / 3.0, 123456.789, 2.2250738585072014e-308, 1.7976931348623157e308, -7.25e-7};
  for (double v : doubles) {
    const std::string text = eng::ToText(v);
    // The comparison is exact on purpose: the text must carry enough digits to give back the very
    // same value.
    EXPECT_EQ(std::stod(text), v) << text;
  }
  const float floats[] = {1.0f / 3.0f, 0.3f, 123.456f, 1e-30f};
  for (float v : floats) {
    const std::string text = eng::ToText(v);
    EXPECT_EQ(std::stof(text), v) << text;
  }
}

}  // namespace
