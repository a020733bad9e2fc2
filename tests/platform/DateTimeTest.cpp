/*
 * Checks eng::DateTime as a count of 100-nanosecond ticks from 0001-01-01: its ISO text in both
 * directions, its calendar parts, its arithmetic at the ends of the range and its local time
 * conversions. Two pieces of process-wide state shape the results, the TZ variable and the clock
 * override, so the fixture sets a zone before each test and undoes both afterwards. Tests that
 * need other zone rules switch within the test body. Expected values come from fixed anchors,
 * hand-worked offsets and, for the calendar, a separate day counter.
 */
#include "platform/DateTime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace {

using eng::DateTime;
using eng::DateTimeKind;

// Runs a test in a fixed time zone (POSIX TZ rules, no zone database needed)
// and puts the machine's zone back afterwards.
class DateTimeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* tz = std::getenv("TZ");
    // The text is copied because the pointer from getenv may stop being valid once setenv changes
    // the variable.
    if (tz != nullptr) saved_tz_ = tz;
    UseZone("XST-1");  // UTC+01:00 all year
  }
  // Runs even when an ASSERT ends a test early, so neither the zone nor a fixed clock leaks into
  // the next test.
  void TearDown() override {
    if (saved_tz_) setenv("TZ", saved_tz_->c_str(), 1);
    else unsetenv("TZ");
    tzset();
    DateTime::SetClockForTests(std::nullopt);
  }
  static void UseZone(const char* tz) {
    // setenv only changes the variable; tzset makes the C library reread it, so the two calls
    // belong together.
    setenv("TZ", tz, 1);
    tzset();
  }

 private:
  // Empty when TZ was not set at all, which TearDown restores with unsetenv; a TZ set to empty
  // text is a different state.
  std::optional<std::string> saved_tz_;
};

// Adds a part of a second, which FromParts has no argument for here: 5'000'000 ticks are 0.5 s and
// 1 tick is the seventh decimal. Only the ticks of the FromParts result are used; the kind is
// given afresh.
DateTime At(int y, int mo, int d, int h, int mi, int s, int64_t fraction_ticks, DateTimeKind kind) {
  return DateTime(DateTime::FromParts(y, mo, d, h, mi, s).Ticks() + fraction_ticks, kind);
}

TEST_F(DateTimeTest, IsoTextRoundTripsForEveryKind) {
  struct Case {
    DateTime value;
    const char* text;
  };
  const Case cases[] = {
      {At(2000, 1, 1, 0, 0, 0, 0, DateTimeKind::Unspecified), "2000-01-01T00:00:00"},
      {At(2026, 12, 23, 10, 11, 12, 5'000'000, DateTimeKind::Utc), "2026-12-23T10:11:12.5Z"},
      {At(2026, 12, 23, 10, 11, 12, 1'234'567, DateTimeKind::Local), "2026-12-23T10:11:12.1234567+01:00"},
      // Fraction digits: trailing zeros dropped, leading zeros kept.
      {At(2026, 1, 2, 3, 4, 5, 10, DateTimeKind::Utc), "2026-01-02T03:04:05.000001Z"},
      {At(2026, 1, 2, 3, 4, 5, 1, DateTimeKind::Unspecified), "2026-01-02T03:04:05.0000001"},
      {At(2026, 1, 2, 3, 4, 5, 1'200'000, DateTimeKind::Unspecified), "2026-01-02T03:04:05.12"},
      {DateTime(0, DateTimeKind::Unspecified), "0001-01-01T00:00:00"},
      {DateTime(DateTime::MaxTicks, DateTimeKind::Utc), "9999-12-31T23:59:59.9999999Z"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.value.ToIsoRoundTrip(), c.text);
    const std::optional<DateTime> parsed = DateTime::ParseIsoRoundTrip(c.text);
    // Must be an ASSERT, since the next line dereferences the optional.
    ASSERT_TRUE(parsed.has_value()) << c.text;
    EXPECT_EQ(*parsed, c.value) << c.text;
  }
}

