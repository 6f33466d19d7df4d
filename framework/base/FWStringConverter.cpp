/*
 * Converts numbers, truth values and times to text and back through a POSIX locale_t that the
 * constructor opens and the destructor frees. The constructor also fills the weekday and month
 * name tables and finds the date order by formatting a probe date with "%x" and reading it back
 * with ParseTime, so those members run before construction ends. Parsing goes through strtoll_l or
 * ParseUnsignedLong and is clamped to 32 bits; time text comes from strftime_l after "%O" is
 * expanded, converted to UTF-8 when the locale's codeset needs it.
 */
#include "framework/base/FWStringConverter.h"

#include "framework/base/FWException.h"
#include "framework/base/FWNumberParsing.h"
#include "framework/base/FWStringUtils.h"
#include "framework/base/FWTime.h"

#include <array>
#include <langinfo.h>

#include <cstdio>
#include <cstdlib>
#include <limits>
#include <vector>

namespace {

constexpr int kMinimumBase = 2;
constexpr int kMaximumBase = 36;
constexpr std::int64_t kSecondsPerDay = 86400;
// 1970-01-04 was a Sunday.
constexpr std::int64_t kFirstSunday = 3 * kSecondsPerDay;
constexpr std::size_t kFirstFormatBuffer = 256;
// No strftime directive writes more than this many bytes.
constexpr std::size_t kLargestDirectiveBytes = 128;
// Users and files see this exact text for a time that cannot be shown.
constexpr const char* kInvalidTime = "<invalid>";

locale_t CreateLocale(FWStringConverter::Mode mode) {
    // A user converter tries the environment's locale; if newlocale fails, both modes fall back to
    // "C", and locale stays null only if that call fails too.
    if (mode == FWStringConverter::Mode::kUser) {
        if (locale_t user = newlocale(LC_ALL_MASK, "", nullptr)) return user;
    }
    return newlocale(LC_ALL_MASK, "C", nullptr);
}

// The time zone's offset east of UTC, daylight saving included, as "+hhmm" or "-hhmm".
std::string ZoneOffset(const std::tm& fields, bool utc) {
    // tm_gmtoff counts seconds east of UTC; for example -16200 gives magnitude 16200, that is 4
    // hours and 30 minutes, written "-0430".
    const long offset = utc ? 0 : fields.tm_gmtoff;
    const long magnitude = offset < 0 ? -offset : offset;
    std::array<char, 48> text{};
    std::snprintf(text.data(), text.size(), "%c%02ld%02ld", offset < 0 ? '-' : '+', magnitude / 3600,
                  magnitude % 3600 / 60);
    return std::string(text.data());
}

// Whether the text after leading white space starts with a minus sign.
bool StartsNegative(std::string_view text) {
    const std::size_t first = text.find_first_not_of(kAsciiSpace);
    return first != std::string_view::npos && text[first] == '-';
}

}  // namespace

FWStringConverter::FWStringConverter(Mode converterMode) : mode(converterMode), locale(CreateLocale(converterMode)) {
    // Only a user converter takes its decimal point from the locale; the portable one keeps '.'.
    if (mode == Mode::kUser && locale != nullptr) {
        const char* radix = nl_langinfo_l(RADIXCHAR, locale);
        if (radix != nullptr && radix[0] != '\0') decimalPoint = radix[0];
    }
    for (std::size_t day = 0; day < shortWeekdayNames.size(); ++day) {
        // Day 0 is 1970-01-04, a Sunday, so index 0 names Sunday and index 6 names Saturday.
        const std::tm fields = BreakDownTime(kFirstSunday + static_cast<std::int64_t>(day) * kSecondsPerDay, true);
        shortWeekdayNames[day] = FormatFields(fields, "%a");
        longWeekdayNames[day] = FormatFields(fields, "%A");
    }
    for (std::size_t month = 0; month < shortMonthNames.size(); ++month) {
        const std::tm fields = BreakDownTime(MakeTime(true, 1970, static_cast<int>(month) + 1, 1, 0, 0, 0), true);
        shortMonthNames[month] = FormatFields(fields, "%b");
        longMonthNames[month] = FormatFields(fields, "%B");
    }
    // 1 February is chosen because its day and month differ: in the C locale, "%x" writes
    // "02/01/70", and reading that text as "dmy" would give 2 January rather than the probe. When
    // neither order reads back the probe, "ymd" stays.
    const std::int64_t probe = MakeTime(true, 1970, 2, 1, 0, 0, 0);
    const std::string probeText = FormatTime(probe, "%x", true);
    dateOrder = "ymd";
    for (const char* order : {"mdy", "dmy"}) {
        if (ParseTime(probeText, order, true) == probe) {
            dateOrder = order;
            break;
        }
    }
}

FWStringConverter::~FWStringConverter() {
    if (locale != nullptr) freelocale(locale);
}

std::string FWStringConverter::IntToString(std::int32_t value, int base) const {
    // Negating in unsigned arithmetic also covers -2147483648.
    const bool negative = base == 10 && value < 0;
    const auto magnitude = negative ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
    return NumberText(magnitude, base, negative);
}

std::string FWStringConverter::UIntToString(std::uint32_t value, int base) const {
    return NumberText(value, base, false);
}

