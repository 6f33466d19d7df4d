/*
 * Converts raw text bytes to UTF-8 and checks UTF-8. DetectEncoding guesses a shape from a
 * byte-order mark or from where zero bytes fall, ToUtf8 turns UTF-16 or UTF-32 units into UTF-8
 * through AppendUtf8, and DecodeText and DecodeTextInPlace chain the two. Line breaks are detected
 * or normalised to LF separately. CountCharacters validates strict UTF-8 while counting UTF-16
 * units, and ReplaceIllFormedUtf8 uses that count as a fast path before handing invalid text to
 * ICU for U+FFFD substitution. No function keeps state between calls.
 */
#include "framework/base/FWTextDecoding.h"

#include <unicode/stringpiece.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

constexpr char32_t kReplacementCharacter = 0xFFFD;

const unsigned char* Bytes(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

// Values in this range are UTF-16 surrogate halves, never scalar values on their own.
bool IsSurrogate(char32_t value) { return value >= 0xD800 && value <= 0xDFFF; }

/// Appends the UTF-8 form of a Unicode scalar value (callers have already replaced
/// surrogates and values above U+10FFFF).
void AppendUtf8(std::string& out, char32_t value) {
    if (value < 0x80) {
        out.push_back(static_cast<char>(value));
        return;
    }
    char buffer[4];
    std::size_t length = 0;
    // Example: U+00E9 gives 0xC0|(0xE9>>6) = C3 here and 0x80|(0xE9&0x3F) = A9 below.
    if (value < 0x800) {
        buffer[0] = static_cast<char>(0xC0 | (value >> 6));
        length = 2;
    } else if (value < 0x10000) {
        buffer[0] = static_cast<char>(0xE0 | (value >> 12));
        buffer[1] = static_cast<char>(0x80 | ((value >> 6) & 0x3F));
        length = 3;
    } else {
        buffer[0] = static_cast<char>(0xF0 | (value >> 18));
        buffer[1] = static_cast<char>(0x80 | ((value >> 12) & 0x3F));
        buffer[2] = static_cast<char>(0x80 | ((value >> 6) & 0x3F));
        length = 4;
    }
    // Every multi-byte form ends with the low six bits, so the last byte is filled here for all
    // three lengths.
    buffer[length - 1] = static_cast<char>(0x80 | (value & 0x3F));
    out.append(buffer, length);
}

char32_t ReadUnit16(const unsigned char* unit, bool littleEndian) {
    return littleEndian ? static_cast<char32_t>(unit[0] | (unit[1] << 8))
                        : static_cast<char32_t>((unit[0] << 8) | unit[1]);
}

char32_t ReadUnit32(const unsigned char* unit, bool littleEndian) {
    const auto b = [unit](int index) { return static_cast<char32_t>(unit[index]); };
    return littleEndian ? b(0) | (b(1) << 8) | (b(2) << 16) | (b(3) << 24)
                        : (b(0) << 24) | (b(1) << 16) | (b(2) << 8) | b(3);
}

std::string Utf16ToUtf8(const unsigned char* data, std::size_t size, bool littleEndian) {
    std::string out;
    out.reserve(size / 2 * 3);  // a unit never needs more than 3 bytes; a pair needs 4
    for (std::size_t offset = 0; offset < size; offset += 2) {
        const char32_t unit = ReadUnit16(data + offset, littleEndian);
        if (unit < 0x80) {
            out.push_back(static_cast<char>(unit));
        } else if (!IsSurrogate(unit)) {
            AppendUtf8(out, unit);
        } else if (unit <= 0xDBFF && offset + 2 < size) {
            const char32_t trail = ReadUnit16(data + offset + 2, littleEndian);
            if (trail >= 0xDC00 && trail <= 0xDFFF) {
                // Example: D83D followed by DE00 gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600.
                AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (trail - 0xDC00));
                offset += 2;
            } else {
                // The unit after an unpaired lead is not consumed, so the next pass decodes it on
                // its own.
                AppendUtf8(out, kReplacementCharacter);
            }
        } else {
            // Reached for a trail surrogate with no lead before it, or for a lead in the last
            // unit.
            AppendUtf8(out, kReplacementCharacter);
        }
    }
    return out;
}

std::string Utf32ToUtf8(const unsigned char* data, std::size_t size, bool littleEndian) {
    std::string out;
    out.reserve(size);  // 4 bytes in, at most 4 bytes out
    for (std::size_t offset = 0; offset < size; offset += 4) {
        const char32_t unit = ReadUnit32(data + offset, littleEndian);
        if (unit < 0x80) {
            out.push_back(static_cast<char>(unit));
        } else {
            AppendUtf8(out, unit > 0x10FFFF || IsSurrogate(unit) ? kReplacementCharacter : unit);
        }
    }
    return out;
}

