#pragma once

// Free functions on UTF-8 byte strings shared by the whole framework. Unless a function says
// otherwise it returns a new string, leaves its arguments alone, never throws, and uses the
// character classes of the classic "C" locale (ASCII only).
//
// This header also brings in the rest of the family: ASCII classes, case folding and letters, code pages,
// escaping, inflating, and the text decoding and field functions (Trim, Unquote...).

#include "framework/base/FWAscii.h"
#include "framework/base/FWCaseFolding.h"
#include "framework/base/FWCodePage.h"
#include "framework/base/FWEscaping.h"
#include "framework/base/FWInflate.h"
#include "framework/base/FWTextDecoding.h"

#include <cstddef>
#include <string>
#include <string_view>

/// Replaces, in place, every non-overlapping occurrence of `search` scanning left to right;
/// replaced text is not scanned again. Returns the number of replacements (0 without scanning
/// when search and replacement are equal). Throws FWEValueRequired("search string") when
/// `search` is empty.
std::size_t ReplaceAll(std::string& text, std::string_view search, std::string_view replacement);

/// Like ReplaceAll on a copy; with `all` false only the first occurrence is replaced.
/// Throws FWEValueRequired("search string") when `search` is empty.
std::string Replace(std::string_view text, std::string_view search, std::string_view replacement, bool all = true);

/// For each position i of `from`, in order, every occurrence of from[i] becomes to[i]. Where `to`
/// is shorter, the last replacement character it had is used again; with an empty `to` the
/// characters of `from` are deleted. The positions are applied one after the other, so a
/// character produced by an earlier position is replaced again by a later one.
std::string ReplaceChars(std::string_view text, std::string_view from, std::string_view to);

/// The length of the longest prefix of `text` that holds at most `limit` bytes and does not
/// split a UTF-8 sequence: a cut inside the text moves back past continuation bytes.
std::size_t Utf8PrefixLength(std::string_view text, std::size_t limit);
/// That prefix.
std::string_view Utf8Prefix(std::string_view text, std::size_t limit);

/// Without leading (TrimLeft) or trailing (TrimRight) blanks, tabs, LF, VT, FF and CR.
std::string TrimLeft(std::string_view text);
std::string TrimRight(std::string_view text);

/// The text in double quotes, unless it already begins with a double quote.
std::string Quote(std::string_view text);

/// Equal length and equal bytes after ASCII lower-casing.
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
/// Byte order after ASCII lower-casing; a proper prefix sorts first.
bool LessIgnoreCase(std::string_view a, std::string_view b);

/// Every LF not preceded by CR and every lone CR become CR LF.
std::string ToCRLF(std::string_view text);
/// A non-empty text that does not end with LF gets one appended.
std::string EnsureTrailingNewline(std::string_view text);
/// Without one trailing LF, and then without one CR before it.
std::string ChompNewline(std::string_view text);
/// `prefix` before the text and after every LF inside it.
std::string Indent(std::string_view text, std::string_view prefix);

/// Printable ASCII (0x20 to 0x7E), CR and LF stay; every other byte reads "<XX>" in upper-case
/// hexadecimal.
std::string Dump(std::string_view bytes);

/// printf-style formatting; the result holds at most 3999 bytes (longer results are cut) and is
/// empty when the format cannot be applied.
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
