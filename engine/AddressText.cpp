#include "engine/AddressText.h"

#include "framework/base/FWCaseFolding.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace {

bool IsAsciiDigit(char byte) { return byte >= '0' && byte <= '9'; }
bool IsAsciiLetter(char byte) { return byte >= 'a' && byte <= 'z'; }

/// How a folded (lower-case) Latin letter with a diacritic is written without it, by the
/// conventions of the languages that use it; empty for characters outside the table.
std::string_view WrittenWithout(char32_t c) {
    switch (c) {
        case U'à': case U'á': case U'â': case U'ã': case U'ā': case U'ă': case U'ą': return "a";
        case U'ä': case U'æ': return "ae";
        case U'å': return "aa";
        case U'ç': case U'ć': case U'ĉ': case U'ċ': case U'č': return "c";
        case U'ð': case U'ď': case U'đ': return "d";
        case U'è': case U'é': case U'ê': case U'ë': case U'ē': case U'ĕ': case U'ė': case U'ę': case U'ě': return "e";
        case U'ĝ': case U'ğ': case U'ġ': case U'ģ': return "g";
        case U'ĥ': case U'ħ': return "h";
        case U'ì': case U'í': case U'î': case U'ï': case U'ĩ': case U'ī': case U'ĭ': case U'į': case U'ı': return "i";
        case U'ĳ': return "ij";
        case U'ĵ': return "j";
        case U'ķ': return "k";
        case U'ĺ': case U'ļ': case U'ľ': case U'ŀ': case U'ł': return "l";
        case U'ñ': case U'ń': case U'ņ': case U'ň': return "n";
        case U'ò': case U'ó': case U'ô': case U'õ': case U'ō': case U'ŏ': case U'ő': return "o";
        case U'ö': case U'ø': case U'œ': return "oe";
        case U'ŕ': case U'ŗ': case U'ř': return "r";
        case U'ś': case U'ŝ': case U'ş': case U'š': case U'ſ': return "s";
        case U'ß': return "ss";
        case U'ţ': case U'ť': case U'ŧ': return "t";
        case U'þ': return "th";
        case U'ù': case U'ú': case U'û': case U'ũ': case U'ū': case U'ŭ': case U'ů': case U'ű': case U'ų': return "u";
        case U'ü': return "ue";
        case U'ŵ': return "w";
        case U'ý': case U'ÿ': case U'ŷ': return "y";
        case U'ź': case U'ż': case U'ž': return "z";
        default: return {};
    }
}

/// The code point of the well-formed two-byte UTF-8 character at `position`, or 0.
char32_t TwoByteCharacterAt(std::string_view text, std::size_t position) {
    if (position + 1 >= text.size()) return 0;
    const auto lead = static_cast<unsigned char>(text[position]);
    const auto next = static_cast<unsigned char>(text[position + 1]);
    if (lead < 0xC2 || lead > 0xDF || (next & 0xC0U) != 0x80U) return 0;
    return static_cast<char32_t>(((lead & 0x1FU) << 6) | (next & 0x3FU));
}

/// The lower-case form of a Latin-1 or Latin Extended-A letter (U+00C0 to U+017F), as
/// Unicode case folding gives it; other code points unchanged.
char32_t LatinLower(char32_t c) {
    const bool latin1Capital = c >= 0xC0 && c <= 0xDE && c != 0xD7;
    const bool evenCapital = ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) && c % 2 == 0;
    const bool oddCapital = ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) && c % 2 == 1;
    if (latin1Capital) return c + 0x20;
    if (evenCapital || oddCapital) return c + 1;
    return c == 0x178 ? 0xFF : c;
}

/// Whether every character beyond ASCII is a Latin letter of the table above, so the text
/// can be folded without ICU (most European addresses).
bool OnlyTableLetters(std::string_view text) {
    for (std::size_t position = 0; position < text.size(); ++position) {
        if (static_cast<unsigned char>(text[position]) < 0x80) continue;
        if (WrittenWithout(LatinLower(TwoByteCharacterAt(text, position))).empty()) return false;
        ++position;
    }
    return true;
}

bool IsApostrophe(std::string_view text, std::size_t position, std::size_t length) {
    return text.substr(position, length) == "'" || text.substr(position, length) == "\u2019";
}

/// Writes folded text at the end of a string, with a single space in place of the
/// separators before each piece. Room is made up front and the string cut to what was
/// written when the writer ends, so writing a byte is a store.
class FoldedWriter {
public:
    /// Room for the folded form of `length` bytes: at most two bytes a byte (a space and a
    /// byte, or the two letters that a two-byte letter is written as, which need a space
    /// before them at most once).
    FoldedWriter(std::string& target, std::size_t length) : out(target), start(target.size()) {
        out.resize(start + 2 * length + 1);
        first = write = out.data() + start;
    }
    ~FoldedWriter() { out.resize(start + static_cast<std::size_t>(write - first)); }
    FoldedWriter(const FoldedWriter&) = delete;
    FoldedWriter& operator=(const FoldedWriter&) = delete;

