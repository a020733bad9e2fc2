/*
 * Converts between a count of 100-ns ticks and calendar fields, text and local time. Calendar work
 * goes through whole days: DaysFromCivil and CivilFromDays are inverses of each other around
 * 1970-01-01, and kUnixEpochDays shifts between that day and the tick origin in year 1. Zone
 * conversions rest on LocalUtcOffsetTicks, which asks the C library for the offset at one UTC
 * instant. The one piece of shared state is an atomic test clock, which UtcNow reads before it
 * turns to the system clock.
 */
#include "platform/DateTime.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <ctime>

namespace eng {

namespace {

// Days from 0001-01-01 to 1970-01-01.
constexpr int64_t kUnixEpochDays = 719'162;
// A fixed clock is clamped to 0 or more before it is stored, so -1 can't be mistaken for one.
constexpr int64_t kNoClock = -1;
std::atomic<int64_t> g_test_clock{kNoClock};

bool IsLeap(int64_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int64_t year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  static_assert(std::size(kDays) == 12);
  return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

// Proleptic Gregorian calendar in 400-year eras (146097 days each), with the
// year starting on 1 March so the leap day falls at its end.
int64_t DaysFromCivil(int64_t year, int month, int day) {
  year -= month <= 2 ? 1 : 0;
  // Integer division truncates toward zero, so a negative year is shifted down by 399 first to get
  // the floor: year -1 gives -400 / 400 = era -1, not 0.
  const int64_t era = (year >= 0 ? year : year - 399) / 400;
  const int64_t year_of_era = year - era * 400;
  const int64_t month_from_march = month > 2 ? month - 3 : month + 9;
  // (153 * m + 2) / 5 is the number of days before month m counted from March: 0 for March, 31 for
  // April, 61 for May, 337 for February.
  const int64_t day_of_year = (153 * month_from_march + 2) / 5 + day - 1;
  const int64_t day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
  // 719468 is the number of days from 0000-03-01, where era 0 starts, to 1970-01-01.
  return era * 146097 + day_of_era - 719468;  // 0 = 1970-01-01
}

struct Civil {
  int64_t year;
  int month;
  int day;
};

Civil CivilFromDays(int64_t days_since_unix) {
  const int64_t z = days_since_unix + 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t day_of_era = z - era * 146097;
  // Takes the leap days out so that the division by 365 can't spill into the next year: the last
  // day of an era, 146096, gives (146096 - 100 + 4 - 1) / 365 = 399.
  const int64_t year_of_era = (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
  const int64_t day_of_year = day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
  const int64_t month_from_march = (5 * day_of_year + 2) / 153;
  const int day = static_cast<int>(day_of_year - (153 * month_from_march + 2) / 5 + 1);
  const int month = static_cast<int>(month_from_march < 10 ? month_from_march + 3 : month_from_march - 9);
  return Civil{year_of_era + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

// Relies on ticks of 0 or more, where the truncating division equals the floor.
Civil CivilOfTicks(int64_t ticks) { return CivilFromDays(ticks / DateTime::TicksPerDay - kUnixEpochDays); }

int64_t ClampTicks(int64_t ticks) { return std::clamp<int64_t>(ticks, 0, DateTime::MaxTicks); }

// Rounds toward minus infinity, unlike the built-in division: one tick before 1970 belongs to
// second -1, not 0.
int64_t FloorDiv(int64_t a, int64_t b) {
  int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Pads with zeros on the left and doesn't cut: 7 at width 2 gives 07, 123 at width 2 stays 123.
// Expects a value of 0 or more, since a minus sign would end up behind the padding.
void AppendDigits(std::string& out, int64_t value, int width) {
  std::string digits = std::to_string(value);
  if (digits.size() < static_cast<size_t>(width)) out.append(static_cast<size_t>(width) - digits.size(), '0');
  out += digits;
}

// Reads exactly `count` digits at `pos`.
bool ReadDigits(std::string_view text, size_t& pos, size_t count, int64_t& value) {
  // On failure pos stays where it was, though value may hold the digits read so far.
  if (pos + count > text.size()) return false;
  value = 0;
  for (size_t i = 0; i < count; ++i) {
    char c = text[pos + i];
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  pos += count;
  return true;
}

bool Expect(std::string_view text, size_t& pos, char c) {
  if (pos >= text.size() || text[pos] != c) return false;
  ++pos;
  return true;
}

}  // namespace

int64_t LocalUtcOffsetTicks(int64_t utc_ticks) {
  const time_t seconds = static_cast<time_t>(FloorDiv(utc_ticks - DateTime::UnixEpochTicks, DateTime::TicksPerSecond));
  std::tm local{};
  // When the C library can't convert the instant the offset counts as 0, so local time then equals
  // UTC.
  if (localtime_r(&seconds, &local) == nullptr) return 0;
  // timegm reads the local fields back as if they were UTC: the difference is the offset.
  const time_t as_utc = timegm(&local);
  return static_cast<int64_t>(as_utc - seconds) * DateTime::TicksPerSecond;
}

DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind) {
  year = std::clamp(year, 1, 9999);
  month = std::clamp(month, 1, 12);
  // The day is clamped after year and month because its limit depends on both: 2023-02-31 becomes
  // 2023-02-28.
  day = std::clamp(day, 1, DaysInMonth(year, month));
  hour = std::clamp(hour, 0, 23);
  minute = std::clamp(minute, 0, 59);
  second = std::clamp(second, 0, 59);
  const int64_t days = DaysFromCivil(year, month, day) + kUnixEpochDays;
  return DateTime(days * TicksPerDay + hour * TicksPerHour + minute * TicksPerMinute + second * TicksPerSecond, kind);
}

DateTime DateTime::FromUnixSeconds(int64_t seconds) {
  constexpr int64_t kMaxSeconds = (MaxTicks - UnixEpochTicks) / TicksPerSecond;
  constexpr int64_t kMinSeconds = -UnixEpochTicks / TicksPerSecond;
  // Clamped before the multiplication below, which a huge count of seconds would overflow.
  seconds = std::clamp(seconds, kMinSeconds, kMaxSeconds);
  return DateTime(UnixEpochTicks + seconds * TicksPerSecond, DateTimeKind::Utc);
}

DateTime DateTime::UtcNow() {
  const int64_t fixed = g_test_clock.load();
  if (fixed != kNoClock) return DateTime(fixed, DateTimeKind::Utc);
  const auto since_epoch = std::chrono::system_clock::now().time_since_epoch();
  // A period of 1/10,000,000 s is exactly one tick, so the count can be added straight to the
  // epoch.
  const int64_t hundreds_of_ns = std::chrono::duration_cast<std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>>(since_epoch).count();
  return DateTime(ClampTicks(UnixEpochTicks + hundreds_of_ns), DateTimeKind::Utc);
}

DateTime DateTime::Now() { return UtcNow().ToLocalTime(); }

// An empty optional puts UtcNow and Now back on the system clock.
void DateTime::SetClockForTests(std::optional<int64_t> utc_ticks) {
  g_test_clock.store(utc_ticks ? ClampTicks(*utc_ticks) : kNoClock);
}

int DateTime::Year() const { return static_cast<int>(CivilOfTicks(ticks_).year); }
int DateTime::Month() const { return CivilOfTicks(ticks_).month; }
int DateTime::Day() const { return CivilOfTicks(ticks_).day; }
// Tick 0 is a midnight, so the time of day needs no calendar: whole hours since then, modulo 24.
int DateTime::Hour() const { return static_cast<int>(ticks_ / TicksPerHour % 24); }
int DateTime::Minute() const { return static_cast<int>(ticks_ / TicksPerMinute % 60); }
int DateTime::Second() const { return static_cast<int>(ticks_ / TicksPerSecond % 60); }
int DateTime::Millisecond() const { return static_cast<int>(ticks_ / 10'000 % 1000); }

// A time without a kind counts as local here and as UTC in ToLocalTime, so each
// conversion changes it exactly once.
DateTime DateTime::ToUniversalTime() const {
  if (kind_ == DateTimeKind::Utc) return *this;
  // The offset belongs to the UTC instant we are looking for: guess it from the
  // local reading, then correct once (enough across a daylight-saving change).
  int64_t utc = ticks_ - LocalUtcOffsetTicks(ticks_);
  utc = ticks_ - LocalUtcOffsetTicks(utc);
  return DateTime(ClampTicks(utc), DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
  if (kind_ == DateTimeKind::Local) return *this;
  return DateTime(ClampTicks(ticks_ + LocalUtcOffsetTicks(ticks_)), DateTimeKind::Local);
}

std::optional<DateTime> DateTime::TryAddTicks(int64_t ticks) const {
  // The limits are rearranged so that the test itself can't overflow for ticks_ within the range;
  // the sum is formed after it is known to fit.
  if (ticks > MaxTicks - ticks_ || ticks < -ticks_) return std::nullopt;
  return DateTime(ticks_ + ticks, kind_);
}

DateTime DateTime::AddSeconds(double seconds) const {
  // NaN would pass both range tests below, and casting it to an integer is undefined.
  if (std::isnan(seconds)) return *this;
  const double delta = std::round(seconds * static_cast<double>(TicksPerSecond));
  // Compared as doubles before the cast, so infinities and huge values end at the range limits.
  if (delta >= static_cast<double>(MaxTicks - ticks_)) return DateTime(MaxTicks, kind_);
  if (delta <= static_cast<double>(-ticks_)) return DateTime(0, kind_);
  return DateTime(ClampTicks(ticks_ + static_cast<int64_t>(delta)), kind_);
}

std::string DateTime::ToIsoRoundTrip() const {
  std::string out = ToText("yyyy-MM-ddTHH:mm:ss");
  int64_t fraction = ticks_ % TicksPerSecond;
  if (fraction != 0) {
    // Seven digits, trailing zeros dropped.
    int width = 7;
    // Half a second is 5000000: six zeros go, leaving 5 at width 1, written as .5. For 0.05 s five
    // zeros go, leaving 5 at width 2, which the padding writes as .05.
    while (fraction % 10 == 0) {
      fraction /= 10;
      --width;
    }
    out.push_back('.');
    AppendDigits(out, fraction, width);
  }
  if (kind_ == DateTimeKind::Utc) {
    out.push_back('Z');
  } else if (kind_ == DateTimeKind::Local) {
    // The offset is looked up for this value's own instant, not for today, so a winter date
    // written in summer keeps its winter offset.
    const int64_t offset = LocalUtcOffsetTicks(ToUniversalTime().ticks_);
    // Works on the magnitude, with the sign written apart: an offset of -3:30 is 210 minutes,
    // which gives 03 and 30.
    const int64_t minutes = (offset < 0 ? -offset : offset) / TicksPerMinute;
    out.push_back(offset < 0 ? '-' : '+');
    AppendDigits(out, minutes / 60, 2);
    out.push_back(':');
    AppendDigits(out, minutes % 60, 2);
  }
  return out;
}

// Accepts one layout: date, T, time to the second, an optional fraction, then nothing, Z or an
// offset. Spaces or trailing text give nullopt, and no field is clamped as FromParts would do.
std::optional<DateTime> DateTime::ParseIsoRoundTrip(std::string_view text) {
  size_t pos = 0;
  int64_t year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  if (!ReadDigits(text, pos, 4, year) || !Expect(text, pos, '-') || !ReadDigits(text, pos, 2, month) ||
      !Expect(text, pos, '-') || !ReadDigits(text, pos, 2, day) || !Expect(text, pos, 'T') ||
      !ReadDigits(text, pos, 2, hour) || !Expect(text, pos, ':') || !ReadDigits(text, pos, 2, minute) ||
      !Expect(text, pos, ':') || !ReadDigits(text, pos, 2, second)) {
    return std::nullopt;
  }
  // The month is tested before DaysInMonth is called, because its table lookup needs 1 to 12.
  if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, static_cast<int>(month)) ||
      hour > 23 || minute > 59 || second > 59) {
    return std::nullopt;
  }
  int64_t fraction = 0;
  if (pos < text.size() && text[pos] == '.') {
    ++pos;
    int digits = 0;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
      if (++digits > 7) return std::nullopt;
      fraction = fraction * 10 + (text[pos++] - '0');
    }
    if (digits == 0) return std::nullopt;
    // Scales the fraction to ticks: .25 reads as 25 with two digits, and five more zeros make it
    // 2500000.
    for (; digits < 7; ++digits) fraction *= 10;
  }
  const int64_t days = DaysFromCivil(year, static_cast<int>(month), static_cast<int>(day)) + kUnixEpochDays;
  const int64_t ticks = days * TicksPerDay + hour * TicksPerHour + minute * TicksPerMinute + second * TicksPerSecond + fraction;

  if (pos == text.size()) return DateTime(ticks, DateTimeKind::Unspecified);
  if (text[pos] == 'Z') {
    if (pos + 1 != text.size()) return std::nullopt;
    return DateTime(ticks, DateTimeKind::Utc);
  }
  if (text[pos] != '+' && text[pos] != '-') return std::nullopt;
  const bool negative = text[pos++] == '-';
  int64_t offset_hours = 0, offset_minutes = 0;
  if (!ReadDigits(text, pos, 2, offset_hours) || !Expect(text, pos, ':') || !ReadDigits(text, pos, 2, offset_minutes) ||
      pos != text.size() || offset_hours > 14 || offset_minutes > 59) {
    return std::nullopt;
  }
  int64_t offset = offset_hours * TicksPerHour + offset_minutes * TicksPerMinute;
  if (negative) offset = -offset;
  // An explicit offset names an instant; it comes back in this machine's local
  // time, so a saved local time reads back local even after a zone change.
  const int64_t utc = ticks - offset;
  // The offset can push a date near either end out of range: 0001-01-01T00:00:00+01:00 lies an
  // hour before tick 0.
  if (utc < 0 || utc > MaxTicks) return std::nullopt;
  const int64_t local = utc + LocalUtcOffsetTicks(utc);
  if (local < 0 || local > MaxTicks) return std::nullopt;
  return DateTime(local, DateTimeKind::Local);
}

std::string DateTime::ToDefaultText() const { return ToText("yyyy-MM-dd HH:mm:ss"); }

// Scans from left to right, replaces the tokens it knows and copies other characters as they are.
// Case matters: MM is the month, mm the minute. The fields come from the stored ticks, with no
// zone conversion.
std::string DateTime::ToText(std::string_view pattern) const {
  const Civil civil = CivilOfTicks(ticks_);
  std::string out;
  size_t i = 0;
  // substr stops at the end of the pattern, so a token cut short there doesn't match and is copied
  // as text.
  auto starts = [&](std::string_view token) { return pattern.substr(i, token.size()) == token; };
  while (i < pattern.size()) {
    if (starts("yyyy")) {
      AppendDigits(out, civil.year, 4);
      i += 4;
    } else if (starts("MM")) {
      AppendDigits(out, civil.month, 2);
      i += 2;
    } else if (starts("dd")) {
      AppendDigits(out, civil.day, 2);
      i += 2;
    } else if (starts("HH")) {
      AppendDigits(out, Hour(), 2);
      i += 2;
    } else if (starts("mm")) {
      AppendDigits(out, Minute(), 2);
      i += 2;
    } else if (starts("ss")) {
      AppendDigits(out, Second(), 2);
      i += 2;
    } else if (starts("fff")) {
      AppendDigits(out, Millisecond(), 3);
      i += 3;
    } else {
      out.push_back(pattern[i++]);
    }
  }
  return out;
}

double DateTime::SecondsSince(const DateTime& other) const {
  return static_cast<double>(ticks_ - other.ticks_) / static_cast<double>(TicksPerSecond);
}

}  // namespace eng
