/*
 * Exercises FWStringConverter mostly through one shared portable-mode instance: integer text in
 * bases 2 to 36, reading numbers back in the C-library manner with clamping, truth words, fixed
 * names and date order, time formatting with zone offsets, and time parsing guided by a date-order
 * string. Expected times are built with Utc, so they don't depend on the machine's zone, and cases
 * that need a local zone set one with ScopedTimeZone. The last two tests check a user-mode
 * converter and the process-wide FWPortableConverter; the second of them puts back the time format
 * it changes.
 */
#include "framework/base/FWStringConverter.h"
#include "framework/base/FWTime.h"

#include "tests/support/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace {

// Limits of the 32-bit types the converter reads and writes, used as the expected results where
// reading clamps a number that is out of range.
constexpr std::int32_t kIntMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kIntMax = std::numeric_limits<std::int32_t>::max();
constexpr std::uint32_t kUIntMax = std::numeric_limits<std::uint32_t>::max();

// Seconds since the epoch for a calendar time, with true passed as MakeTime's first argument; the
// zone tests below show these values are UTC (noon from Utc formats as 13:00 in Berlin in winter).
std::int64_t Utc(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    return MakeTime(true, year, month, day, hour, minute, second);
}

// One portable converter, built on first use and shared by every test in this file; because it is
// const, no test can change its formats.
const FWStringConverter& Portable() {
    static const FWStringConverter converter(FWStringConverter::Mode::kPortable);
    return converter;
}

}  // namespace

// Each value is written in its base, and bases 0, 1 and 37 give an empty string. Negative values
// are written as their 32-bit pattern with no sign outside base 10, so -1 in base 16 is FFFFFFFF.
TEST(FWStringConverter, IntegerTextsInEveryBase) {
    struct Case {
        std::int32_t value;
        int base;
        std::string text;
    };
    const Case cases[] = {
        {-1, 16, "FFFFFFFF"},
        {kIntMin, 10, "-2147483648"},
        {kIntMin, 16, "80000000"},
        {kIntMax, 10, "2147483647"},
        {5, 1, ""},
        {5, 37, ""},
        {5, 0, ""},
        {35, 36, "Z"},
        {0, 2, "0"},
        {0, 10, "0"},
        {-255, 10, "-255"},
        {-1, 2, std::string(32, '1')},
        {255, 2, "11111111"},
        {8, 8, "10"},
        {1295, 36, "ZZ"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.value) + " base " + std::to_string(c.base));
        EXPECT_EQ(Portable().IntToString(c.value, c.base), c.text);
        // Only non-empty, non-decimal texts are read back, and the result is compared with the
        // unsigned bit pattern (FFFFFFFF gives 4294967295).
        if (!c.text.empty() && c.base != 10) {
            EXPECT_EQ(Portable().StringToUInt(c.text, c.base), static_cast<std::uint32_t>(c.value));
        }
    }
    EXPECT_EQ(Portable().UIntToString(kUIntMax, 10), "4294967295");
    // The largest unsigned value uses all 32 bits with no sign.
    EXPECT_EQ(Portable().UIntToString(kUIntMax, 36), "1Z141Z3");
    // Unsigned writing refuses base 37 in the same way as the signed form.
    EXPECT_EQ(Portable().UIntToString(7, 37), "");
}

