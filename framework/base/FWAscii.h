#pragma once

// ASCII character classes and case, the same whatever the process locale: the rules of the
// classic "C" locale, under which bytes 0x80 and above are neither space nor letters, so
// UTF-8 sequences pass through unchanged.

#include <string>
#include <string_view>

/// The white space of the "C" locale: blank, TAB, LF, VT, FF and CR.
inline constexpr std::string_view kAsciiSpace = " \t\n\v\f\r";

constexpr bool IsAsciiSpace(char c) noexcept {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

constexpr char AsciiLower(char c) noexcept {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

/// `text` with A-Z lower-cased and every other byte kept.
inline std::string AsciiLowered(std::string_view text) {
    std::string lowered(text);
    for (char& c : lowered) c = AsciiLower(c);
    return lowered;
}
