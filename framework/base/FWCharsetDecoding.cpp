/*
 * Converts bytes in a named character set to UTF-8 with ICU, and guesses the set of bytes that are
 * not UTF-8. GuessCharset takes the lines that hold high bytes from NonAsciiLines and gives them
 * to ICU's detector. It then decodes the same lines in the guessed set through
 * DecodeCharsetInPlace and scores their words with CountWordScripts, so a guess carries both the
 * detector's confidence and how its words read. CharsetCanonicalName maps any alias ICU knows to
 * one lower-cased registered name. ICU handles are held by unique_ptr with the closers below, so
 * every early return closes them.
 */
#include "framework/base/FWCharsetDecoding.h"

#include <unicode/ucnv.h>
#include <unicode/ucsdet.h>
#include <unicode/uchar.h>
#include <unicode/uscript.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

namespace {

/// UTF-16 code units between the two converters of a decoding.
constexpr std::size_t kPivotUnits = 4096;
/// The most bytes the detector sees: enough for a confident guess, little time on big lists.
constexpr std::size_t kGuessSample = 64 * 1024;

// Deleter for std::unique_ptr, so a converter is closed on every return path of its function.
struct ConverterCloser {
    void operator()(UConverter* converter) const { ucnv_close(converter); }
};
struct DetectorCloser {
    void operator()(UCharsetDetector* detector) const { ucsdet_close(detector); }
};

std::string AsciiLower(std::string_view text) {
    std::string lower(text);
    for (char& byte : lower)
        if (byte >= 'A' && byte <= 'Z') byte = static_cast<char>(byte - 'A' + 'a');
    return lower;
}

/// The lines of `bytes` that hold a byte of 0x80 or above, joined by LF, up to the sample size.
std::string NonAsciiLines(std::string_view bytes) {
    std::string sample;
    std::size_t start = 0;
    // The loop stops once the sample reaches kGuessSample, and a line is cut to what still fits,
    // so its LF may put the sample one byte past the limit. Example: "id\nMünchen\n" gives
    // "München\n", and the ASCII line "id" is left out.
    while (start < bytes.size() && sample.size() < kGuessSample) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string_view::npos) end = bytes.size();
        const std::string_view line = bytes.substr(start, end - start);
        if (std::any_of(line.begin(), line.end(), [](char byte) { return static_cast<unsigned char>(byte) >= 0x80U; }))
            sample.append(line.substr(0, kGuessSample - sample.size())).push_back('\n');
        start = end + 1;
    }
    return sample;
}

}  // namespace

std::string CharsetCanonicalName(std::string_view name) {
    if (name.empty()) return {};
    const std::string terminated(name);
    UErrorCode status = U_ZERO_ERROR;
    // Alias index 0 is ICU's own converter name, which is the key the standard-name lookups need.
    // An unknown name fails or gives null, hence the empty result.
    const char* icuName = ucnv_getAlias(terminated.c_str(), 0, &status);
    if (U_FAILURE(status) || icuName == nullptr) return {};
    // MIME is tried before IANA, and ICU's own name is used only when neither standard lists the
    // converter.
    for (const char* standard : {"MIME", "IANA"}) {
        status = U_ZERO_ERROR;
        const char* named = ucnv_getStandardName(icuName, standard, &status);
        if (U_SUCCESS(status) && named != nullptr) return AsciiLower(named);
    }
    return AsciiLower(icuName);
}

