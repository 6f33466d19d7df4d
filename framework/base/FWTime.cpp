/*
 * Wraps the C time functions for times held as 64-bit seconds since the Unix epoch, in UTC or
 * local time. BreakDownTime and MakeTime convert to and from std::tm. The arithmetic helpers map a
 * time to wall-clock seconds, compute there and map back, so adding or truncating days follows the
 * calendar across daylight saving changes. AddMonths instead shifts the month field and lets
 * MakeTime normalise it.
 */
#include "framework/base/FWTime.h"

#include <chrono>

namespace {

constexpr std::int64_t kSecondsPerDay = 86400;
constexpr std::uint64_t kFileTimeUnitsPerSecond = 10000000;
constexpr std::int64_t kFileTimeEpochOffset = 11644473600;

// Floor division and remainder, so times before 1970 round down too.
std::int64_t FloorMod(std::int64_t value, std::int64_t step) {
    const std::int64_t remainder = value % step;
    // Example: FloorMod(-1, 86400) is 86399, where % alone gives -1.
    return remainder < 0 ? remainder + step : remainder;
}

// Wall-clock seconds: the broken-down time read as if it were UTC, so that arithmetic on it
// ignores daylight saving changes.
std::int64_t ToWallClock(std::int64_t time, bool utc) {
    if (utc) return time;
    std::tm fields = BreakDownTime(time, false);
    // Example: at UTC+1, local 12:00 yields a value one hour above the true time.
    return static_cast<std::int64_t>(timegm(&fields));
}

std::int64_t FromWallClock(std::int64_t wallClock, bool utc) {
    if (utc) return wallClock;
    // Breaking down as UTC recovers the wall fields, which mktime then reads as local time.
    return MakeTime(BreakDownTime(wallClock, true), false);
}

}  // namespace

std::int64_t CurrentTimeMillis() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

bool TryBreakDownTime(std::int64_t time, bool utc, std::tm& fields) {
    const auto value = static_cast<std::time_t>(time);
    return (utc ? gmtime_r(&value, &fields) : localtime_r(&value, &fields)) != nullptr;
}

std::tm BreakDownTime(std::int64_t time, bool utc) {
    std::tm fields{};
    // A failed conversion yields all-zero fields rather than partly written ones.
    if (!TryBreakDownTime(time, utc, fields)) fields = std::tm{};
    return fields;
}

std::int64_t MakeTime(const std::tm& fields, bool utc) {
    std::tm copy = fields;
    // -1 lets mktime decide whether daylight saving applies instead of trusting the input flag.
    copy.tm_isdst = -1;
    const std::time_t time = utc ? timegm(&copy) : std::mktime(&copy);
    return static_cast<std::int64_t>(time);
}

std::int64_t MakeTime(bool utc, int year, int month, int day, int hour, int minute, int second) {
    std::tm fields{};
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    fields.tm_sec = second;
    return MakeTime(fields, utc);
}

std::int64_t AddMonths(std::int64_t time, int months, bool utc) {
    std::tm fields = BreakDownTime(time, utc);
    const int totalMonths = fields.tm_mon + months;
    // Example: January (0) minus one month gives total -1, so the year drops by one and the month
    // becomes 11. A day past the new month's end is normalised by MakeTime into the following
    // month.
    fields.tm_year += totalMonths / 12 - (totalMonths % 12 < 0 ? 1 : 0);
    fields.tm_mon = totalMonths % 12 < 0 ? totalMonths % 12 + 12 : totalMonths % 12;
    return MakeTime(fields, utc);
}

std::int64_t AddSeconds(std::int64_t time, std::int64_t seconds, bool utc) {
    return FromWallClock(ToWallClock(time, utc) + seconds, utc);
}

std::int64_t SecondsBetween(std::int64_t a, std::int64_t b, bool utc) {
    // On wall-clock seconds, a day across a daylight saving change still counts 86400.
    return ToWallClock(b, utc) - ToWallClock(a, utc);
}

std::int64_t TruncateTime(std::int64_t time, std::int64_t step, bool utc) {
    if (step < 1) return time;
    const std::int64_t wallClock = ToWallClock(time, utc);
    return FromWallClock(wallClock - FloorMod(wallClock, step), utc);
}

std::int64_t StartOfWeek(std::int64_t time, bool utc) {
    const std::int64_t wallClock = ToWallClock(time, utc);
    const std::int64_t day = wallClock - FloorMod(wallClock, kSecondsPerDay);
    // 1970-01-01 was a Thursday: day number 0 is weekday 4.
    const std::int64_t weekday = FloorMod(day / kSecondsPerDay + 4, 7);
    return FromWallClock(day - weekday * kSecondsPerDay, utc);
}

std::int64_t FileTimeToTime(std::uint64_t fileTime) {
    // File time counts ten million units per second; subtracting the epoch offset turns it into
    // Unix seconds.
    const auto seconds = static_cast<std::int64_t>(fileTime / kFileTimeUnitsPerSecond) - kFileTimeEpochOffset;
    // Results at or before the Unix epoch, or past kLatestTime, come back as 0.
    return (seconds <= 0 || seconds > kLatestTime) ? 0 : seconds;
}
