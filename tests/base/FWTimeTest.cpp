/*
 * Checks the time helpers that turn calendar fields into signed seconds since 1970 and back, and
 * that add, truncate and measure spans either in UTC or in the process's local time zone. The last
 * argument of each call picks the mode: true for UTC, false for local time. In local mode, days
 * and months move the wall clock, so an offset that crosses a daylight saving change is not a
 * multiple of 3600 seconds. A scoped TZ setting makes the local results the same on every machine.
 */
#include "framework/base/FWTime.h"

#include "tests/support/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Builds a UTC timestamp from calendar fields; hour, minute and second default to zero.
std::int64_t Utc(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    return MakeTime(true, year, month, day, hour, minute, second);
}

// Same fields read in whatever TZ is in force at the call, so it must run after the zone is set.
std::int64_t Local(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    return MakeTime(false, year, month, day, hour, minute, second);
}

}  // namespace

TEST(Time, UtcCalendarArithmetic) {
    EXPECT_EQ(Utc(1970, 1, 1), 0);
    EXPECT_EQ(Utc(2016, 1, 14), 1452729600);
    // 3723 seconds is 1 h 2 min 3 s; tm_year counts from 1900, so 2016 gives 116.
    const std::tm fields = BreakDownTime(1452729600 + 3723, true);
    EXPECT_EQ(fields.tm_year, 116);
    EXPECT_EQ(fields.tm_mon, 0);
    EXPECT_EQ(fields.tm_mday, 14);
    EXPECT_EQ(fields.tm_hour * 10000 + fields.tm_min * 100 + fields.tm_sec, 10203);

    struct MonthCase {
        std::int64_t time;
        int months;
        std::int64_t expected;
    };
    // Adding months keeps the day and time of day. 2016-01-31 plus one month asks for February 31;
    // the leap February has 29 days, so it rolls over to March 2.
    const MonthCase monthCases[] = {
        {Utc(2016, 11, 15, 8), 3, Utc(2017, 2, 15, 8)},
        {Utc(2016, 1, 15), -1, Utc(2015, 12, 15)},
        {Utc(2016, 1, 15), -13, Utc(2014, 12, 15)},
        {Utc(2016, 1, 15), -12, Utc(2015, 1, 15)},
        {Utc(2016, 1, 15), 24, Utc(2018, 1, 15)},
        {Utc(2016, 1, 31), 1, Utc(2016, 3, 2)},  // February 31 rolls over into March
    };
    for (const auto& c : monthCases) {
        SCOPED_TRACE(std::to_string(c.time) + " + " + std::to_string(c.months));
        EXPECT_EQ(AddMonths(c.time, c.months, true), c.expected);
    }

    EXPECT_EQ(AddSeconds(Utc(2016, 1, 14), -86400, true), Utc(2016, 1, 13));
    EXPECT_EQ(SecondsBetween(Utc(2016, 1, 14), Utc(2016, 1, 13), true), -86400);
    EXPECT_EQ(TruncateTime(Utc(2016, 1, 14, 10, 47, 13), 3600, true), Utc(2016, 1, 14, 10));
    EXPECT_EQ(TruncateTime(-1, 86400, true), -86400);  // before 1970 rounds down too
    EXPECT_EQ(TruncateTime(12345, 0, true), 12345);
    EXPECT_EQ(StartOfWeek(Utc(2016, 1, 14, 10), true), Utc(2016, 1, 10));  // a Thursday
    EXPECT_EQ(StartOfWeek(Utc(2016, 1, 10), true), Utc(2016, 1, 10));      // a Sunday itself
    // 1970-01-01 was a Thursday, so its week starts on the Sunday before, in 1969.
    EXPECT_EQ(StartOfWeek(0, true), Utc(1969, 12, 28));
}

TEST(Time, LocalArithmeticKeepsWallClockAcrossDaylightSaving) {
    const ScopedTimeZone zone("Europe/Berlin");
    // Summer time began on 2016-03-27 at 02:00 and ended on 2016-10-30 at 03:00.
    const std::int64_t beforeSpring = Local(2016, 3, 26, 12);
    // Berlin is UTC+1 in winter and UTC+2 in summer.
    EXPECT_EQ(beforeSpring, Utc(2016, 3, 26, 11));
    // Local mode keeps 12:00 on the wall clock, which after the spring change is 10:00 UTC. Only
    // 23 real hours pass, so the UTC count gives 82800.
    EXPECT_EQ(AddSeconds(beforeSpring, 86400, false), Utc(2016, 3, 27, 10));
    EXPECT_EQ(SecondsBetween(beforeSpring, Utc(2016, 3, 27, 10), false), 86400);
    EXPECT_EQ(SecondsBetween(beforeSpring, Utc(2016, 3, 27, 10), true), 82800);
    // Across the autumn change the same wall-clock day lasts 25 hours: 12:00 local is 11:00 UTC,
    // while UTC arithmetic lands on 10:00 UTC.
    EXPECT_EQ(AddSeconds(Local(2016, 10, 29, 12), 86400, false), Utc(2016, 10, 30, 11));
    EXPECT_EQ(AddSeconds(Local(2016, 10, 29, 12), 86400, true), Utc(2016, 10, 30, 10));

    // Local midnight on March 27 comes before the 02:00 change, so it is still UTC+1, which is
    // 23:00 UTC the day before.
    EXPECT_EQ(TruncateTime(Local(2016, 3, 27, 12, 30), 86400, false), Utc(2016, 3, 26, 23));
    EXPECT_EQ(TruncateTime(Local(2016, 7, 1, 12, 30), 86400, false), Utc(2016, 6, 30, 22));
    EXPECT_EQ(StartOfWeek(Local(2016, 3, 30, 10), false), Utc(2016, 3, 26, 23));
    EXPECT_EQ(AddMonths(Local(2016, 3, 15, 12), 1, false), Utc(2016, 4, 15, 10));
    EXPECT_EQ(AddMonths(Local(2016, 4, 15, 12), -1, false), Utc(2016, 3, 15, 11));

    const std::tm summer = BreakDownTime(Utc(2016, 7, 1, 10), false);
    EXPECT_EQ(summer.tm_hour, 12);
    EXPECT_EQ(summer.tm_isdst, 1);
}

TEST(Time, FileTimesAndClock) {
    constexpr std::uint64_t kUnitsPerSecond = 10000000;
    constexpr std::uint64_t kEpoch = 11644473600;
    // kEpoch seconds of file-time units map to time 0, so kEpoch is the gap in seconds between the
    // two epochs. The remaining units are truncated, not rounded.
    EXPECT_EQ(FileTimeToTime(kEpoch * kUnitsPerSecond), 0);
    EXPECT_EQ(FileTimeToTime((kEpoch + 1) * kUnitsPerSecond + 9999999), 1);
    EXPECT_EQ(FileTimeToTime((kEpoch + 1452729600) * kUnitsPerSecond), 1452729600);
    EXPECT_EQ(FileTimeToTime((kEpoch + kLatestTime) * kUnitsPerSecond), kLatestTime);
    // Values past kLatestTime, and values before the epoch, give 0.
    EXPECT_EQ(FileTimeToTime((kEpoch + kLatestTime + 1) * kUnitsPerSecond), 0);
    EXPECT_EQ(FileTimeToTime(0), 0);

    const std::int64_t now = CurrentTimeMillis();
    // Allows two seconds of drift between the millisecond clock and std::time.
    EXPECT_NEAR(static_cast<double>(now), static_cast<double>(std::time(nullptr)) * 1000.0, 2000.0);
}