    void Separator() { pendingSpace = write != first; }
    void Append(char byte) {
        if (pendingSpace) *write++ = ' ';
        pendingSpace = false;
        *write++ = byte;
    }
    void Append(std::string_view piece) {
        if (pendingSpace) *write++ = ' ';
        pendingSpace = false;
        write = std::copy(piece.begin(), piece.end(), write);
    }
    /// Keeps a "-" or "/" that joins two digits ("12-14").
    bool JoinsDigits(std::string_view text, std::size_t position) const {
        return !pendingSpace && write != first && IsAsciiDigit(write[-1]) && position + 1 < text.size() &&
               IsAsciiDigit(text[position + 1]);
    }
    /// A word that runs into a number ("Hauptstrasse5") is two words.
    void BeforeDigit() {
        if (write != first && !pendingSpace && IsAsciiLetter(write[-1])) pendingSpace = true;
    }

private:
    std::string& out;
    std::size_t start;
    char* first = nullptr;
    char* write = nullptr;
    bool pendingSpace = false;
};

/// What folding does with an ASCII byte.
enum class AsciiKind : std::uint8_t { Separator, Letter, Capital, Digit, UnitSign, Joint, Apostrophe };

constexpr std::array<AsciiKind, 128> kAsciiKinds = [] {
    std::array<AsciiKind, 128> kinds{};
    for (char byte = 'a'; byte <= 'z'; ++byte) kinds[static_cast<std::size_t>(byte)] = AsciiKind::Letter;
    for (char byte = 'A'; byte <= 'Z'; ++byte) kinds[static_cast<std::size_t>(byte)] = AsciiKind::Capital;
    for (char byte = '0'; byte <= '9'; ++byte) kinds[static_cast<std::size_t>(byte)] = AsciiKind::Digit;
    kinds['#'] = AsciiKind::UnitSign;
    kinds['-'] = AsciiKind::Joint;
    kinds['/'] = AsciiKind::Joint;
    kinds['\''] = AsciiKind::Apostrophe;
    return kinds;
}();

/// Writes the folded form of the ASCII byte at `position`; false for a byte beyond ASCII.
inline bool FoldAsciiByte(std::string_view text, std::size_t position, FoldedWriter& writer) {
    const char byte = text[position];
    const auto code = static_cast<unsigned char>(byte);
    if (code >= kAsciiKinds.size()) return false;
    const AsciiKind kind = kAsciiKinds[code];
    // Most bytes of an address are small letters: tested first, without the switch's jump.
    if (kind == AsciiKind::Letter) {
        writer.Append(byte);
        return true;
    }
    switch (kind) {
        case AsciiKind::Letter: writer.Append(byte); break;
        case AsciiKind::Capital: writer.Append(static_cast<char>(byte - 'A' + 'a')); break;
        case AsciiKind::Digit:
            writer.BeforeDigit();
            writer.Append(byte);
            break;
        case AsciiKind::UnitSign:
            writer.Separator();
            writer.Append(byte);
            writer.Separator();
            break;
        case AsciiKind::Joint:
            if (writer.JoinsDigits(text, position)) {
                writer.Append(byte);
            } else {
                writer.Separator();
            }
            break;
        case AsciiKind::Apostrophe: break;  // "Queen's" and "Queens" are one word
        case AsciiKind::Separator: writer.Separator(); break;
    }
    return true;
}

/// Eight bytes at a time: most address texts are short and plain.
bool IsAscii(std::string_view text) {
    constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
    std::size_t position = 0;
    for (; position + sizeof(std::uint64_t) <= text.size(); position += sizeof(std::uint64_t)) {
        std::uint64_t bytes = 0;
        std::memcpy(&bytes, text.data() + position, sizeof bytes);
        if ((bytes & kHighBits) != 0) return false;
    }
    for (; position < text.size(); ++position)
        if (static_cast<unsigned char>(text[position]) >= 0x80) return false;
    return true;
}

}  // namespace

std::string FoldAddressText(std::string_view text) {
    std::string out;
    AppendFoldedAddressText(text, out);
    return out;
}

void AppendFoldedAddressText(std::string_view text, std::string& out) {
    if (IsAscii(text)) {
        FoldedWriter writer(out, text.size());
        for (std::size_t position = 0; position < text.size(); ++position) FoldAsciiByte(text, position, writer);
        return;
    }
    std::string caseFolded;
    if (!OnlyTableLetters(text)) {
        caseFolded = FoldCase(text);
        text = caseFolded;
    }
    FoldedWriter writer(out, text.size());
    for (std::size_t position = 0; position < text.size();) {
        const char byte = text[position];
        if (FoldAsciiByte(text, position, writer)) {
            ++position;
            continue;
        }
        const std::size_t length = std::min(Utf8Length(byte), text.size() - position);
        if (IsApostrophe(text, position, length)) {
            // a typographic apostrophe, as the plain one: no word break
        } else if (const std::string_view plain = WrittenWithout(LatinLower(TwoByteCharacterAt(text, position)));
                   !plain.empty()) {
            writer.Append(plain);
        } else if (IsLetterAt(text, position)) {
            writer.Append(text.substr(position, length));
        } else if (length == 1) {
            writer.Append(text.substr(position, 1));  // not UTF-8: kept, so it never equals another text
        } else {
            writer.Separator();
        }
        position += length;
    }
}
