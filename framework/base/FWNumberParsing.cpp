/*
 * Parses unsigned integers in the manner of strtoul from a string_view: white space, a sign, an
 * optional hex prefix, then digits, with overflow saturating.
 */
#include "framework/base/FWNumberParsing.h"

#include "framework/base/FWAscii.h"

#include <limits>

namespace {

/// The value of `c` as a digit of any base up to 36; 36 or more for a byte that is none.
unsigned DigitValue(char c) {
    if (c >= '0' && c <= '9') return static_cast<unsigned>(c - '0');
    if (c >= 'a' && c <= 'z') return static_cast<unsigned>(c - 'a') + 10U;
    if (c >= 'A' && c <= 'Z') return static_cast<unsigned>(c - 'A') + 10U;
    return 36U;
}

// The prefix counts only when a hex digit follows, so "0x" alone or "0xg" reads as the single
// digit 0.
bool HexPrefixAt(std::string_view text, std::size_t i) {
    return i + 2 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X') &&
           DigitValue(text[i + 2]) < 16U;
}

}  // namespace

std::uint64_t ParseUnsignedLong(std::string_view text, int base) {
    if (base < 0 || base == 1 || base > 36) return 0;
    std::size_t i = 0;
    while (i < text.size() && IsAsciiSpace(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if ((base == 0 || base == 16) && HexPrefixAt(text, i)) {
        base = 16;
        i += 2;
    } else if (base == 0) {
        base = i < text.size() && text[i] == '0' ? 8 : 10;
    }
    constexpr std::uint64_t kLargest = std::numeric_limits<std::uint64_t>::max();
    const auto radix = static_cast<std::uint64_t>(base);
    std::uint64_t value = 0;
    bool overflow = false;
    for (; i < text.size(); ++i) {
        const unsigned digit = DigitValue(text[i]);
        // DigitValue gives 36 for a non-digit, which is never below the radix, so reading stops
        // there.
        if (digit >= radix) break;
        // Tests whether value * radix + digit would pass the maximum, without overflowing; once
        // the flag is set, the loop still consumes digits, but the value is discarded.
        if (value > (kLargest - digit) / radix) overflow = true;
        value = value * radix + digit;
    }
    if (overflow) return kLargest;
    // Negation is modulo 2^64, so "-1" gives 18446744073709551615.
    return negative ? 0U - value : value;
}
