#pragma once

// Points in time are signed 64-bit seconds since 1970-01-01 00:00:00 UTC (only CurrentTimeMillis
// counts milliseconds). Where a function takes `utc`, true works in UTC and false in the local
// time zone (TZ) with its daylight saving rules. Local arithmetic works on wall-clock time: a
// span that crosses a daylight saving change keeps its distance on the clock.

#include <cstdint>
#include <ctime>

/// The last second that file times may convert to.
inline constexpr std::int64_t kLatestTime = 4354819199;

/// Milliseconds since 1970 UTC from the system clock.
std::int64_t CurrentTimeMillis();

/// The calendar fields of the time (tm_year counts from 1900, tm_mon from 0). False, with the
/// fields left alone, when the year does not fit the fields.
bool TryBreakDownTime(std::int64_t time, bool utc, std::tm& fields);
/// TryBreakDownTime for times known to fit; all fields zero when the time does not.
std::tm BreakDownTime(std::int64_t time, bool utc);

/// The time of the calendar fields, normalising fields out of range (month 13, day 0...). Local
/// fields let the system decide daylight saving (tm_isdst is ignored). -1 when the fields
/// cannot be represented.
std::int64_t MakeTime(const std::tm& fields, bool utc);

/// MakeTime from separate numbers: month 1-12, day of month 1-31.
std::int64_t MakeTime(bool utc, int year, int month, int day, int hour, int minute, int second);

/// The same day and time `months` calendar months later (earlier when negative); the month
/// carries into the year and a day past the month's end rolls over into the next month.
std::int64_t AddMonths(std::int64_t time, int months, bool utc);

/// time + seconds, on wall-clock time when local.
std::int64_t AddSeconds(std::int64_t time, std::int64_t seconds, bool utc);

/// b - a, on wall-clock time when local.
std::int64_t SecondsBetween(std::int64_t a, std::int64_t b, bool utc);

/// The time rounded down to a multiple of `step` seconds (a step below 1 leaves it unchanged),
/// on wall-clock time when local: a step of 86400 gives the start of the day.
std::int64_t TruncateTime(std::int64_t time, std::int64_t step, bool utc);

/// The Sunday 00:00 on or before the time.
std::int64_t StartOfWeek(std::int64_t time, bool utc);

/// A file time (100-nanosecond units since 1601) as seconds since 1970; 0 when the result is
/// not positive or later than kLatestTime.
std::int64_t FileTimeToTime(std::uint64_t fileTime);
