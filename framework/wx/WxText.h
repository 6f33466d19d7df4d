#pragma once

// The one place where texts cross between the program (UTF-8 std::string) and wxWidgets
// (wxString). wxGTK leaves the C library locale at "C", where wxString's implicit conversion
// from char* turns any non-ASCII UTF-8 text into an empty string; always convert here.

#include <wx/string.h>

#include <string>
#include <string_view>

/// The UTF-8 text as a wxString; invalid UTF-8 gives an empty string.
inline wxString ToWx(std::string_view utf8) {
    return wxString::FromUTF8(utf8.data(), utf8.size());
}

/// The wxString as UTF-8.
inline std::string FromWx(const wxString& text) {
    const wxScopedCharBuffer utf8 = text.utf8_str();
    return std::string(utf8.data(), utf8.length());
}