TEST_F(DateTimeTest, LocalTextUsesTheOffsetOfThatInstant) {
  // Summer time runs from the last Sunday of March to the last Sunday of October, so January gets
  // +01:00 and July +02:00 under the same zone setting.
  UseZone("CET-1CEST,M3.5.0,M10.5.0/3");
  EXPECT_EQ(At(2026, 1, 15, 12, 0, 0, 0, DateTimeKind::Local).ToIsoRoundTrip(), "2026-01-15T12:00:00+01:00");
  EXPECT_EQ(At(2026, 7, 15, 12, 0, 0, 0, DateTimeKind::Local).ToIsoRoundTrip(), "2026-07-15T12:00:00+02:00");
  UseZone("XST+5:30");  // POSIX signs are inverted: UTC-05:30
  EXPECT_EQ(At(2026, 7, 15, 12, 0, 0, 0, DateTimeKind::Local).ToIsoRoundTrip(), "2026-07-15T12:00:00-05:30");
  // The offset is local minus UTC, hence negative west of Greenwich: 5 h 30 min is 19'800 s, or
  // -198'000'000'000 ticks.
  EXPECT_EQ(eng::LocalUtcOffsetTicks(At(2026, 7, 15, 12, 0, 0, 0, DateTimeKind::Utc).Ticks()), -(5 * DateTime::TicksPerHour + 30 * DateTime::TicksPerMinute));
}

TEST_F(DateTimeTest, ParsedOffsetBecomesMachineLocalTime) {
  // Machine zone is UTC+01:00: 10:00 at UTC+03:00 is 07:00 UTC, 08:00 here.
  const std::optional<DateTime> parsed = DateTime::ParseIsoRoundTrip("2026-12-23T10:00:00+03:00");
  ASSERT_TRUE(parsed.has_value());
  EXPECT_EQ(parsed->Kind(), DateTimeKind::Local);
  EXPECT_EQ(parsed->Hour(), 8);
  EXPECT_EQ(parsed->ToUniversalTime(), At(2026, 12, 23, 7, 0, 0, 0, DateTimeKind::Utc));

  const std::optional<DateTime> west = DateTime::ParseIsoRoundTrip("2026-12-31T23:30:00-02:00");
  ASSERT_TRUE(west.has_value());
  // 23:30 at UTC-02:00 is 01:30 UTC the next day, and 02:30 in the machine zone, so the conversion
  // has to carry through day, month and year.
  EXPECT_EQ(*west, At(2027, 1, 1, 2, 30, 0, 0, DateTimeKind::Local));
}

TEST_F(DateTimeTest, ParseRejectsInvalidText) {
  const char* bad[] = {
      "",
      "2026-12-23",
      "2026-12-23 10:11:12",
      "2026-12-23T10:11",
      "26-12-23T10:11:12",
      "2026-1-23T10:11:12",
      "0000-01-01T00:00:00",
      "2026-13-01T00:00:00",
      "2026-00-01T00:00:00",
      "2026-12-32T00:00:00",
      "2023-02-29T00:00:00",  // not a leap year
      "1900-02-29T00:00:00",  // century, not a leap year
      "2026-04-31T00:00:00",
      "2026-12-23T24:00:00",
      "2026-12-23T10:60:00",
      "2026-12-23T10:11:60",
      "2026-12-23T10:11:12.",
      "2026-12-23T10:11:12.12345678",
      "2026-12-23T10:11:12,5",
      "2026-12-23T10:11:12Zx",
      "2026-12-23T10:11:12z",
      "2026-12-23T10:11:12+1:00",
      "2026-12-23T10:11:12+01",
      "2026-12-23T10:11:12+0100",
      "2026-12-23T10:11:12+15:00",
      "2026-12-23T10:11:12+01:60",
      "2026-12-23T10:11:12+01:00x",
      " 2026-12-23T10:11:12",
      "2026-12-23T10:11:12 ",
      "2026-12-23T1a:11:12",
      "0001-01-01T00:30:00+01:00",          // before the first instant
      "9999-12-31T23:59:59.9999999-01:00",  // after the last one
  };
  for (const char* text : bad) {
    EXPECT_FALSE(DateTime::ParseIsoRoundTrip(text).has_value()) << '"' << text << '"';
  }
  // The accepted neighbours of the rejected rows: leap days in 2024 and in 2000 (a century
  // divisible by 400), offsets of +14:00 and -12:00, and a full seven-digit fraction of zeros.
  const char* good[] = {"2024-02-29T00:00:00", "2000-02-29T23:59:59.9Z", "2026-12-23T10:11:12+14:00",
                        "2026-12-23T10:11:12-12:00", "2026-12-23T10:11:12.0000000"};
  for (const char* text : good) {
    EXPECT_TRUE(DateTime::ParseIsoRoundTrip(text).has_value()) << text;
  }
}