std::string FWStringConverter::NumberText(std::uint32_t value, int base, bool negative) const {
    if (base < kMinimumBase || base > kMaximumBase) return std::string();
    // Written backwards into a buffer, sign included, and copied into the text once: a sign
    // put in front of a finished string makes GCC 12 warn falsely (-Wrestrict) at -O3.
    std::array<char, 1 + std::numeric_limits<std::uint32_t>::digits> buffer{};
    auto start = buffer.end();
    const auto divisor = static_cast<std::uint32_t>(base);
    // A do-while loop, so that 0 still writes "0"; digits come least significant first and are
    // placed towards the front.
    do {
        *--start = digits[value % divisor];
        value /= divisor;
    } while (value != 0);
    if (negative) *--start = '-';
    return std::string(start, buffer.end());
}

std::int32_t FWStringConverter::StringToInt(std::string_view text, int base) const {
    // strtoll_l needs a terminated string, hence the copy; its 64-bit result is then clamped, so
    // "3000000000" gives 2147483647.
    const std::string terminated(text);
    const long long value = strtoll_l(terminated.c_str(), nullptr, base, locale);
    if (value < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    if (value > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(value);
}

std::uint32_t FWStringConverter::StringToUInt(std::string_view text, int base) const {
    const std::uint64_t value = ParseUnsignedLong(text, base);
    constexpr auto kLargest = std::numeric_limits<std::uint32_t>::max();
    // The value is already negated for a "-"; undo that to judge the magnitude (an
    // overflow's largest value undoes to 1 and so also ends at the largest 32-bit value).
    const bool negative = StartsNegative(text);
    // "-1" parses to 2^64-1, undoes to magnitude 1 and ends as 0U - 1 = 4294967295; "-4294967296"
    // has a magnitude above the limit and gives 4294967295.
    const std::uint64_t magnitude = negative ? 0U - value : value;
    if (magnitude > kLargest) return kLargest;
    const auto narrow = static_cast<std::uint32_t>(magnitude);
    return negative ? 0U - narrow : narrow;
}

bool FWStringConverter::StringToBool(std::string_view text) const {
    // "yes" and "1" read true; "", "on" and "no" read false.
    return !text.empty() && std::string_view("tTyY1").find(text.front()) != std::string_view::npos;
}

std::string FWStringConverter::FormatFields(const std::tm& fields, const std::string& format) const {
    if (format.empty()) return std::string();
    std::vector<char> buffer(kFirstFormatBuffer);
    // The ceiling allows every directive its largest output; for "%c" it is 256 + 2 * 128 = 512,
    // so after one growth to 1024 bytes a zero length is taken as a truly empty result.
    const std::size_t largestBuffer = kFirstFormatBuffer + format.size() * kLargestDirectiveBytes;
    while (true) {
        const std::size_t length = strftime_l(buffer.data(), buffer.size(), format.c_str(), &fields, locale);
        // strftime gives 0 both for an empty result and for a buffer that is too small.
        if (length > 0 || buffer.size() >= largestBuffer) {
            const std::string text(buffer.data(), length);
            const std::string_view codeset = nl_langinfo_l(CODESET, locale);
            // ASCII text is already UTF-8, so the C locale's "ANSI_X3.4-1968" codeset skips
            // conversion; when conversion yields nothing, the locale's raw text is returned.
            if (text.empty() || codeset == "UTF-8" || codeset == "ANSI_X3.4-1968") return text;
            std::string converted = CharsetToUtf8(text, std::string(codeset).c_str());
            return converted.empty() ? text : converted;
        }
        buffer.resize(buffer.size() * 4);
    }
}

std::string FWStringConverter::FormatTime(std::int64_t time, std::string_view format, bool utc) const {
    std::tm fields{};
    if (time < 0 || !TryBreakDownTime(time, utc, fields)) return kInvalidTime;
    std::string pattern(format);
    // "%O" is replaced before strftime_l sees the format, from the same broken-down fields, so the
    // offset matches the daylight-saving state of that very time.
    ReplaceAll(pattern, "%O", ZoneOffset(fields, utc));
    return FormatFields(fields, pattern);
}

std::string FWStringConverter::FormatTime(std::int64_t time) const {
    return FormatTime(time, timeFormat, false);
}

std::string FWStringConverter::ShortWeekdayName(int weekday) const {
    FW_CHECK(weekday >= 0 && static_cast<std::size_t>(weekday) < shortWeekdayNames.size());
    return shortWeekdayNames[static_cast<std::size_t>(weekday)];
}

std::string FWStringConverter::LongWeekdayName(int weekday) const {
    FW_CHECK(weekday >= 0 && static_cast<std::size_t>(weekday) < longWeekdayNames.size());
    return longWeekdayNames[static_cast<std::size_t>(weekday)];
}

std::string FWStringConverter::ShortMonthName(int month) const {
    FW_CHECK(month >= 0 && static_cast<std::size_t>(month) < shortMonthNames.size());
    return shortMonthNames[static_cast<std::size_t>(month)];
}

std::string FWStringConverter::LongMonthName(int month) const {
    FW_CHECK(month >= 0 && static_cast<std::size_t>(month) < longMonthNames.size());
    return longMonthNames[static_cast<std::size_t>(month)];
}

FWStringConverter& FWPortableConverter() {
    // A function-local static: C++ makes its construction on the first call thread-safe, and it is
    // destroyed at exit.
    static FWStringConverter converter(FWStringConverter::Mode::kPortable);
    return converter;
}
