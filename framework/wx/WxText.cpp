#include "framework/wx/WxText.h"

#include "framework/base/FWTextDecoding.h"

wxString ToWx(std::string_view utf8) {
    // Replaced here rather than left to wxString::FromUTF8: it gives an empty string for
    // ill-formed input, yet lets encoded surrogates and values above U+10FFFF through, which
    // cannot be handed on to GTK as UTF-8.
    const std::string shown = ReplaceIllFormedUtf8(utf8);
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