TEST_F(DateTimeTest, CalendarAnchors) {
  EXPECT_EQ(DateTime::FromParts(1, 1, 1).Ticks(), 0);
  EXPECT_EQ(DateTime::FromParts(1970, 1, 1).Ticks(), DateTime::UnixEpochTicks);
  EXPECT_EQ(DateTime::FromParts(2000, 1, 1).Ticks(), 630'822'816'000'000'000LL);
  // FromParts stops at whole seconds, so the last second starts 9'999'999 ticks before the last
  // tick.
  EXPECT_EQ(DateTime::FromParts(9999, 12, 31, 23, 59, 59).Ticks(), DateTime::MaxTicks - 9'999'999);
  const DateTime last(DateTime::MaxTicks, DateTimeKind::Utc);
  EXPECT_EQ(last.Year(), 9999);
  EXPECT_EQ(last.Month(), 12);
  EXPECT_EQ(last.Day(), 31);
  EXPECT_EQ(last.Hour(), 23);
  EXPECT_EQ(last.Minute(), 59);
  EXPECT_EQ(last.Second(), 59);
  EXPECT_EQ(last.Millisecond(), 999);
  EXPECT_EQ(DateTime::FromUnixSeconds(0), DateTime(DateTime::UnixEpochTicks, DateTimeKind::Utc));
  // 951'782'400 s are 11'016 days: 10'957 from 1970 to 2000, then 31 for January and 28 to reach
  // February 29.
  EXPECT_EQ(DateTime::FromUnixSeconds(951'782'400), DateTime::FromParts(2000, 2, 29, 0, 0, 0, DateTimeKind::Utc));
  // Out-of-range parts are clamped to a real date.
  EXPECT_EQ(DateTime::FromParts(2023, 2, 31), DateTime::FromParts(2023, 2, 28));
  EXPECT_EQ(DateTime::FromParts(2024, 2, 31), DateTime::FromParts(2024, 2, 29));
  // Zero is below the range of year, month and day alike, and each is raised to 1.
  EXPECT_EQ(DateTime::FromParts(0, 0, 0), DateTime::FromParts(1, 1, 1));
}

// Walks every day of the range with a plain day counter and compares.
TEST_F(DateTimeTest, EveryDayFromYear1To9999MatchesACounter) {
  auto is_leap = [](int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; };
  const int month_days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  int64_t day_index = 0;
  int mismatches = 0;
  for (int y = 1; y <= 9999; ++y) {
    for (int m = 1; m <= 12; ++m) {
      const int days = month_days[m - 1] + (m == 2 && is_leap(y) ? 1 : 0);
      for (int d = 1; d <= days; ++d, ++day_index) {
        // Midday is used to read the parts back, while FromParts must give the midnight that
        // starts the same day.
        const DateTime at(day_index * DateTime::TicksPerDay + DateTime::TicksPerDay / 2, DateTimeKind::Utc);
        if (at.Year() != y || at.Month() != m || at.Day() != d ||
            DateTime::FromParts(y, m, d).Ticks() != day_index * DateTime::TicksPerDay) {
          // Details are printed for the first four mismatches only; the total is checked after the
          // loop.
          if (++mismatches < 5) ADD_FAILURE() << y << "-" << m << "-" << d;
        }
      }
    }
  }
  EXPECT_EQ(mismatches, 0);
  // The counter ends at 3'652'059 days, whose tick count is the first one past the range.
  EXPECT_EQ(day_index * DateTime::TicksPerDay, DateTime::MaxTicks + 1);
}

TEST_F(DateTimeTest, ArithmeticStaysInRange) {
  const DateTime start = At(2026, 12, 23, 10, 0, 0, 0, DateTimeKind::Utc);
  EXPECT_EQ(start.TryAddTicks(DateTime::TicksPerDay), At(2026, 12, 24, 10, 0, 0, 0, DateTimeKind::Utc));
  EXPECT_FALSE(DateTime(0, DateTimeKind::Utc).TryAddTicks(-1).has_value());
  EXPECT_FALSE(DateTime(DateTime::MaxTicks, DateTimeKind::Utc).TryAddTicks(1).has_value());
  // Adding these extremes must give an empty result; the first sum would not even fit in an
  // int64_t.
  EXPECT_FALSE(start.TryAddTicks(INT64_MAX).has_value());
  EXPECT_FALSE(start.TryAddTicks(INT64_MIN).has_value());
  EXPECT_EQ(start.AddSeconds(1.5).Ticks(), start.Ticks() + 15'000'000);
  // Unlike TryAddTicks, AddSeconds clamps to the nearest end of the range.
  EXPECT_EQ(start.AddSeconds(-1e300).Ticks(), 0);
  EXPECT_EQ(start.AddSeconds(1e300).Ticks(), DateTime::MaxTicks);
  EXPECT_EQ(start.AddSeconds(3600).Kind(), DateTimeKind::Utc);
  EXPECT_DOUBLE_EQ(start.AddSeconds(90).SecondsSince(start), 90.0);
}

TEST_F(DateTimeTest, ConversionsAndTestClock) {
  const int64_t noon_utc = At(2026, 6, 1, 12, 0, 0, 0, DateTimeKind::Utc).Ticks();
  // Pins UtcNow to 12:00 UTC; Now follows it through the zone and reads 13:00.
  DateTime::SetClockForTests(noon_utc);
  EXPECT_EQ(DateTime::UtcNow(), DateTime(noon_utc, DateTimeKind::Utc));
  EXPECT_EQ(DateTime::Now(), At(2026, 6, 1, 13, 0, 0, 0, DateTimeKind::Local));
  EXPECT_EQ(DateTime::Now().ToUniversalTime(), DateTime::UtcNow());
  EXPECT_EQ(DateTime::UtcNow().ToLocalTime(), DateTime::Now());
  // A time without a kind is taken as local on the way to UTC and as UTC on the way to local.
  EXPECT_EQ(DateTime(noon_utc, DateTimeKind::Unspecified).ToUniversalTime().Hour(), 11);
  EXPECT_EQ(DateTime(noon_utc, DateTimeKind::Unspecified).ToLocalTime().Hour(), 13);

  DateTime::SetClockForTests(std::nullopt);
  const int64_t system_ticks = DateTime::UnixEpochTicks + static_cast<int64_t>(std::time(nullptr)) * DateTime::TicksPerSecond;
  // The five seconds allow for std::time counting whole seconds and for time passing between the
  // two readings.
  EXPECT_NEAR(static_cast<double>(DateTime::UtcNow().Ticks()), static_cast<double>(system_ticks),
              static_cast<double>(5 * DateTime::TicksPerSecond));
}

TEST_F(DateTimeTest, TextPatterns) {
  const DateTime value = At(2026, 3, 4, 5, 6, 7, 8'900'000, DateTimeKind::Utc);
  EXPECT_EQ(value.ToDefaultText(), "2026-03-04 05:06:07");
  EXPECT_EQ(value.ToText("dd/MM/yyyy HH:mm:ss.fff"), "04/03/2026 05:06:07.890");
  // Quotes are not an escape in these patterns: HH is replaced, while the quotes and the single h
  // come out as written.
  EXPECT_EQ(value.ToText("HH'h'"), "05'h'");
}

}  // namespace
