#pragma once

// Escaping for URLs, JSON strings and XML text. Every function is total: malformed input gives
// the result described, never an exception.

#include <string>
#include <string_view>

/// ASCII letters, digits and the bytes in `unreserved` stay; every other byte becomes "%" and
/// two lower-case hexadecimal digits.
std::string EncodeURI(std::string_view text, std::string_view unreserved);

/// "+" becomes a blank, "%" and two hexadecimal digits become that byte; any other "%" stays.
std::string DecodeURI(std::string_view text);

/// A JSON string literal, always in double quotes: quote, backslash and the control characters
/// BS, TAB, LF, FF, CR are escaped, any other byte below 0x20 becomes "?", the rest (UTF-8
/// included) stays.
std::string EncodeJSON(std::string_view text);

/// Resolves the backslash escapes of a JSON string and then removes one pair of enclosing double
/// quotes. "\u" with up to four hexadecimal digits gives the single byte of the number's low
/// 8 bits; an unknown escape is dropped with its backslash, as is a backslash at the end.
std::string DecodeJSON(std::string_view text);

/// XML text: "&", "<", ">", double quote and apostrophe become entities; control characters
/// other than TAB, LF and CR are dropped; all other bytes stay.
std::string EncodeXML(std::string_view text);

/// Resolves the five predefined XML entities; the result is empty when any "&" does not begin
/// one of them.
std::string DecodeXML(std::string_view text);
