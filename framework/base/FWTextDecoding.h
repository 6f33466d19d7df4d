#pragma once

// Text decoding and delimited fields. Every function here is pure: no state, no exceptions
// (apart from std::bad_alloc), byte-wise on UTF-8 unless said otherwise. Character classes
// are those of the classic "C" locale: bytes 0x80 and above belong to no class.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

/// The shape of raw text bytes: code unit width (1, 2 or 4), byte order of 2- and 4-byte
/// units, and whether the bytes begin with a byte-order mark.
struct FWEncoding {
    int width;
    bool littleEndian;
    bool hasBom;
};

/// Guesses the shape of `bytes` from a byte-order mark, else from where zero bytes sit.
/// A width-2 or width-4 result is only ever given for a byte count that is a multiple of it.
FWEncoding DetectEncoding(std::string_view bytes);

/// Converts `bytes` of the given shape to UTF-8. Width 1 is passed through without
/// validation (minus a 3-byte BOM). Width 2 and 4 yield an empty text when the byte count is
/// not a multiple of the width; surrogate pairs combine, while an unpaired surrogate, a
/// 32-bit unit in U+D800-U+DFFF or a unit above U+10FFFF becomes U+FFFD. Other widths give "".
std::string ToUtf8(std::string_view bytes, int width, bool littleEndian, bool hasBom);

/// DetectEncoding followed by ToUtf8.
std::string DecodeText(std::string_view bytes);

/// DecodeText on a buffer the caller owns, reusing it: a UTF-8 input costs no copy at all.
void DecodeTextInPlace(std::string& bytes);

/// The line break of `text`, judged by its first CR or LF: "\r\n", "\r" or "\n"; `fallback`
/// when the text holds neither.
std::string DetectLineBreak(std::string_view text, std::string_view fallback);

/// `text` with every CR LF pair and every lone CR turned into one LF.
std::string NormalizeLineBreaks(std::string_view text);

/// NormalizeLineBreaks on a buffer the caller owns; the text only ever shrinks.
void NormalizeLineBreaksInPlace(std::string& text);

/// The number of UTF-16 code units `text` decodes to under strict UTF-8 rules (no overlong
/// forms, no surrogates, nothing above U+10FFFF, no cut sequences); 0 for an empty or
/// invalid text.
std::size_t CountCharacters(std::string_view text);

/// `text` with each ill-formed UTF-8 sequence (each maximal subpart of one, as Unicode
/// recommends: cut sequences, overlong forms, encoded surrogates, values above U+10FFFF, stray
/// bytes) replaced by U+FFFD; well-formed text comes back unchanged. For showing or writing text
/// whose bytes may not be UTF-8 (a file name, a header cell read in the wrong encoding).
std::string ReplaceIllFormedUtf8(std::string_view text);

/// True when every byte is below 0x80 (also for an empty text).
bool IsAscii(std::string_view text);

/// Splits a delimited line at `separator`, honouring double quotes: a separator only ends a
/// field when the field so far holds an even number of quote characters. Fields are then
/// unquoted (outer quotes dropped, doubled quotes made single), except with LF as separator:
/// those pieces are raw records that keep their quotes, and a quoted LF stays inside one.
/// An empty text gives no fields; a trailing separator gives a trailing empty field.
std::vector<std::string> SplitFields(std::string_view text, char separator);

/// SplitFields into `fields`, which is replaced; the strings already in it keep their
/// storage, so splitting line after line into the same vector rarely allocates.
void SplitFields(std::string_view text, char separator, std::vector<std::string>& fields);

/// SplitFields at LF as views into `text` (valid while `text` is), replacing `records`.
void SplitRecords(std::string_view text, std::vector<std::string_view>& records);

/// The pieces of `text` between occurrences of `delimiter`, without quote handling; a
/// trailing delimiter gives a trailing empty piece. An empty text gives no pieces, an empty
/// delimiter the whole text as one piece.
std::vector<std::string> SplitText(std::string_view text, std::string_view delimiter);

/// `text` without its enclosing double quotes when it has them (2 bytes at least).
std::string Unquote(std::string_view text);

/// `text` without leading and trailing white space (space, TAB, LF, VT, FF, CR).
std::string Trim(std::string_view text);

/// `field` as it is written in a delimited line: quotes doubled, and the whole enclosed in
/// quotes when it held a quote, the separator, a control character or a byte 0x80 and above.
std::string QuoteField(std::string_view field, char separator);

/// One delimited line: with LF the fields joined as they are, otherwise each field through
/// QuoteField, joined with the separator.
std::string JoinFields(const std::vector<std::string>& fields, char separator);

/// ASCII case mapping: A-Z and a-z change, every other byte stays.
std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);
