/*
 * Builds the About box as one horizontal row: the product logo, then a column of texts and
 * pictures, then a Close button at the bottom edge. Texts are runtime variables expanded through
 * FWRuntimeInfo and converted with ToWx. Pictures come from wxImageTable. The shared fonts and
 * accent colour are used when a wxGUIApplication exists, and the fonts are created first if they
 * are not made yet. The dialog then sizes itself to the sizer's content and centres itself.
 */
#include "framework/wx/wxAboutDialog.h"

#include "framework/core/FWRuntimeInfo.h"
#include "framework/wx/WxText.h"
#include "framework/wx/wxBrowserHtmlWindow.h"
#include "framework/wx/wxGUIApplication.h"
#include "framework/wx/wxImageTable.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

namespace {

constexpr int kBorder = 12;
constexpr int kLineGap = 4;

wxString Expanded(std::string_view text) {
    return ToWx(FWRuntimeInfo::Instance().Expand(text));
}

}  // namespace

// The title argument is ignored, since the dialog sets its own title from the product name below.
wxAboutDialog::wxAboutDialog(wxWindow* parent, wxWindowID id, const wxString&, const wxPoint& position,
                             const wxSize& size, long style)
    : wxDialog(parent, id, wxString(), position, size, style, "dialog") {
    // Command events from the child controls stop at the dialog instead of travelling on to the
    // parent window.
    SetExtraStyle(GetExtraStyle() | wxWS_EX_BLOCK_EVENTS);
    SetTitle(Expanded("About [ProductName]"));
    SetBackgroundColour(*wxWHITE);

    wxGUIApplication* app = wxGUIApplication::Get();
    // An unready normal font means the whole font set is missing; CreateFonts(nullptr) makes all
    // of them without setting any window's font.
    if (app != nullptr && !app->fontNormal.IsOk()) {
        app->CreateFonts(nullptr);
    }
    // Without an application this is an invalid colour, which the title check below and
    // SetPageWithColours both treat as no colour.
    const wxColour accent = app != nullptr ? app->accentColour : wxColour();
    const wxImageTable& images = wxImageTable::Instance();

    auto* main = new wxBoxSizer(wxHORIZONTAL);
    main->Add(new wxStaticBitmap(this, wxID_ANY, images.GetBitmap("ProductLogo", wxSize(0, 0)), wxDefaultPosition,
                                 wxDefaultSize, 0, "staticBitmap"),
              0, wxTOP | wxBOTTOM | wxLEFT, kBorder);

    auto* texts = new wxBoxSizer(wxVERTICAL);
    auto* title = new wxStaticText(this, wxID_ANY, Expanded("[FileName]"), wxDefaultPosition, wxDefaultSize, 0,
                                   "staticText");
    auto* version = new wxStaticText(this, wxID_ANY, Expanded("[FileName] V[FileVersion][Status]"),
                                     wxDefaultPosition, wxDefaultSize, 0, "staticText");
    if (app != nullptr) {
        title->SetFont(app->fontTitle);
        version->SetFont(app->fontBold);
    }
    if (accent.IsOk()) {
        title->SetForegroundColour(accent);
    }
    texts->Add(title, 0, wxBOTTOM, kLineGap);
    texts->Add(version, 0, wxBOTTOM, kLineGap);
    texts->Add(new wxStaticBitmap(this, wxID_ANY, images.GetBitmap("CompanyLogo", wxSize(0, 0)), wxDefaultPosition,
                                  wxDefaultSize, 0, "staticBitmap"),
               0, wxBOTTOM, kLineGap);
    auto* company = new wxBrowserHtmlWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxHW_SCROLLBAR_NEVER,
                                            "htmlWindow");
    company->SetBorders(0);
    // Only the link colour is passed; the invalid text and background colours add no attribute, so
    // the page keeps its own.
    SetPageWithColours(company, FWRuntimeInfo::Instance().Get("CompanyHTML").second, accent, wxColour(),
                       wxColour());
    // Must follow the page being set, because fitting lays out the current page to find the
    // narrowest width that keeps its line count.
    company->FitToContent();
    texts->Add(company, 0, wxALL, 0);
    main->Add(texts, 0, wxALL | wxALIGN_CENTER_VERTICAL, kBorder);

    // The button column sits at the bottom of the row; inside it, the button is its only item.
    auto* buttons = new wxBoxSizer(wxVERTICAL);
    buttons->Add(new wxButton(this, wxID_OK, "Close", wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
                              "button"),
                 0, 0, 0);
    main->Add(buttons, 0, wxTOP | wxBOTTOM | wxRIGHT | wxALIGN_BOTTOM, kBorder);

    // Fitting runs after every child exists, so the dialog takes the sizer's full minimum size.
    SetSizerAndFit(main);
    Centre(wxBOTH);
}
