#pragma once

// Text in the 8-bit and multi-byte character sets that ICU converts (windows-1252,
// ISO-8859-15, Shift_JIS, ...), decoded to UTF-8 through ICU's converters, and ICU's guess
// of the character set of bytes that are not UTF-8. Pure functions; nothing throws apart from
// std::bad_alloc.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

/// The name under which `name` is registered as a character set (its MIME name, else its IANA
/// name, else ICU's own), lower-cased: "latin1" gives "iso-8859-1", "CP1252" "windows-1252".
/// Empty when ICU knows no converter of that name.
std::string CharsetCanonicalName(std::string_view name);

/// The most bytes DecodeCharsetInPlace hands ICU at a time.
inline constexpr std::size_t kCharsetPieceBytes = std::size_t{64} << 20;

/// Decodes `bytes` in the character set `charset` to UTF-8 in place, in pieces of at most
/// `pieceBytes` bytes (a character cut between two pieces is decoded whole), so any size
/// decodes. A byte sequence that is not valid in the set (or has no Unicode mapping) stops the
/// decoding: `bytes` is then left empty and the result is false. An unknown set gives false
/// as well.
bool DecodeCharsetInPlace(std::string& bytes, std::string_view charset, std::size_t pieceBytes = kCharsetPieceBytes);

/// The words of a UTF-8 text (runs of letters) that hold a letter outside ASCII, and how many
/// of them mix Latin letters with letters of another script. Text read in its own code page
/// keeps each word in one script; a Western text read in a Cyrillic or Greek one turns its
/// accented letters into that script's inside Latin words ("München" read as windows-1251
/// gives "Mьnchen").
struct FWWordScripts {
    std::size_t nonAsciiWords = 0;
    std::size_t mixedWords = 0;
};
FWWordScripts CountWordScripts(std::string_view text);

/// ICU's charset detector's best guess for `bytes`: the set's name as the detector gives it
/// ("ISO-8859-1", "Shift_JIS", ...) and its confidence from 0 to 100. Only the lines that hold
/// bytes of 0x80 and above are shown to the detector (at most 64 KiB of them), so a large list
/// costs little. An empty name when the detector has no answer.
struct FWCharsetGuess {
    std::string name;
    std::int32_t confidence = 0;
    /// The bytes of 0x80 and above the detector saw: few of them make a weak guess.
    std::size_t nonAsciiBytes = 0;
    /// The words of the lines the detector saw as they read in the named set; none when the
    /// lines do not decode in it. The detector's confidence comes from letter sequences of
    /// running prose, which lists of names and places match poorly: the words tell more there.
    FWWordScripts words;
};
FWCharsetGuess GuessCharset(std::string_view bytes);
