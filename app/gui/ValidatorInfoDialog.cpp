#include "app/gui/ValidatorInfoDialog.h"

#include "framework/wx/WxText.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

namespace {

constexpr int kOuterBorder = 12;
constexpr int kButtonGap = 8;
const wxSize kDialogSize(352, 272);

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

void ValidatorInfoDialog::SetReport(const std::string& report) { text->ChangeValue(ToWx(report)); }

std::string ValidatorInfoDialog::GetReport() const { return FromWx(text->GetValue()); }
