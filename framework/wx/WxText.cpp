#include "framework/wx/WxText.h"

#include <cstddef>

namespace {

constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

/// The length of the sequence at the start of `text` (not empty) and whether it is
/// well-formed UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF. An ill-formed
/// sequence has the length of its longest start that could still have become well-formed
/// (at least 1): that many bytes are replaced together.
struct Sequence {
    std::size_t length;
    bool wellFormed;
};

Sequence NextSequence(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80) return {1, true};
    // Length and the range of the second byte by lead byte, as in Unicode's table of
    // well-formed byte sequences; later bytes are always 0x80-0xBF.
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // overlong below U+0800
        if (lead == 0xED) high = 0x9F;  // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;   // overlong below U+10000
        if (lead == 0xF4) high = 0x8F;  // above U+10FFFF
    } else {
        return {1, false};
    }
    for (std::size_t i = 1; i < length; ++i) {
        if (i >= text.size()) return {i, false};
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < low || byte > high) return {i, false};
        low = 0x80;
        high = 0xBF;
    }
    return {length, true};
}

}  // namespace

wxString ToWx(std::string_view utf8) {
    // Checked here rather than left to wxString::FromUTF8: it gives an empty string for
    // ill-formed input, yet lets encoded surrogates and values above U+10FFFF through, which
    // cannot be handed on to GTK as UTF-8. Well-formed text, the usual case, is copied once.
    std::size_t wellFormed = 0;
    while (wellFormed < utf8.size()) {
        const Sequence next = NextSequence(utf8.substr(wellFormed));
        if (!next.wellFormed) break;
        wellFormed += next.length;
    }
    if (wellFormed == utf8.size()) return wxString::FromUTF8(utf8.data(), utf8.size());

    std::string shown(utf8.substr(0, wellFormed));
    for (std::size_t at = wellFormed; at < utf8.size();) {
        const Sequence next = NextSequence(utf8.substr(at));
        shown += next.wellFormed ? utf8.substr(at, next.length) : kReplacementCharacter;
        at += next.length;
    }
    return wxString::FromUTF8(shown.data(), shown.size());
}

wxString PathToWx(const std::string& path) {
    if (path.empty()) return {};
    const wxString name(path.c_str(), *wxConvFileName);
    return name.empty() ? ToWx(path) : name;
}

std::string PathFromWx(const wxString& path) {
    if (path.empty()) return {};
    const wxScopedCharBuffer bytes = path.fn_str();
    if (bytes.length() == 0) return FromWx(path);
    return std::string(bytes.data(), bytes.length());
}
