#include "app/gui/ValidatorInfoDialog.h"

#include "framework/wx/WxText.h"

#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/display.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/tokenzr.h>

#include <algorithm>

namespace {

constexpr int kOuterBorder = 12;
constexpr int kButtonGap = 8;
const wxSize kDialogSize(352, 272);
// The largest share of the display the dialog grows to.
constexpr double kMostOfDisplay = 0.8;

/// Tab stops are given in tenths of a millimetre.
int PixelsToTenthsOfMillimetre(int pixels, int pixelsPerInch) {
    constexpr int kTenthsOfMillimetrePerInch = 254;
    return pixelsPerInch > 0 ? pixels * kTenthsOfMillimetrePerInch / pixelsPerInch : pixels;
}

}  // namespace

ValidatorInfoDialog::ValidatorInfoDialog(wxWindow* parent, wxWindowID id, const wxString& title,
                                         const wxPoint& position, const wxSize& size, long style)
    : wxDialog(parent, id, title, position, size, style, "dialog") {
    SetExtraStyle(GetExtraStyle() | wxWS_EX_BLOCK_EVENTS);

    auto* layout = new wxBoxSizer(wxVERTICAL);
    SetSizer(layout);
    text = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                          wxTE_MULTILINE | wxTE_READONLY | wxHSCROLL | wxTE_DONTWRAP, wxDefaultValidator, "text");
    layout->Add(text, 1, wxEXPAND | wxALL, kOuterBorder);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    layout->Add(buttons, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, kOuterBorder);
    auto* close = new wxButton(this, wxID_OK, "Close", wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "button");
    buttons->Add(close, 0, wxALIGN_CENTRE_VERTICAL | wxLEFT, kButtonGap);

    Layout();
    SetMinSize(GetSize());
    SetSize(kDialogSize);
    CentreOnParent(wxBOTH);
}

void ValidatorInfoDialog::SetReport(const std::string& report) {
    text->ChangeValue(ToWx(report));
    FitToReport();
}

void ValidatorInfoDialog::FitToReport() {
    wxClientDC dc(text);
    dc.SetFont(text->GetFont());
    // A line with a tab is a label and a value: one tab stop past the widest label puts the
    // values in a column, however long the labels are. A line without one (the findings
    // beyond the standard rules, their heading) stands alone and never moves that column.
    int widestLabel = 0;
    int widestValue = 0;
    int widestAlone = 0;
    int lines = 0;
    wxStringTokenizer reportLines(text->GetValue(), "\n", wxTOKEN_RET_EMPTY_ALL);
    while (reportLines.HasMoreTokens()) {
        const wxString line = reportLines.GetNextToken();
        if (line.Find('\t') == wxNOT_FOUND) {
            widestAlone = std::max(widestAlone, dc.GetTextExtent(line).GetWidth());
        } else {
            widestLabel = std::max(widestLabel, dc.GetTextExtent(line.BeforeFirst('\t')).GetWidth());
            widestValue = std::max(widestValue, dc.GetTextExtent(line.AfterFirst('\t')).GetWidth());
        }
        ++lines;
    }
    const int lineHeight = dc.GetCharHeight();
    valueColumn = widestLabel + lineHeight;
    wxArrayInt tabs;
    tabs.Add(PixelsToTenthsOfMillimetre(valueColumn, dc.GetPPI().GetWidth()));
    wxTextAttr column;
    column.SetTabs(tabs);
    text->SetStyle(0, text->GetLastPosition(), column);
    // Room for the box's frame, margins and a line to spare.
    const wxSize reportSize(std::max(valueColumn + widestValue, widestAlone) + 3 * lineHeight, (lines + 2) * lineHeight);

    Layout();
    const wxSize around = GetSize() - text->GetSize();
    const wxRect display = wxDisplay(this).GetClientArea();
    const wxSize wanted(std::min(reportSize.x + around.x, static_cast<int>(display.width * kMostOfDisplay)),
                        std::min(reportSize.y + around.y, static_cast<int>(display.height * kMostOfDisplay)));
    wxSize size = GetSize();
    size.IncTo(wanted);
    SetSize(size);
    CentreOnParent(wxBOTH);
}

std::string ValidatorInfoDialog::GetReport() const { return FromWx(text->GetValue()); }
