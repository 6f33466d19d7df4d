#pragma once

#include <array>
#include <clocale>
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

/// Turns numbers, truth values and points in time (seconds since 1970 UTC) into text and back.
/// A portable converter behaves the same on every machine (the classic "C" locale) and is what
/// files use; a user converter follows the user's locale (the environment's LANG, LC_ALL...)
/// and is what texts shown to the user use. The mode is fixed at construction. Texts are UTF-8.
/// A converter is not safe to share between threads while it is being changed.
class FWStringConverter {
public:
    enum class Mode : std::int32_t { kUser = 0, kPortable = 1 };

    explicit FWStringConverter(Mode converterMode);
    virtual ~FWStringConverter();
    FWStringConverter(const FWStringConverter&) = delete;
    FWStringConverter& operator=(const FWStringConverter&) = delete;

    Mode GetMode() const { return mode; }

    /// `value` in base 2 to 36 (any other base gives an empty text), digits "0-9A-Z". Base 10
    /// writes a leading "-" for negative values; other bases write the 32-bit two's complement.
    std::string IntToString(std::int32_t value, int base = 10) const;
    std::string UIntToString(std::uint32_t value, int base = 10) const;

    /// The C library's reading of a long (32-bit): leading white space and a sign accepted, base
    /// 0 picks "0x" hexadecimal, leading "0" octal or decimal; reading stops at the first unfit
    /// character; no digits give 0; values out of range give the nearest limit.
    std::int32_t StringToInt(std::string_view text, int base = 10) const;
    /// The same for an unsigned long (32-bit): a "-" negates modulo 2^32, a magnitude beyond
    /// 4294967295 gives 4294967295.
    std::uint32_t StringToUInt(std::string_view text, int base = 10) const;

    std::string BoolToString(bool value) const { return value ? "true" : "false"; }
    /// True exactly when the first character is one of "tTyY1".
    bool StringToBool(std::string_view text) const;

    /// The time formatted with strftime in the converter's locale; "%O" gives the time zone's
    /// offset ("+0000" in UTC, for example "+0200" in summer in Berlin). A negative time, or one
    /// whose year does not fit the calendar fields, gives "<invalid>".
    std::string FormatTime(std::int64_t time, std::string_view format, bool utc) const;
    /// FormatTime with the converter's time format, in local time.
    std::string FormatTime(std::int64_t time) const;

    /// Reads a time from text: `order` (for example "mdy") names the date fields in the order
    /// they appear, followed by hour, minute, second and am/pm. Fields not found keep
    /// 1970-01-01 00:00:00. Month names (short or long, any letter case) fill the month field.
    /// -1 when the fields cannot be represented.
    std::int64_t ParseTime(std::string_view text, std::string_view order, bool utc) const;

    /// The date order that a strftime format implies ("dmy" for "%d.%m.%Y"); "%c" and "%x" give
    /// DateOrder(). May have fewer than three letters ("" for "%H:%M").
    std::string DateOrderOf(std::string_view format) const;
    /// "mdy", "dmy" or "ymd": the order of the locale's "%x" date, found at construction.
    std::string DateOrder() const { return dateOrder; }

    std::string GetTimeFormat() const { return timeFormat; }
    void SetTimeFormat(std::string_view format) { timeFormat = format; }
    std::string GetNumberFormat() const { return numberFormat; }
    void SetNumberFormat(std::string_view format) { numberFormat = format; }
    char GetDecimalPoint() const { return decimalPoint; }

    /// Names in the converter's locale: weekdays from Sunday (0-6), months from January (0-11).
    std::string ShortWeekdayName(int weekday) const;
    std::string LongWeekdayName(int weekday) const;
    std::string ShortMonthName(int month) const;
    std::string LongMonthName(int month) const;

private:
    std::string FormatFields(const std::tm& fields, const std::string& format) const;
    /// `value` in `base` after a minus sign when `negative`; empty for a base out of range.
    std::string NumberText(std::uint32_t value, int base, bool negative) const;

    Mode mode;
    std::array<std::string, 7> shortWeekdayNames;
    std::array<std::string, 7> longWeekdayNames;
    std::array<std::string, 12> shortMonthNames;
    std::array<std::string, 12> longMonthNames;
    std::string numberFormat = "%.10g";
    std::string timeFormat = "%c";
    std::string dateOrder;
    char decimalPoint = '.';
    std::string_view digits = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    locale_t locale = nullptr;
};

/// The process-wide portable converter, created on first use. Set its time format during
/// start-up only; afterwards it is read-only and may be used from any thread.
FWStringConverter& FWPortableConverter();
