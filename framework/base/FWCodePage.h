#pragma once

// Conversions between byte strings in a code page and UTF-16. UTF-8 is the ANSI code page of
// this system. Every conversion takes text of any length; input that is not valid in its code
// page gives an empty result.

#include <cstdint>
#include <string>
#include <string_view>

/// The system's ANSI code page (UTF-8 here) and the UTF-8 code page.
inline constexpr std::uint32_t kCodePageAnsi = 0;
inline constexpr std::uint32_t kCodePageUtf8 = 65001;

/// The text, in the code page with the given number, as UTF-16. Supported: kCodePageAnsi,
/// kCodePageUtf8, 20127 (US-ASCII), 28591 to 28599 (ISO 8859-1 to -9) and the numbered code
/// pages that ICU knows as "cp<number>" or "windows-<number>"; any other code page gives an
/// empty result.
std::u16string CodePageToWide(std::string_view text, std::uint32_t codePage);

/// CodePageToWide with UTF-8.
std::u16string Utf8ToWide(std::string_view text);

/// UTF-16 to UTF-8; an unpaired surrogate gives an empty result.
std::string WideToUtf8(std::u16string_view wide);

/// The text, in the character set that ICU knows by `charsetName` (for example "ISO-8859-1"
/// or the codeset name of a C locale), as UTF-8; empty when the set is unknown or the text
/// is not valid in it.
std::string CharsetToUtf8(std::string_view text, const char* charsetName);
