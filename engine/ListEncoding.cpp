#include "engine/ListEncoding.h"

#include "framework/base/FWCharsetDecoding.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

/// Multi-byte sets: the detector tells them apart from Western text reliably.
constexpr std::array<std::string_view, 8> kMultiByteGuesses = {
    "Shift_JIS", "EUC-JP", "EUC-KR", "GB18030", "Big5", "ISO-2022-JP", "ISO-2022-KR", "ISO-2022-CN"};
/// Non-Western 8-bit sets: believed only with more evidence, since a few accented Western
/// letters can look like them. The detector's confidence in them stays low on lists of names
/// and places (Russian address lines in windows-1251 score about 25 of 100), so the evidence
/// is the text itself: read in the named set, its words keep to one script each, where a
/// Western text read in it gives words such as "Mьnchen".
constexpr std::array<std::string_view, 10> kNonWesternGuesses = {
    "windows-1251", "KOI8-R", "ISO-8859-5", "windows-1256", "ISO-8859-6",
    "ISO-8859-7",   "windows-1253", "ISO-8859-8", "windows-1255", "ISO-8859-8-I"};
constexpr std::int32_t kMultiByteConfidence = 30;
constexpr std::size_t kNonWesternBytes = 32;
/// At most one word in this many may mix Latin letters with another script's (a brand name
/// beside a Cyrillic ending, say).
constexpr std::size_t kWordsPerMixedWord = 10;

template <std::size_t N>
bool Names(const std::array<std::string_view, N>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

/// True when the detector's guess is believed rather than read as Western European text.
bool Believed(const FWCharsetGuess& guess) {
    if (Names(kMultiByteGuesses, guess.name)) return guess.confidence >= kMultiByteConfidence;
    const FWWordScripts& words = guess.words;
    return Names(kNonWesternGuesses, guess.name) && guess.nonAsciiBytes >= kNonWesternBytes &&
           words.nonAsciiWords > 0 && words.mixedWords * kWordsPerMixedWord <= words.nonAsciiWords;
}

bool StartsWith(std::string_view bytes, std::string_view prefix) { return bytes.substr(0, prefix.size()) == prefix; }

/// The Unicode shape a name gives, or nothing for a name that is not a Unicode one.
std::optional<FWEncoding> UnicodeShape(std::string_view canonical, std::string_view bytes) {
    if (canonical == "utf-8" || canonical == "us-ascii") return FWEncoding{1, false, StartsWith(bytes, kUtf8Bom)};
    const FWEncoding detected = DetectEncoding(bytes);
    for (const int width : {2, 4}) {
        const std::string name = width == 2 ? "utf-16" : "utf-32";
        const std::string littleMark = width == 2 ? std::string("\xFF\xFE", 2) : std::string("\xFF\xFE\0\0", 4);
        const std::string bigMark = width == 2 ? std::string("\xFE\xFF", 2) : std::string("\0\0\xFE\xFF", 4);
        if (canonical == name + "le") return FWEncoding{width, true, StartsWith(bytes, littleMark)};
        if (canonical == name + "be") return FWEncoding{width, false, StartsWith(bytes, bigMark)};
        if (canonical == name) {
            if (StartsWith(bytes, littleMark)) return FWEncoding{width, true, true};
            if (StartsWith(bytes, bigMark)) return FWEncoding{width, false, true};
            return FWEncoding{width, detected.width == width && detected.littleEndian, false};
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<ListEncoding> ListEncodingNamed(std::string_view name, std::string_view bytes) {
    const std::string canonical = CharsetCanonicalName(name);
    if (canonical.empty()) return std::nullopt;
    if (const std::optional<FWEncoding> shape = UnicodeShape(canonical, bytes)) return ListEncoding{*shape, {}};
    return ListEncoding{{1, false, false}, canonical};
}

bool DecodeListBytes(std::string& bytes, const ListEncoding& encoding) {
    if (!encoding.charset.empty()) return DecodeCharsetInPlace(bytes, encoding.charset);
    const FWEncoding& shape = encoding.shape;
    if (shape.width == 1) {
        if (shape.hasBom) bytes.erase(0, std::min<std::size_t>(kUtf8Bom.size(), bytes.size()));
    } else {
        bytes = ToUtf8(bytes, shape.width, shape.littleEndian, shape.hasBom);
    }
    return true;
}

std::string ListFileType(const ListEncoding& encoding, std::string_view text, std::uint64_t charCount) {
    if (!encoding.charset.empty()) return "text/plain; charset=" + encoding.charset;
    const FWEncoding& shape = encoding.shape;
    const std::string littleEndianMark = shape.littleEndian && !shape.hasBom ? "le" : "";
    if (shape.width == 4) return "text/plain; charset=utf-32" + littleEndianMark;
    if (shape.width == 2) return "text/plain; charset=utf-16" + littleEndianMark;
    if (IsAscii(text)) return "text/plain; charset=us-ascii";
    if (charCount != 0) return "text/plain; charset=utf-8";
    return "text/plain";
}

std::string CodePageOfFileType(std::string_view fileType) {
    constexpr std::string_view kCharset = "charset=";
    const std::size_t at = fileType.find(kCharset);
    if (at == std::string_view::npos) return {};
    std::string_view name = fileType.substr(at + kCharset.size());
    name = name.substr(0, name.find_first_of("; "));
    for (const std::string_view unicode : {"us-ascii", "utf-8", "utf-16", "utf-16le", "utf-32", "utf-32le"})
        if (name == unicode) return {};
    return std::string(name);
}

std::string DecodeGuessedCharset(std::string& bytes, std::string& why) {
    const FWCharsetGuess guess = GuessCharset(bytes);
    const std::string detector = guess.name.empty()
                                     ? std::string("ICU's charset detector has no answer")
                                     : "ICU's charset detector names " + guess.name + " (confidence " +
                                           std::to_string(guess.confidence) + ")";
    if (Believed(guess)) {
        std::string text = bytes;
        if (DecodeCharsetInPlace(text, guess.name)) {
            bytes.swap(text);
            why = "the bytes are not valid UTF-8; " + detector;
            return CharsetCanonicalName(guess.name);
        }
    }
    // ICU's windows-1252 maps every byte (the five it leaves undefined to C1 controls).
    DecodeCharsetInPlace(bytes, "windows-1252");
    why = "the bytes are not valid UTF-8; " + detector + ": read as Western European text";
    return "windows-1252";
}
