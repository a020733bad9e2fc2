#pragma once
// A date-time with 100-ns ticks since 0001-01-01 00:00:00 and a kind, as the
// saved records hold it. The ISO 8601 round-trip text keeps the kind:
// "Z" for UTC, "+hh:mm" for local, nothing for unspecified.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

class DateTime {
 public:
  static constexpr int64_t TicksPerSecond = 10'000'000;
  static constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
  static constexpr int64_t TicksPerHour = 60 * TicksPerMinute;
  static constexpr int64_t TicksPerDay = 24 * TicksPerHour;
  static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999LL;  // 9999-12-31 23:59:59.9999999
  static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000LL;  // 1970-01-01

  constexpr DateTime() = default;
  constexpr DateTime(int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) {}
  // Calendar constructor; month 1-12, day 1-31. Out-of-range values are clamped
  // to a valid date (callers pass literals).
  static DateTime FromParts(int year, int month, int day, int hour = 0, int minute = 0,
                            int second = 0, DateTimeKind kind = DateTimeKind::Unspecified);
  static DateTime FromUnixSeconds(int64_t seconds);  // kind Utc

  static DateTime MinValue() { return DateTime(0, DateTimeKind::Unspecified); }
  static DateTime UtcNow();
  static DateTime Now();  // local

  // The clock behind Now/UtcNow can be replaced by tests (ticks of UTC).
  static void SetClockForTests(std::optional<int64_t> utc_ticks);

  int64_t Ticks() const { return ticks_; }
  DateTimeKind Kind() const { return kind_; }
  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const;
  int Minute() const;
  int Second() const;
  int Millisecond() const;

  DateTime ToUniversalTime() const;  // local -> utc using the machine's zone
  DateTime ToLocalTime() const;
  // Adding keeps the kind; nullopt when the result leaves 0..MaxTicks.
  std::optional<DateTime> TryAddTicks(int64_t ticks) const;
  DateTime AddSeconds(double seconds) const;  // clamps at the range ends

  // 2000-01-01T00:00:00, 2026-12-23T10:11:12.5Z, 2026-12-23T10:11:12.1234567+01:00
  std::string ToIsoRoundTrip() const;
  static std::optional<DateTime> ParseIsoRoundTrip(std::string_view text);
  // "2026-12-23 10:11:12": the default date-time text of log lines.
  std::string ToDefaultText() const;
  std::string ToText(std::string_view pattern) const;  // supports HH mm ss fff yyyy MM dd

  // Seconds between two instants (this - other), ticks only, kinds ignored.
  double SecondsSince(const DateTime& other) const;

  friend bool operator==(const DateTime& a, const DateTime& b) { return a.ticks_ == b.ticks_ && a.kind_ == b.kind_; }

 private:
  int64_t ticks_ = 0;
  DateTimeKind kind_ = DateTimeKind::Unspecified;
};

// Offset of local time from UTC at the given UTC instant, in ticks.
int64_t LocalUtcOffsetTicks(int64_t utc_ticks);

}  // namespace eng