/// Offset of the first run of three zero bytes whose offset leaves remainder 0 or 1 when
/// divided by 4 (runs at remainder 2 or 3 say nothing about UTF-32); npos when there is none.
std::size_t FindWideZeroRun(const unsigned char* b, std::size_t n) {
    std::size_t i = 0;
    while (i + 2 < n) {
        // A non-zero byte rules out every run that would cover it, so skip past it.
        if (b[i + 2] != 0) {
            // A non-zero b[i+2] lies inside every run starting at i, i+1 or i+2, so the next
            // candidate is i+3.
            i += 3;
        } else if (b[i + 1] != 0) {
            i += 2;
        } else if (b[i] != 0) {
            i += 1;
        } else {
            // Example: little-endian "A" is 41 00 00 00, a run at offset 1; big-endian is 00 00 00
            // 41, a run at offset 0. Runs at remainder 2 or 3 advance by one byte.
            if (i % 4 < 2) return i;
            ++i;
        }
    }
    return std::string_view::npos;
}

}  // namespace

bool IsAscii(std::string_view text) {
    const unsigned char* b = Bytes(text);
    const std::size_t n = text.size();
    std::size_t i = 0;
    // memcpy loads eight bytes without any alignment demand; the mask picks the top bit of each
    // byte.
    for (; i + 8 <= n; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, b + i, sizeof word);
        if (word & 0x8080808080808080ULL) return false;
    }
    for (; i < n; ++i) {
        if (b[i] & 0x80) return false;
    }
    return true;
}

FWEncoding DetectEncoding(std::string_view bytes) {
    const std::size_t n = bytes.size();
    const unsigned char* b = Bytes(bytes);
    // A width of 1 with hasBom tells ToUtf8 to drop the three mark bytes.
    if (n >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF) return {1, false, true};
    // The UTF-32 little-endian mark begins with FF FE, the same bytes as the UTF-16 one, so the
    // 4-byte checks must come first.
    if (n >= 4 && n % 4 == 0) {
        if (b[0] == 0xFF && b[1] == 0xFE && b[2] == 0 && b[3] == 0) return {4, true, true};
        if (b[0] == 0 && b[1] == 0 && b[2] == 0xFE && b[3] == 0xFF) return {4, false, true};
    }
    if (n >= 2 && n % 2 == 0) {
        if (b[0] == 0xFE && b[1] == 0xFF) return {2, false, true};
        if (b[0] == 0xFF && b[1] == 0xFE) return {2, true, true};
    }
    if (n % 4 == 0) {
        const std::size_t run = FindWideZeroRun(b, n);
        // Offset 1 means little-endian: an ASCII unit then has its three zero bytes after the
        // character byte.
        if (run != std::string_view::npos) return {4, run % 4 == 1, false};
    }
    // An empty view may have no storage at all, which memchr must not be given.
    if (n != 0 && n % 2 == 0) {
        const void* zero = std::memchr(b, 0, n);
        if (zero != nullptr) {
            const auto offset = static_cast<std::size_t>(static_cast<const unsigned char*>(zero) - b);
            // A first zero at an odd offset follows a low byte, as in 41 00, so the text is
            // little-endian; at an even offset it is big-endian.
            return {2, offset % 2 == 1, false};
        }
    }
    // No mark and no telling zeros: treated as 8-bit text without a mark.
    return {1, false, false};
}

std::string ToUtf8(std::string_view bytes, int width, bool littleEndian, bool hasBom) {
    if (width == 1) {
        if (!hasBom) return std::string(bytes);
        // With hasBom the first three bytes are dropped without checking their values; fewer than
        // three give an empty text.
        return bytes.size() < 3 ? std::string() : std::string(bytes.substr(3));
    }
    if (width != 2 && width != 4) return {};
    const auto unitSize = static_cast<std::size_t>(width);
    if (bytes.size() % unitSize != 0) return {};
    const std::size_t start = hasBom ? unitSize : 0;
    // A text that is only a mark, or empty, gives an empty result.
    if (bytes.size() <= start) return {};
    const unsigned char* data = Bytes(bytes) + start;
    const std::size_t size = bytes.size() - start;
    return width == 2 ? Utf16ToUtf8(data, size, littleEndian) : Utf32ToUtf8(data, size, littleEndian);
}

std::string DecodeText(std::string_view bytes) {
    const FWEncoding encoding = DetectEncoding(bytes);
    return ToUtf8(bytes, encoding.width, encoding.littleEndian, encoding.hasBom);
}

