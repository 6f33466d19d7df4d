/*
 * Provides an HTML view that uses the application's fonts, sends clicked links to the system's
 * browser or mail program instead of navigating, and can size itself to its page. FitToContent
 * measures the page through repeated calls to LayOut, which resizes the window and rebuilds the
 * layout, and then keeps the result as the minimum size. PageWithColours rewrites the page's body
 * tag to carry the valid colours, and SetPageWithColours loads that result into a window.
 */
#include "framework/wx/wxBrowserHtmlWindow.h"

#include "framework/wx/WxText.h"
#include "framework/wx/wxGUIApplication.h"

#include <wx/utils.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>

namespace {

// This size is large enough that lines break only where the page forces them. It is also the
// height used when only the width is fixed.
constexpr int kWideLayout = 5000;

std::string LowerAscii(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// ` NAME="#RRGGBB"` for a valid colour, else nothing. The link colour's green part has
// lower-case digits ("#8Dc321"), as pages of this program have always carried it.
std::string ColourAttribute(const char* name, const wxColour& colour, const char* format) {
    if (!colour.IsOk()) {
        return {};
    }
    // Eight characters hold '#', six hex digits and the terminator; each channel is 0 to 255, so
    // two digits always suffice.
    std::array<char, 8> hex{};
    std::snprintf(hex.data(), hex.size(), format, colour.Red(), colour.Green(), colour.Blue());
    return std::string(" ") + name + "=\"" + hex.data() + "\"";
}

}  // namespace

wxBrowserHtmlWindow::wxBrowserHtmlWindow(wxWindow* parent, wxWindowID id, const wxPoint& position,
                                         const wxSize& size, long style, const wxString& name)
    : wxHtmlWindow(parent, id, position, size, style, name) {
    wxGUIApplication* app = wxGUIApplication::Get();
    if (app == nullptr) {
        return;
    }
    if (!app->fontNormal.IsOk()) {
        app->CreateFonts(nullptr);
    }
    // Seven sizes, one for each HTML font size level; the second to fourth follow the small,
    // normal and title fonts, and the others are fixed point sizes.
    const int sizes[7] = {6,
                          app->fontSmall.GetPointSize(),
                          app->fontNormal.GetPointSize(),
                          app->fontTitle.GetPointSize(),
                          12,
                          18,
                          30};
    SetFonts(app->fontNormal.GetFaceName(), app->fontFixed.GetFaceName(), sizes);
}

void wxBrowserHtmlWindow::OnLinkClicked(const wxHtmlLinkInfo& link) {
    OpenLinkOutside(FromWx(link.GetHref()));
}

wxSize wxBrowserHtmlWindow::LayOut(int width, int height) {
    // The size has to be set before CreateLayout, which lays the content out for the window's
    // current size.
    SetSize(width, height);
    CreateLayout();
    const wxHtmlContainerCell* content = GetInternalRepresentation();
    // With no page set there is no content, and the size is zero.
    return content != nullptr ? wxSize(content->GetWidth(), content->GetHeight()) : wxSize(0, 0);
}

void wxBrowserHtmlWindow::FitToContent(int width) {
    // With a fixed width, the height comes from a layout whose 5000-pixel height never limits it.
    if (width != -1) {
        const int height = LayOut(width, kWideLayout).GetHeight();
        SetSize(width, height);
        SetMinSize(wxSize(width, height));
        return;
    }
    const wxSize wide = LayOut(kWideLayout, kWideLayout);
    const int height = wide.GetHeight();
    // The narrowest width whose content is no taller than on the wide window.
    int low = 0;
    int high = wide.GetWidth();
    while (low < high) {
        const int middle = (low + high) / 2;
        const int tried = middle == low ? middle + 1 : middle;
        // The trial height is twice the wide height, so the window never holds the content back
        // and only the width decides the height.
        if (LayOut(tried, 2 * height).GetHeight() > height) {
            low = tried;
        } else {
            high = tried;
            // When high is low + 1, middle equals low and low + 1 is tried. Without this step, low
            // would never pass middle and the loop would not end. Example: with low 9 and high 10,
            // 10 is tried; whether it is taller or not, low becomes 10 and the search stops.
            if (middle == low) {
                ++low;
            }
        }
    }
    // This leaves the window laid out at the chosen width.
    LayOut(high, height);
    SetMinSize(wxSize(high, height));
}

bool OpenLinkOutside(std::string_view target) {
    // A target without a colon has no scheme, for example a relative link, and is refused.
    const std::size_t colon = target.find(':');
    if (colon == std::string_view::npos) {
        return false;
    }
    const std::string scheme = LowerAscii(target.substr(0, colon));
    if (scheme != "http" && scheme != "https" && scheme != "mailto") {
        return false;
    }
    wxLaunchDefaultBrowser(ToWx(target));
    return true;
}

std::string PageWithColours(std::string_view page, const wxColour& linkColour, const wxColour& textColour,
                            const wxColour& backgroundColour) {
    const std::string body = "<body" + ColourAttribute("LINK", linkColour, "#%02X%02x%02X") +
                             ColourAttribute("TEXT", textColour, "#%02X%02X%02X") +
                             ColourAttribute("BGCOLOR", backgroundColour, "#%02X%02X%02X") + ">";
    // Tags are searched in a lower-case copy; tolower maps byte to byte, so its offsets are valid
    // in the page.
    const std::string lower = LowerAscii(page);
    const std::size_t bodyTag = lower.find("<body");
    std::size_t start = 0;
    std::size_t contentStart = 0;
    if (bodyTag != std::string::npos) {
        start = bodyTag;
        const std::size_t close = lower.find('>', bodyTag);
        // An opening tag with no '>' makes the rest of the page part of the tag, so no content is
        // kept.
        contentStart = close == std::string::npos ? page.size() : close + 1;
    }
    const std::size_t bodyEnd = lower.find("</body>");
    const std::size_t end = bodyEnd == std::string::npos ? page.size() : bodyEnd;
    // Seven is the length of "</body>".
    const std::size_t after = bodyEnd == std::string::npos ? page.size() : bodyEnd + 7;
    // This happens when "</body>" lies before the point where the content starts; the page is then
    // returned unchanged. Example: "<p>Hi</p>" has neither tag, so start and contentStart are 0
    // and end is 9, and the result is the new body tag, then "<p>Hi</p>", then "</body>".
    if (end < contentStart) {
        return std::string(page);
    }
    return std::string(page.substr(0, start)) + body + std::string(page.substr(contentStart, end - contentStart)) +
           "</body>" + std::string(page.substr(after));
}

void SetPageWithColours(wxHtmlWindow* window, std::string_view page, const wxColour& linkColour,
                        const wxColour& textColour, const wxColour& backgroundColour) {
    window->SetPage(ToWx(PageWithColours(page, linkColour, textColour, backgroundColour)));
}
