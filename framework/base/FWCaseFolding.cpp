#include "framework/base/FWCaseFolding.h"

#include <unicode/uchar.h>
#include <unicode/ustring.h>

#include <array>
#include <climits>
#include <cstdint>
#include <vector>

namespace {

constexpr std::array<std::uint8_t, 256> MakeUtf8Lengths() {
    std::array<std::uint8_t, 256> lengths{};
    for (std::size_t byte = 0; byte < lengths.size(); ++byte) {
        if (byte >= 0xF0 && byte < 0xF8) {
            lengths[byte] = 4;
        } else if (byte >= 0xE0 && byte < 0xF0) {
            lengths[byte] = 3;
        } else if (byte >= 0xC0 && byte < 0xE0) {
            lengths[byte] = 2;
        } else {
            lengths[byte] = 1;
        }
    }
    return lengths;
}

constexpr std::array<std::uint8_t, 256> kUtf8Lengths = MakeUtf8Lengths();

std::int32_t ToInt32(std::size_t size) {
    return static_cast<std::int32_t>(size);
}

constexpr char32_t kMalformed = static_cast<char32_t>(-1);

// Decodes the UTF-8 character at `position` strictly (no overlong forms, no surrogates, nothing
// above U+10FFFF). Returns the code point and sets `length` to its byte count, or returns
// kMalformed and sets `length` to 1 for a malformed sequence.
char32_t DecodeAt(std::string_view text, std::size_t position, std::size_t& length) {
    const auto lead = static_cast<unsigned char>(text[position]);
    const std::size_t expected = kUtf8Lengths[lead];
    length = 1;
    if (expected == 1) return lead < 0x80 ? lead : kMalformed;
    if (expected > text.size() - position) return kMalformed;
    char32_t c = lead & (0x7Fu >> expected);
    for (std::size_t i = 1; i < expected; ++i) {
        const auto next = static_cast<unsigned char>(text[position + i]);
        if ((next & 0xC0u) != 0x80u) return kMalformed;
        c = (c << 6) | (next & 0x3Fu);
    }
    constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < kSmallest[expected] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return kMalformed;
    length = expected;
    return c;
}

void AppendUtf16(std::u16string& text, char32_t c) {
    if (c < 0x10000) {
        text += static_cast<char16_t>(c);
    } else {
        text += static_cast<char16_t>(0xD7C0 + (c >> 10));
        text += static_cast<char16_t>(0xDC00 | (c & 0x3FF));
    }
}

// Applies `mapRun` to each maximal run of valid UTF-8 (decoded to UTF-16) and copies the bytes
// of malformed sequences unchanged. `mapRun` returns false when ICU fails; the run is then
// copied as it was.
template <typename MapRun>
std::string MapValidRuns(std::string_view text, MapRun mapRun) {
    // ICU counts in 32-bit offsets; texts beyond that are left as they are.
    if (text.size() > static_cast<std::size_t>(INT32_MAX)) return std::string(text);
    std::string result;
    result.reserve(text.size());
    std::u16string run;
    std::u16string mapped;
    auto flush = [&](std::size_t runStart, std::size_t runEnd) {
        if (run.empty()) return;
        if (mapRun(run, mapped)) {
            std::int32_t length = 0;
            UErrorCode status = U_ZERO_ERROR;
            u_strToUTF8(nullptr, 0, &length, mapped.data(), ToInt32(mapped.size()), &status);
            std::string bytes(static_cast<std::size_t>(length), '\0');
            status = U_ZERO_ERROR;
            u_strToUTF8(bytes.data(), length, &length, mapped.data(), ToInt32(mapped.size()), &status);
            result += U_SUCCESS(status) ? bytes : std::string(text.substr(runStart, runEnd - runStart));
        } else {
            result += text.substr(runStart, runEnd - runStart);
        }
        run.clear();
    };
    std::size_t runStart = 0;
    std::size_t position = 0;
    while (position < text.size()) {
        std::size_t length = 0;
        const char32_t c = DecodeAt(text, position, length);
        if (c == kMalformed) {
            flush(runStart, position);
            result += text[position];
            runStart = position + length;
        } else {
            AppendUtf16(run, c);
        }
        position += length;
    }
    flush(runStart, text.size());
    return result;
}

}  // namespace

std::string FoldCase(std::string_view text) {
    return MapValidRuns(text, [](const std::u16string& run, std::u16string& folded) {
        // Full folding can make a text up to three times longer.
        folded.resize(run.size() * 3 + 1);
        UErrorCode status = U_ZERO_ERROR;
        const std::int32_t length = u_strFoldCase(folded.data(), ToInt32(folded.size()), run.data(),
                                                  ToInt32(run.size()), U_FOLD_CASE_DEFAULT, &status);
        if (U_FAILURE(status)) return false;
        folded.resize(static_cast<std::size_t>(length));
        return true;
    });
}

bool EqualsFolded(std::string_view a, std::string_view b) {
    return FoldCase(a) == FoldCase(b);
}

std::string LowerCaseUnicode(std::string_view text) {
    return MapValidRuns(text, [](const std::u16string& run, std::u16string& lowered) {
        lowered.clear();
        lowered.reserve(run.size());
        for (std::size_t i = 0; i < run.size(); ++i) {
            char32_t c = run[i];
            // The run holds only well-formed surrogate pairs.
            if (c >= 0xD800 && c <= 0xDBFF) c = 0x10000 + ((c - 0xD800) << 10) + (run[++i] - 0xDC00u);
            AppendUtf16(lowered, static_cast<char32_t>(u_tolower(static_cast<UChar32>(c))));
        }
        return true;
    });
}

bool IsLetterAt(std::string_view text, std::size_t position) {
    if (position >= text.size()) return false;
    std::size_t length = 0;
    const char32_t c = DecodeAt(text, position, length);
    return c != kMalformed && u_isalpha(static_cast<UChar32>(c));
}

std::size_t Utf8Length(unsigned char leadByte) {
    return kUtf8Lengths[leadByte];
}