// StringToInt skips leading white space, takes one optional sign, reads digits up to the first one
// that is invalid in the base, and clamps overflow to the int32 limits; base 0 picks hex from a 0x
// prefix and octal from a leading 0. Text with no digits (abc, "- 5") and base 1 give 0.
TEST(FWStringConverter, ReadsIntegersLikeTheCLibrary) {
    struct Case {
        std::string text;
        int base;
        std::int32_t value;
    };
    const Case cases[] = {
        {"  -42abc", 10, -42},
        {"+7", 10, 7},
        {"0x1F", 0, 31},
        {"0X1f", 16, 31},
        {"017", 0, 15},
        {"09", 0, 0},  // octal reading stops at the 9
        {"zz", 36, 1295},
        {"ff", 16, 255},
        {"", 10, 0},
        {"abc", 10, 0},
        {"- 5", 10, 0},
        {"1 2", 10, 1},
        {"99999999999", 10, kIntMax},
        {"-99999999999", 10, kIntMin},
        {"-2147483648", 10, kIntMin},
        {"12", 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text + " base " + std::to_string(c.base));
        EXPECT_EQ(Portable().StringToInt(c.text, c.base), c.value);
    }

    // StringToUInt negates a leading minus in unsigned arithmetic, so -1 gives 4294967295 and
    // -4294967295 gives 1, while any magnitude above 4294967295 clamps to the maximum, signed or
    // not. "+-1" has two signs, leaves no digits and gives 0.
    struct UnsignedCase {
        std::string text;
        int base;
        std::uint32_t value;
    };
    const UnsignedCase unsignedCases[] = {
        {"4294967295", 10, kUIntMax},
        {"4294967296", 10, kUIntMax},
        {"99999999999999999999999", 10, kUIntMax},
        {"-1", 10, kUIntMax},
        {"-4294967295", 10, 1},
        {"-4294967296", 10, kUIntMax},
        {" \t-0", 10, 0},
        {"0xFFFFFFFF", 0, kUIntMax},
        {"+-1", 10, 0},
    };
    for (const auto& c : unsignedCases) {
        SCOPED_TRACE(c.text + " base " + std::to_string(c.base));
        EXPECT_EQ(Portable().StringToUInt(c.text, c.base), c.value);
    }
}

// Every true case starts with t, T, y, Y or 1, and every false one starts with something else,
// including a space, or is empty.
TEST(FWStringConverter, TruthValues) {
    EXPECT_EQ(Portable().BoolToString(true), "true");
    EXPECT_EQ(Portable().BoolToString(false), "false");
    for (const char* text : {"true", "T", "yes", "Y", "1", "10"}) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(Portable().StringToBool(text));
    }
    for (const char* text : {"", "false", "0", "no", " true", "on"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(Portable().StringToBool(text));
    }
}