void DecodeTextInPlace(std::string& bytes) {
    const FWEncoding encoding = DetectEncoding(bytes);
    if (encoding.width != 1) {
        bytes = ToUtf8(bytes, encoding.width, encoding.littleEndian, encoding.hasBom);
    } else if (encoding.hasBom) {
        // Width 1 needs no conversion, so only the three mark bytes are removed; without a mark
        // the buffer is left as it is.
        bytes.erase(0, 3);
    }
}

std::string DetectLineBreak(std::string_view text, std::string_view fallback) {
    const std::size_t at = text.find_first_of("\r\n");
    if (at == std::string_view::npos) return std::string(fallback);
    if (text[at] == '\n') return "\n";
    // A CR at the very end counts as a lone CR.
    return at + 1 < text.size() && text[at + 1] == '\n' ? "\r\n" : "\r";
}

std::string NormalizeLineBreaks(std::string_view text) {
    std::string out(text);
    NormalizeLineBreaksInPlace(out);
    return out;
}

void NormalizeLineBreaksInPlace(std::string& text) {
    char* const begin = text.data();
    char* const end = begin + text.size();
    // Bytes before the first CR need no change, so compaction starts there, and a text without CR
    // returns untouched.
    char* read = static_cast<char*>(std::memchr(begin, '\r', text.size()));
    if (read == nullptr) return;
    // write never passes read, since each step emits one byte for at least one consumed, so
    // memmove handles the overlap. Example: "a\r\nb\rc" becomes "a\nb\nc", 5 bytes.
    char* write = read;
    while (read != end) {
        // A CR becomes an LF; the LF of a CR LF pair then goes with it.
        *write++ = '\n';
        ++read;
        if (read != end && *read == '\n') ++read;
        char* next = static_cast<char*>(std::memchr(read, '\r', static_cast<std::size_t>(end - read)));
        if (next == nullptr) next = end;
        const auto length = static_cast<std::size_t>(next - read);
        std::memmove(write, read, length);
        write += length;
        read = next;
    }
    text.resize(static_cast<std::size_t>(write - begin));
}

std::size_t CountCharacters(std::string_view text) {
    const unsigned char* b = Bytes(text);
    const std::size_t n = text.size();
    std::size_t units = 0;
    std::size_t i = 0;
    while (i < n) {
        // Runs of ASCII, the bulk of most lists, go eight bytes at a time.
        while (i + 8 <= n) {
            std::uint64_t word;
            std::memcpy(&word, b + i, sizeof word);
            if (word & 0x8080808080808080ULL) break;
            units += 8;
            i += 8;
        }
        if (i == n) break;
        if (b[i] < 0x80) {
            ++units;
            ++i;
            continue;
        }
        const unsigned char lead = b[i];
        std::size_t length = 0;
        // Second-byte bounds exclude overlong forms, surrogates and values above U+10FFFF.
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
        } else {
            // C0, C1, F5 to FF and stray continuation bytes cannot start a sequence, so the whole
            // text counts as invalid.
            return 0;
        }
        // n - i < length catches a sequence cut by the end of the text before any byte past the
        // end is read.
        if (n - i < length || b[i + 1] < low || b[i + 1] > high) return 0;
        for (std::size_t k = 2; k < length; ++k) {
            if ((b[i + k] & 0xC0) != 0x80) return 0;
        }
        // Four-byte sequences lie above U+FFFF and take a surrogate pair in UTF-16. Example: "aé"
        // plus one emoji counts 1 + 1 + 2 = 4.
        units += length == 4 ? 2 : 1;
        i += length;
    }
    return units;
}

std::string ReplaceIllFormedUtf8(std::string_view text) {
    // Emptiness is checked first because CountCharacters also returns 0 for an empty text; any
    // non-zero count means well-formed.
    if (text.empty() || CountCharacters(text) != 0) return std::string(text);
    // ICU's decoder substitutes maximal subparts; it takes 32-bit lengths, so long texts go
    // through in pieces cut before a lead byte, which never splits a well-formed sequence.
    constexpr std::size_t kPiece = std::size_t{1} << 30;
    std::string out;
    out.reserve(text.size() + 16);
    while (!text.empty()) {
        std::size_t length = std::min(text.size(), kPiece);
        while (length < text.size() && length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0U) == 0x80U)
            --length;
        // A piece made only of continuation bytes has no lead to cut before, so the full piece is
        // taken.
        if (length == 0) length = std::min(text.size(), kPiece);
        // toUTF8String appends to out, so the converted pieces join in order.
        icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<std::int32_t>(length))).toUTF8String(out);
        text.remove_prefix(length);
    }
    return out;
}
