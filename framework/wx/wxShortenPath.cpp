#include "framework/wx/wxShortenPath.h"

#include "framework/base/FWException.h"
#include "framework/wx/WxText.h"

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/settings.h>
#include <wx/window.h>

// Measures the text with partial extents and returns it whole when it fits. Otherwise it shrinks a
// head + "..." + tail candidate step by step until the candidate measures within maxWidth.
std::string ShortenPath(std::string_view text, wxWindow* window, int maxWidth) {
    if (text.empty()) {
        return {};
    }
    const wxString path = ToWx(text);
    wxFont font = window != nullptr ? window->GetFont() : wxFont();
    if (!font.IsOk()) {
        font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    }
    wxMemoryDC dc;
    dc.SetFont(font);
    wxArrayInt extents;
    dc.GetPartialTextExtents(path, extents);
    const std::size_t length = path.length();
    // Each character must have a cumulative width, and the last one is the width of the whole
    // text.
    if (extents.size() != length) {
        throw FWEInternal(__FILE__, __LINE__, "ShortenPath");
    }
    const int total = extents.back();
    if (total <= maxWidth) {
        return std::string(text);
    }

    // The result is path[0, head) + "..." + path[tailStart, length). Each candidate is measured
    // whole: the sum of its pieces' widths can be a pixel off, and a result must really fit.
    const auto candidate = [&path](std::size_t kept, std::size_t tail) {
        return path.Left(kept) + "..." + path.Mid(tail);
    };
    // The search starts at index 1, so a leading separator is not taken as the first one. Example:
    // for "/home/user/docs/f.txt" the candidates run "/home/...user/docs/f.txt",
    // "/home/.../docs/f.txt", "/home/.../f.txt", then "/home.../f.txt" and so on.
    std::size_t separator = path.find(kPathSeparator, 1);
    const bool hasFolders = separator != wxString::npos;
    std::size_t head = hasFolders ? separator + 1 : 0;
    std::size_t tailStart = head;
    while (dc.GetTextExtent(candidate(head, tailStart)).GetWidth() > maxWidth) {
        const std::size_t next = hasFolders ? path.find(kPathSeparator, separator + 1) : wxString::npos;
        // A separator that is the last character is not used as a tail start, so the tail keeps at
        // least one character of a name.
        if (next != wxString::npos && next != length - 1) {
            separator = next;
            tailStart = separator;
        } else if (head > 0) {
            --head;
        } else if (tailStart < length - 1) {
            ++tailStart;
        } else {
            // With no head left and only the last character as tail, the candidate is returned
            // even if it is still too wide.
            break;
        }
    }
    return FromWx(candidate(head, tailStart));
}