bool DecodeCharsetInPlace(std::string& bytes, std::string_view charset, std::size_t pieceBytes) {
    const std::string name(charset);
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<UConverter, ConverterCloser> converter(ucnv_open(name.c_str(), &status));
    const std::unique_ptr<UConverter, ConverterCloser> utf8(ucnv_open("UTF-8", &status));
    if (U_FAILURE(status)) return false;
    // The STOP callback turns an invalid or unmapped sequence into a failure status instead of
    // U+FFFD, which is what makes the decode all or nothing.
    ucnv_setToUCallBack(converter.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    if (U_FAILURE(status)) return false;
    // ICU's converters keep the state of a character cut between two pieces, so the pieces
    // may end anywhere and none is larger than ICU's 32-bit lengths allow.
    pieceBytes = std::clamp<std::size_t>(pieceBytes, 1, kCharsetPieceBytes);
    std::array<UChar, kPivotUnits> pivot{};
    UChar* pivotSource = pivot.data();
    UChar* pivotTarget = pivot.data();
    std::string text;
    const char* source = bytes.data();
    const char* const sourceEnd = bytes.data() + bytes.size();
    // Both converters are reset only on the first call. Later calls must keep the state of a
    // character cut at a piece boundary and the units still waiting in the pivot.
    bool reset = true;
    do {
        const char* const pieceEnd = source + std::min<std::size_t>(pieceBytes, static_cast<std::size_t>(sourceEnd - source));
        // Only the last piece flushes, so a sequence left incomplete is an error at the end of the
        // bytes and not at a piece boundary. Example: 100 MiB with 64 MiB pieces runs one 64 MiB
        // piece unflushed, then a 36 MiB piece flushed.
        const bool flush = pieceEnd == sourceEnd;
        do {
            // One source byte never gives more than three UTF-8 bytes in any set ICU converts
            // (a four-byte UTF-8 character comes from two source bytes at least).
            const std::size_t written = text.size();
            // Leaves room for three UTF-8 bytes per source byte left in the piece, plus three per
            // pivot unit still pending. For 10 bytes left that is 30 + 12288 + 4 spare bytes. On
            // U_BUFFER_OVERFLOW_ERROR the loop grows the text and calls again from where target
            // and source stopped.
            text.resize(written + static_cast<std::size_t>(pieceEnd - source) * 3 + kPivotUnits * 3 + 4);
            char* target = text.data() + written;
            status = U_ZERO_ERROR;
            ucnv_convertEx(utf8.get(), converter.get(), &target, text.data() + text.size(), &source, pieceEnd,
                           pivot.data(), &pivotSource, &pivotTarget, pivot.data() + pivot.size(), reset, flush, &status);
            reset = false;
            // Trims to the bytes actually written, so the next resize appends after them.
            text.resize(static_cast<std::size_t>(target - text.data()));
        } while (status == U_BUFFER_OVERFLOW_ERROR);
        if (U_FAILURE(status)) {
            // A failure empties bytes, so callers never see half-decoded text.
            bytes.clear();
            return false;
        }
    } while (source != sourceEnd);
    bytes.swap(text);
    return true;
}

FWCharsetGuess GuessCharset(std::string_view bytes) {
    const std::string sample = NonAsciiLines(bytes);
    // With no high bytes there is nothing to guess, and the result has an empty name.
    if (sample.empty()) return {};
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<UCharsetDetector, DetectorCloser> detector(ucsdet_open(&status));
    if (U_FAILURE(status)) return {};
    ucsdet_setText(detector.get(), sample.data(), static_cast<std::int32_t>(sample.size()), &status);
    const UCharsetMatch* match = ucsdet_detect(detector.get(), &status);
    if (U_FAILURE(status) || match == nullptr) return {};
    FWCharsetGuess guess;
    const char* name = ucsdet_getName(match, &status);
    guess.confidence = ucsdet_getConfidence(match, &status);
    if (U_FAILURE(status) || name == nullptr) return {};
    guess.name = name;
    for (const char byte : sample) guess.nonAsciiBytes += static_cast<unsigned char>(byte) >= 0x80U ? 1U : 0U;
    std::string decoded = sample;
    // The decode uses the detector's name as given. If it fails, words stays zero, which marks
    // lines that do not read in the guessed set.
    if (DecodeCharsetInPlace(decoded, guess.name)) guess.words = CountWordScripts(decoded);
    return guess;
}

FWWordScripts CountWordScripts(std::string_view text) {
    FWWordScripts counts;
    bool nonAscii = false;
    bool latin = false;
    bool otherScript = false;
    // A word ends at each non-letter and at the end of the text. It counts only if it held a
    // letter at or above U+0080, and counts as mixed only if it held both Latin and another
    // script. Example: "Mьnchen" has M (Latin) and ь (Cyrillic), so it adds one to both counts.
    const auto endWord = [&] {
        if (nonAscii) {
            ++counts.nonAsciiWords;
            if (latin && otherScript) ++counts.mixedWords;
        }
        nonAscii = latin = otherScript = false;
    };
    // Bytes that are not UTF-8 become U+FFFD, which is no letter.
    const icu::UnicodeString unicode = icu::UnicodeString::fromUTF8(
        icu::StringPiece(text.data(), static_cast<std::int32_t>(std::min<std::size_t>(text.size(), INT32_MAX))));
    for (std::int32_t at = 0; at < unicode.length(); at = unicode.moveIndex32(at, 1)) {
        const UChar32 character = unicode.char32At(at);
        if (!u_isalpha(character)) {
            endWord();
            continue;
        }
        if (character >= 0x80) nonAscii = true;
        UErrorCode status = U_ZERO_ERROR;
        const UScriptCode script = uscript_getScript(character, &status);
        if (script == USCRIPT_LATIN) {
            latin = true;
        } else if (script != USCRIPT_COMMON && script != USCRIPT_INHERITED) {
            otherScript = true;
        }
    }
    endWord();
    return counts;
}