// Portable mode answers with fixed English names and C defaults. Weekday and month indexes start
// at 0 with Sunday and January, and the date order is month, day, year.
TEST(FWStringConverter, PortableNamesAndDateOrder) {
    EXPECT_EQ(Portable().ShortWeekdayName(0), "Sun");
    EXPECT_EQ(Portable().LongWeekdayName(6), "Saturday");
    EXPECT_EQ(Portable().ShortMonthName(0), "Jan");
    EXPECT_EQ(Portable().LongMonthName(8), "September");
    EXPECT_EQ(Portable().DateOrder(), "mdy");
    EXPECT_EQ(Portable().GetTimeFormat(), "%c");
    EXPECT_EQ(Portable().GetNumberFormat(), "%.10g");
    EXPECT_EQ(Portable().GetDecimalPoint(), '.');

    struct Case {
        std::string format, order;
    };
    // DateOrderOf records d, m or y for each day, month and year conversion in the order it meets
    // them (%d; %m, %b, %B; %Y, %y). Weekday and time conversions add nothing, and %c or %x
    // returns the locale's whole order at once.
    const Case cases[] = {
        {"%d.%m.%Y", "dmy"},
        {"%H:%M", ""},
        {"%Y-%m-%d", "ymd"},
        {"%b %d, %Y, %H:%M:%S", "mdy"},
        {"%A %B %y %d %m", "myd"},  // stops after three letters
        {"%c", "mdy"},
        {"%d %x", "mdy"},           // "%x" answers at once with the locale's order
        {"%%d %m", "m"},            // "%%" is a literal percent sign
        {"%", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(Portable().DateOrderOf(c.format), c.order);
    }
}

// FormatTime gives "<invalid>" for negative or overly large times. With the third argument true it
// formats in UTC, which is why %O, the signed hours-and-minutes offset, shows +0000 here.
TEST(FWStringConverter, FormatsTimesWithZoneOffsets) {
    EXPECT_EQ(Portable().FormatTime(-1, "%Y", true), "<invalid>");
    EXPECT_EQ(Portable().FormatTime(std::numeric_limits<std::int64_t>::max(), "%Y", true), "<invalid>");
    EXPECT_EQ(Portable().FormatTime(0, "%O", true), "+0000");
    EXPECT_EQ(Portable().FormatTime(0, "%c", true), "Thu Jan  1 00:00:00 1970");
    EXPECT_EQ(Portable().FormatTime(Utc(2016, 1, 14, 9, 5, 7), "%a, %d %b %Y %H:%M:%S GMT", true),
              "Thu, 14 Jan 2016 09:05:07 GMT");
    EXPECT_EQ(Portable().FormatTime(0, "", true), "");
    EXPECT_EQ(Portable().FormatTime(0, "%p", true), "AM");

    // With false the zone set by ScopedTimeZone applies. Noon UTC in Berlin is 13:00 at +0100 in
    // January and 14:00 at +0200 in July, so the offset follows the date; St Johns and Kolkata
    // cover offsets with 30 minutes.
    struct Case {
        const char* zone;
        std::int64_t time;
        std::string text;
    };
    const Case cases[] = {
        {"Europe/Berlin", Utc(2016, 1, 14, 12), "2016-01-14 13:00 +0100 +0100"},
        {"Europe/Berlin", Utc(2016, 7, 1, 12), "2016-07-01 14:00 +0200 +0200"},
        {"America/New_York", Utc(2016, 1, 14, 12), "2016-01-14 07:00 -0500 -0500"},
        {"America/St_Johns", Utc(2016, 7, 1, 12), "2016-07-01 09:30 -0230 -0230"},
        {"Asia/Kolkata", Utc(2016, 7, 1, 12), "2016-07-01 17:30 +0530 +0530"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zone);
        const ScopedTimeZone zone(c.zone);
        EXPECT_EQ(Portable().FormatTime(c.time, "%Y-%m-%d %H:%M %O %O", false), c.text);
    }
}

// ParseTime fills the date fields in the order given, first from month names (matched without
// regard to case, needing at least three letters) and then from numbers. Once the date fields are
// full, or if the order is empty, further numbers are hours, minutes and seconds, with optional
// am/pm or a.m./p.m.; missing fields default to 1970-01-01 00:00:00.
TEST(FWStringConverter, ParsesTimesByWalkingTheText) {
    struct Case {
        std::string text, order;
        std::int64_t time;
    };
    // Two-digit years up to 37 become 20xx and from 38 become 19xx. In "Foo 3 2020" the unknown
    // name is skipped, 3 fills the month, and 2020 is cut to two digits outside the year, giving
    // day 20 and year 20, which becomes 2020. Non-ASCII letters are skipped too.
    const Case cases[] = {
        {"Jan 14 2016", "mdy", Utc(2016, 1, 14)},
        {"JANUARY 14, 2016 10:11:12", "mdy", Utc(2016, 1, 14, 10, 11, 12)},
        {"14 May 2020", "dmy", Utc(2020, 5, 14)},
        {"3:05 pm", "", Utc(1970, 1, 1, 15, 5)},
        {"3:05 PM", "", Utc(1970, 1, 1, 15, 5)},
        {"12:30 pm", "", Utc(1970, 1, 1, 12, 30)},
        {"3:05 pm", "mdy", Utc(1970, 3, 5)},
        {"10:11:12 p.m.", "", Utc(1970, 1, 1, 22, 11, 12)},
        {"14.01.16", "dmy", Utc(2016, 1, 14)},
        {"14.01.99", "dmy", Utc(1999, 1, 14)},
        {"14.01.37", "DMY", Utc(2037, 1, 14)},
        {"14.01.38", "dmy", Utc(1938, 1, 14)},
        {"14.01.016", "dmy", Utc(16, 1, 14)},  // three digits are the year as written
        {"01/02/70", "mdy", Utc(1970, 1, 2)},
        {"2016-01-14T10:11:12Z", "ymd", Utc(2016, 1, 14, 10, 11, 12)},
        {"20160114", "ymd", Utc(2016, 1, 14)},
        {"160114", "ymd", Utc(2016, 1, 14)},
        {"20160114101112", "ymd", Utc(2016, 1, 14, 10, 11, 12)},
        {"123", "dmy", Utc(1970, 3, 12)},      // two digits at most outside the year
        {"Foo 3 2020", "mdy", Utc(2020, 3, 20)},  // an unknown name leaves the month field open
        {"Ma 3", "mdy", Utc(1970, 3, 1)},      // two letters never name a month
        {"", "mdy", 0},
        {"\xC3\x84\xC3\x96 12", "dmy", Utc(1970, 1, 12)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text + " / " + c.order);
        EXPECT_EQ(Portable().ParseTime(c.text, c.order, true), c.time);
    }

    // With false the text is local time: 12:00 in Berlin is 10:00 UTC in July and 11:00 UTC in
    // January.
    const ScopedTimeZone zone("Europe/Berlin");
    EXPECT_EQ(Portable().ParseTime("2016-07-01 12:00", "ymd", false), Utc(2016, 7, 1, 10));
    EXPECT_EQ(Portable().ParseTime("2016-01-14 12:00", "ymd", false), Utc(2016, 1, 14, 11));
}

// Each format is written in UTC and read back with the order DateOrderOf derives from that same
// format; every round trip must return the same second, including the digit run with no
// separators.
TEST(FWStringConverter, FormattedTimesParseBack) {
    const std::int64_t time = Utc(2016, 1, 14, 10, 11, 12);
    for (const char* format : {"%x %X", "%d.%m.%Y %H:%M:%S", "%b %d, %Y, %H:%M:%S", "%Y%m%d%H%M%S"}) {
        SCOPED_TRACE(format);
        const std::string text = Portable().FormatTime(time, format, true);
        const std::int64_t parsed = Portable().ParseTime(text, Portable().DateOrderOf(format), true);
        EXPECT_EQ(parsed, time) << text;
    }
}

// A user-mode converter takes names and order from the environment, so only results that don't
// depend on the locale are checked.
TEST(FWStringConverter, UserModeFollowsTheEnvironment) {
    const FWStringConverter user(FWStringConverter::Mode::kUser);
    EXPECT_EQ(user.GetMode(), FWStringConverter::Mode::kUser);
    EXPECT_EQ(user.FormatTime(0, "%Y-%m-%d %O", true), "1970-01-01 +0000");
    EXPECT_EQ(user.DateOrderOf("%d.%m.%Y"), "dmy");
    EXPECT_FALSE(user.LongMonthName(0).empty());
}

// FWPortableConverter returns one mutable instance at the same address on every call. FormatTime
// with only a time uses the stored format and local time, which is UTC here, and the previous
// format is put back so later users see it unchanged.
TEST(FWStringConverter, SharedPortableConverterUsesItsTimeFormat) {
    FWStringConverter& shared = FWPortableConverter();
    EXPECT_EQ(&shared, &FWPortableConverter());
    EXPECT_EQ(shared.GetMode(), FWStringConverter::Mode::kPortable);
    const ScopedTimeZone zone("UTC");
    const std::string previous = shared.GetTimeFormat();
    shared.SetTimeFormat("%b %d, %Y, %H:%M:%S");
    EXPECT_EQ(shared.FormatTime(Utc(2016, 1, 14, 9, 5, 7)), "Jan 14, 2016, 09:05:07");
    shared.SetTimeFormat(previous);
}
