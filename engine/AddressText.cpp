#include "engine/AddressText.h"

#include "framework/base/FWCaseFolding.h"

#include <algorithm>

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

/// Appends `piece` to `out`, with a single space in place of the separators before it.
class FoldedWriter {
public:
    explicit FoldedWriter(std::string& target) : out(target) {}
    void Separator() { pendingSpace = !out.empty(); }
    void Append(std::string_view piece) {
        if (pendingSpace) out.push_back(' ');
        pendingSpace = false;
        out.append(piece);
    }
    /// Keeps a "-" or "/" that joins two digits ("12-14").
    bool JoinsDigits(std::string_view text, std::size_t position) const {
        return !pendingSpace && !out.empty() && IsAsciiDigit(out.back()) && position + 1 < text.size() &&
               IsAsciiDigit(text[position + 1]);
    }
    /// A word that runs into a number ("Hauptstrasse5") is two words.
    void BeforeDigit() {
        if (!out.empty() && !pendingSpace && IsAsciiLetter(out.back())) pendingSpace = true;
    }

private:
    std::string& out;
    bool pendingSpace = false;
};

}  // namespace

std::string FoldAddressText(std::string_view text) {
    std::string folded;
    if (!OnlyTableLetters(text)) {
        folded = FoldCase(text);
        text = folded;
    }
    std::string out;
    out.reserve(text.size());
    FoldedWriter writer(out);
    for (std::size_t position = 0; position < text.size();) {
        const char byte = text[position];
        const std::size_t length = std::min(Utf8Length(byte), text.size() - position);
        if (IsAsciiDigit(byte)) {
            writer.BeforeDigit();
            writer.Append(std::string_view(&byte, 1));
        } else if (byte >= 'A' && byte <= 'Z') {
            const char lower = static_cast<char>(byte - 'A' + 'a');
            writer.Append(std::string_view(&lower, 1));
        } else if (IsAsciiLetter(byte) || byte == '#') {
            if (byte == '#') writer.Separator();
            writer.Append(text.substr(position, 1));
            if (byte == '#') writer.Separator();
        } else if ((byte == '-' || byte == '/') && writer.JoinsDigits(text, position)) {
            writer.Append(text.substr(position, 1));
        } else if (IsApostrophe(text, position, length)) {
            // "Queen's" and "Queens" are one word
        } else if (const std::string_view plain = WrittenWithout(LatinLower(TwoByteCharacterAt(text, position)));
                   !plain.empty()) {
            writer.Append(plain);
        } else if (static_cast<unsigned char>(byte) >= 0x80 && IsLetterAt(text, position)) {
            writer.Append(text.substr(position, length));
        } else if (static_cast<unsigned char>(byte) >= 0x80 && length == 1) {
            writer.Append(text.substr(position, 1));  // not UTF-8: kept, so it never equals another text
        } else {
            writer.Separator();
        }
        position += length;
    }
    return out;
}
