#pragma once

#include <wx/colour.h>
#include <wx/html/htmlwin.h>

#include <string>
#include <string_view>

/// An HTML view in the program's fonts whose links open outside the program (web pages in the
/// browser, "mailto:" addresses in the mail program); the view itself never navigates.
class wxBrowserHtmlWindow : public wxHtmlWindow {
public:
    wxBrowserHtmlWindow(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& position = wxDefaultPosition,
                        const wxSize& size = wxDefaultSize, long style = wxHW_DEFAULT_STYLE,
                        const wxString& name = "htmlWindow");

    /// Sizes the view to its page. With a width: that width, and the page's height. With -1:
    /// the narrowest width at which the page has no more lines than at 5000 pixels, and that
    /// height. The result is also the view's minimum size, so sizers keep it.
    void FitToContent(int width = -1);

    /// Opens the link outside the program (OpenLinkOutside); the view stays on its page.
    void OnLinkClicked(const wxHtmlLinkInfo& link) override;

private:
    // Lays the page out at the given size and returns the content's size.
    wxSize LayOut(int width, int height);
};

/// Opens `target` with the system's browser or mail program when its scheme is http, https or
/// mailto (case-insensitive); anything else (file:, a bare path, javascript:, other schemes)
/// is ignored, since links may come from pages off the network. Returns whether it was handed
/// on; the opening program's failure is not reported.
bool OpenLinkOutside(std::string_view target);

/// `page` with its body tag replaced by one that carries the valid colours among the three
/// (LINK, TEXT, BGCOLOR); a page without a body tag is wrapped in one.
std::string PageWithColours(std::string_view page, const wxColour& linkColour, const wxColour& textColour,
                            const wxColour& backgroundColour);

/// Sets PageWithColours(page, ...) as the window's page.
void SetPageWithColours(wxHtmlWindow* window, std::string_view page, const wxColour& linkColour,
                        const wxColour& textColour, const wxColour& backgroundColour);
