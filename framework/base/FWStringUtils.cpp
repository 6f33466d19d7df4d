/*
 * Implements the string helpers declared in the header: search-and-replace built on one shared
 * scanner, per-character substitution, UTF-8-aware prefix cutting, trimming, quoting, ASCII
 * case-insensitive comparison, line-ending conversion, byte dumping and printf-style formatting
 * into a fixed stack buffer. The functions share no state. Apart from allocation failures, only
 * ReplaceAll and Replace throw, through RequireSearch, and they do so before any text changes.
 */
#include "framework/base/FWStringUtils.h"

#include "framework/base/FWAscii.h"
#include "framework/base/FWException.h"

#include <algorithm>
#include <array>
#include <cstdarg>
#include <cstdio>

namespace {

// Format writes into a stack array of this size, so output beyond 3999 bytes is cut and the
// terminating NUL always fits.
constexpr std::size_t kFormatBufferBytes = 4000;
// An empty search matches at every position, so it is rejected before any text is touched.
void RequireSearch(std::string_view search) {
    if (search.empty()) FW_THROW(FWEValueRequired, "search string");
}

// Replaces occurrences from the start; `limit` 0 means no limit.
std::size_t ReplaceOccurrences(std::string& text, std::string_view search, std::string_view replacement,
                               std::size_t limit) {
    std::size_t count = 0;
    std::size_t position = text.find(search);
    while (position != std::string::npos) {
        text.replace(position, search.size(), replacement);
        ++count;
        // With limit 0 this never fires, because count is already at least 1 here; with limit 1
        // the loop stops after the first replacement.
        if (count == limit) break;
        // Resuming after the inserted text keeps a replacement that contains `search` from being
        // matched again; e.g. "a" to "aa" on "aa" gives "aaaa" with count 2.
        position = text.find(search, position + replacement.size());
    }
    return count;
}

}  // namespace

std::size_t ReplaceAll(std::string& text, std::string_view search, std::string_view replacement) {
    RequireSearch(search);
    // Equal search and replacement would leave the text as it is, so the scan is skipped and 0 is
    // reported even if matches exist.
    if (search == replacement) return 0;
    return ReplaceOccurrences(text, search, replacement, 0);
}

std::string Replace(std::string_view text, std::string_view search, std::string_view replacement, bool all) {
    RequireSearch(search);
    std::string result(text);
    if (search != replacement) ReplaceOccurrences(result, search, replacement, all ? 0 : 1);
    return result;
}

std::string ReplaceChars(std::string_view text, std::string_view from, std::string_view to) {
    std::string result(text);
    std::string_view replacement;
    for (std::size_t i = 0; i < from.size(); ++i) {
        // Once `to` runs out, replacement keeps its last value, or stays the empty view when `to`
        // is empty, which deletes matches. Example: from "abc" and to "x" turn a, b and c all into
        // x.
        if (i < to.size()) replacement = to.substr(i, 1);
        const char original = from[i];
        std::string next;
        // Each pass builds a fresh string because a deletion makes the output shorter than its
        // input.
        next.reserve(result.size());
        for (const char c : result) {
            if (c == original) {
                next += replacement;
            } else {
                next += c;
            }
        }
        result = std::move(next);
    }
    return result;
}

std::size_t Utf8PrefixLength(std::string_view text, std::size_t limit) {
    // No cut is needed here, and it also guarantees that text[limit] below is in range.
    if (text.size() <= limit) return text.size();
    std::size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0U) == 0x80U) --end;
    return end;
}

std::string_view Utf8Prefix(std::string_view text, std::size_t limit) {
    return text.substr(0, Utf8PrefixLength(text, limit));
}

std::string TrimLeft(std::string_view text) {
    const std::size_t first = text.find_first_not_of(kAsciiSpace);
    return first == std::string_view::npos ? std::string() : std::string(text.substr(first));
}

std::string TrimRight(std::string_view text) {
    const std::size_t last = text.find_last_not_of(kAsciiSpace);
    return last == std::string_view::npos ? std::string() : std::string(text.substr(0, last + 1));
}

std::string Quote(std::string_view text) {
    // A text that merely opens with a quote is returned untouched, even without a closing one.
    if (!text.empty() && text.front() == '"') return std::string(text);
    std::string result;
    result.reserve(text.size() + 2);
    result += '"';
    result += text;
    result += '"';
    return result;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}

bool LessIgnoreCase(std::string_view a, std::string_view b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        // The unsigned casts put bytes 0x80 and above after all ASCII, whatever the signedness of
        // char.
        return static_cast<unsigned char>(AsciiLower(x)) < static_cast<unsigned char>(AsciiLower(y));
    });
}

std::string ToCRLF(std::string_view text) {
    std::string result;
    // One extra byte per sixteen is room for breaks that gain a CR.
    result.reserve(text.size() + text.size() / 16);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r') {
            result += "\r\n";
            // A CR LF pair is copied once as CR LF, not doubled.
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else if (c == '\n') {
            result += "\r\n";
        } else {
            result += c;
        }
    }
    return result;
}

std::string EnsureTrailingNewline(std::string_view text) {
    std::string result(text);
    if (!result.empty() && result.back() != '\n') result += '\n';
    return result;
}

std::string ChompNewline(std::string_view text) {
    if (!text.empty() && text.back() == '\n') {
        text.remove_suffix(1);
        // Only a CR directly before the removed LF goes; a lone trailing CR is kept.
        if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    }
    return std::string(text);
}

std::string Indent(std::string_view text, std::string_view prefix) {
    std::string result(prefix);
    for (const char c : text) {
        result += c;
        // A text ending in LF therefore ends with the prefix as well.
        if (c == '\n') result += prefix;
    }
    return result;
}

std::string Dump(std::string_view bytes) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string result;
    result.reserve(bytes.size());
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        // CR and LF are kept so the dump keeps its line structure.
        if ((byte >= 0x20 && byte <= 0x7E) || c == '\r' || c == '\n') {
            result += c;
        } else {
            result += '<';
            // Example: byte 0x1B becomes "<1B>".
            result += kHex[byte >> 4];
            result += kHex[byte & 0x0F];
            result += '>';
        }
    }
    return result;
}

std::string Format(const char* format, ...) {
    std::array<char, kFormatBufferBytes> buffer{};
    va_list arguments;
    va_start(arguments, format);
    const int written = std::vsnprintf(buffer.data(), buffer.size(), format, arguments);
    va_end(arguments);
    if (written < 0) return std::string();
    // vsnprintf returns the length the full result would have had, which can exceed the buffer, so
    // it is clamped to the 3999 bytes actually written.
    return std::string(buffer.data(), std::min(static_cast<std::size_t>(written), buffer.size() - 1));
}
