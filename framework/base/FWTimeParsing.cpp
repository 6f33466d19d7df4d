#include "framework/base/FWStringConverter.h"

#include "framework/base/FWAscii.h"
#include "framework/base/FWCaseFolding.h"
#include "framework/base/FWTime.h"

#include <algorithm>
#include <limits>

namespace {

// Years of one or two digits below this belong to the 2000s, the others to the 1900s.
constexpr int kTwoDigitYearPivot = 38;
constexpr std::size_t kMonthNameBytes = 3;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The value of a run of digits, saturated so that absurd runs stay representable.
int DigitsValue(std::string_view digits) {
    constexpr int kLargest = std::numeric_limits<int>::max() / 10 - 9;
    int value = 0;
    for (const char c : digits) {
        value = std::min(value, kLargest) * 10 + (c - '0');
    }
    return value;
}

// How many digits of a run of `runLength` digits the year field takes. Compact forms write a
// whole date as one run (for example "160114" or "20160114"), recognised by the count of all
// digits in the text.
std::size_t YearDigits(std::size_t runLength, std::size_t digitsInText) {
    if (runLength > 4) {
        if (digitsInText == 6 || digitsInText == 12) return 2;
        if (digitsInText == 8 || digitsInText == 14) return 4;
    }
    return runLength;
}

}  // namespace

std::int64_t FWStringConverter::ParseTime(std::string_view text, std::string_view order, bool utc) const {
    // 1. Date fields in the given order, then hour, minute, second and am/pm.
    std::string pattern = AsciiLowered(order);
    pattern += "HMSp";
    std::tm fields{};
    fields.tm_mday = 1;
    fields.tm_year = 70;

    // 2. Compare in lower case.
    const std::string lowered = LowerCaseUnicode(text);
    const bool hasP = lowered.find('p') != std::string::npos;
    const auto digitsInText = static_cast<std::size_t>(std::count_if(lowered.begin(), lowered.end(), IsDigit));

    // 3. Walk the text, filling one field per run of digits or month name.
    std::size_t field = 0;
    std::size_t position = 0;
    while (position < lowered.size() && field < pattern.size()) {
        const char current = pattern[field];
        if (IsDigit(lowered[position])) {
            std::size_t runEnd = position;
            while (runEnd < lowered.size() && IsDigit(lowered[runEnd])) ++runEnd;
            const std::size_t runLength = runEnd - position;
            const std::size_t taken = current == 'y' ? YearDigits(runLength, digitsInText) : std::min<std::size_t>(runLength, 2);
            const int value = DigitsValue(std::string_view(lowered).substr(position, taken));
            switch (current) {
                case 'd': fields.tm_mday = value; break;
                case 'm': fields.tm_mon = value - 1; break;
                case 'y':
                    if (taken >= 3) {
                        fields.tm_year = value - 1900;
                    } else {
                        fields.tm_year = value < kTwoDigitYearPivot ? value + 100 : value;
                    }
                    break;
                case 'H': fields.tm_hour = value; break;
                case 'M': fields.tm_min = value; break;
                case 'S': fields.tm_sec = value; break;
                default: break;
            }
            position += taken;
            ++field;
        } else if (IsLetterAt(lowered, position)) {
            std::size_t runEnd = position;
            while (IsLetterAt(lowered, runEnd)) runEnd += Utf8Length(lowered[runEnd]);
            const std::string_view run = std::string_view(lowered).substr(position, runEnd - position);
            if (current == 'm' && run.size() > 2) {
                const std::string_view prefix = run.substr(0, kMonthNameBytes);
                for (std::size_t month = 0; month < shortMonthNames.size(); ++month) {
                    if (EqualsFolded(prefix, shortMonthNames[month]) || EqualsFolded(prefix, longMonthNames[month])) {
                        fields.tm_mon = static_cast<int>(month);
                        ++field;
                        break;
                    }
                }
            } else if ((current == 'M' || current == 'S' || current == 'p') && fields.tm_hour < 12 && hasP) {
                fields.tm_hour += 12;
            }
            position = runEnd;
        } else {
            ++position;
        }
    }

    // 4. The time of the fields.
    return MakeTime(fields, utc);
}

std::string FWStringConverter::DateOrderOf(std::string_view format) const {
    std::string order;
    for (std::size_t i = 0; i + 1 < format.size() && order.size() < 3; ++i) {
        if (format[i] != '%') continue;
        switch (format[++i]) {
            case 'B':
            case 'b':
            case 'm': order += 'm'; break;
            case 'Y':
            case 'y': order += 'y'; break;
            case 'd': order += 'd'; break;
            case 'c':
            case 'x': return DateOrder();
            default: break;
        }
    }
    return order;
}
