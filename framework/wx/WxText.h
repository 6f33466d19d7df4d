#pragma once

// The one place where texts cross between the program (UTF-8 std::string) and wxWidgets
// (wxString). wxGTK leaves the C library locale at "C", where wxString's implicit conversion
// from char* turns any non-ASCII UTF-8 text into an empty string; always convert here.
//
// Paths are the file system's own bytes inside the program, and need not be UTF-8. They are
// shown through ToWx like any text, and come back from the toolkit through PathFromWx.

#include <wx/string.h>

#include <string>
#include <string_view>

/// The UTF-8 text as a wxString, for display. Bytes that are not well-formed UTF-8 (a path
/// named in another character set, a cut sequence) show as U+FFFD, one for each maximal
/// ill-formed subsequence, so that a message naming such a path is never blank.
wxString ToWx(std::string_view utf8);

/// The wxString as UTF-8.
inline std::string FromWx(const wxString& text) {
    const wxScopedCharBuffer utf8 = text.utf8_str();
    return std::string(utf8.data(), utf8.length());
}

/// A path the toolkit gives (a file dialog's choice, dropped files) as the file system's own
/// bytes. wxGTK decodes file names through wxConvFileName, which keeps bytes that are not
/// UTF-8 as private-use characters; converting back through it restores them, where FromWx
/// would write those characters out as UTF-8 and name a file that does not exist. A text the
/// file name conversion cannot take is given as UTF-8.
std::string PathFromWx(const wxString& path);

/// A path of the file system's own bytes as the toolkit takes a file name (a file dialog's
/// folder or suggested name), the inverse of PathFromWx; bytes the file name conversion cannot
/// take show as they would through ToWx.
wxString PathToWx(const std::string& path);
