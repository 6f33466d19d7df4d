/*
 * Builds a modeless progress dialog. The constructor lays out a bordered text line, a hidden gauge
 * and a Cancel button. The caller then calls DisableOthers(false), Show and repeated Update while
 * polling WasCancelled. Update yields to the event loop so that Cancel clicks arrive, and the
 * Cancel handler only disables the button, which is what WasCancelled reads. Hiding or destroying
 * the dialog enables again whatever DisableOthers disabled.
 */
#include "framework/wx/wxProgressTextDialog.h"

#include "framework/wx/WxText.h"
#include "framework/wx/wxGUIApplication.h"
#include "framework/wx/wxShortenPath.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/gauge.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/utils.h>

namespace {

constexpr int kMargin = 16;
constexpr int kLineHeight = 24;

// The title's width in the bold font plus room for the frame.
int MinimumWidth(const wxString& title) {
    // Falls back to the standard font when there is no application object or its fonts are not yet
    // created. Example: a title 200 pixels wide gives a minimum width of 230.
    wxGUIApplication* app = wxGUIApplication::Get();
    wxMemoryDC dc;
    if (app != nullptr && app->fontBold.IsOk()) {
        dc.SetFont(app->fontBold);
    } else {
        dc.SetFont(*wxNORMAL_FONT);
    }
    return dc.GetTextExtent(title).GetWidth() + 30;
}

}  // namespace

wxProgressTextDialog::wxProgressTextDialog(wxWindow* parent, wxWindowID id, const wxString& title,
                                           const wxPoint& position, const wxSize& size, long style)
    : wxDialog(parent, id, title, position, size, style, "dialog") {
    // Blocking events keeps the Cancel button's command from travelling up to the parent's
    // handlers.
    SetExtraStyle(GetExtraStyle() | wxWS_EX_BLOCK_EVENTS | wxWS_EX_TRANSIENT);

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(kMargin, kMargin);

    // The panel has the fixed height of one line. The text in it does not resize to its label, so
    // its width stays the one that Update shortens paths to.
    panel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxSize(-1, kLineHeight), wxBORDER_STATIC, "panel");
    text = new wxStaticText(panel, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, wxST_NO_AUTORESIZE,
                            "staticText");
    auto* line = new wxBoxSizer(wxHORIZONTAL);
    line->Add(text, 1, wxLEFT | wxRIGHT | wxALIGN_CENTER_VERTICAL, 4);
    panel->SetSizer(line);
    const int lineFlags = wxEXPAND | wxFIXED_MINSIZE | wxLEFT | wxRIGHT | wxBOTTOM;
    sizer->Add(panel, 0, lineFlags, kMargin);

    // The gauge is built with range 0 to 100 and a value of 33 but is hidden, so Update leaves it
    // untouched unless a caller shows it.
    gauge = new wxGauge(this, wxID_ANY, 100, wxDefaultPosition, wxSize(-1, kLineHeight),
                        wxGA_HORIZONTAL | wxGA_SMOOTH, wxDefaultValidator, "gauge");
    gauge->SetValue(33);
    sizer->Add(gauge, 0, lineFlags, kMargin);
    gauge->Hide();

    cancelButton = new wxButton(this, wxID_CANCEL, "Cancel", wxDefaultPosition, wxDefaultSize, 0,
                                wxDefaultValidator, "button");
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(cancelButton, 0, wxLEFT | wxRIGHT | wxALIGN_CENTER_VERTICAL, kMargin);
    sizer->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT | wxBOTTOM, kMargin);

    // Only a default size lets the title decide the width; a given width is used as the minimum
    // instead.
    sizer->SetMinSize(wxSize(size == wxDefaultSize ? MinimumWidth(title) : size.GetWidth(), -1));
    SetSizerAndFit(sizer);
    Centre(wxBOTH);
    // With focus on Cancel, a key press can cancel without the mouse.
    cancelButton->SetFocus();
    Bind(wxEVT_BUTTON, &wxProgressTextDialog::OnCancel, this, wxID_CANCEL);
}

wxProgressTextDialog::~wxProgressTextDialog() {
    // Enables again whatever this dialog disabled, even when it is destroyed while still shown.
    DisableOthers(true);
}

void wxProgressTextDialog::Update(std::string_view message, int value, bool shorten) {
    if (text->IsShown()) {
        if (shorten) {
            // When the label is shortened, the full text stays readable as a tooltip.
            text->SetLabel(ToWx(ShortenPath(message, text, text->GetSize().GetWidth())));
            text->SetToolTip(ToWx(message));
        } else {
            text->SetLabel(ToWx(message));
        }
    }
    if (gauge->IsShown()) {
        gauge->SetValue(value);
    }
    // Yield(true) returns at once when a yield is already running, so a call from inside an event
    // handler does not nest.
    wxTheApp->Yield(true);
}

bool wxProgressTextDialog::WasCancelled() const {
    // A disabled Cancel button is the cancelled state, so anything that disables the button also
    // counts as cancelling.
    return !cancelButton->IsEnabled();
}

void wxProgressTextDialog::DisableOthers(bool enable) {
    if (enable) {
        // Resetting the disabler enables the windows it disabled; the weak reference is null if
        // the parent was deleted meanwhile.
        windowDisabler.reset();
        wxWindow* const parent = disabledParent.get();
        disabledParent = nullptr;
        if (parent != nullptr && !parent->IsBeingDeleted()) parent->Enable();
        return;
    }
    // A second false call while windows are disabled does nothing, so a single true call undoes
    // it.
    if (disabledParent || windowDisabler) return;
    wxWindow* const parent = wxGetTopLevelParent(GetParent());
    if (parent == nullptr) {
        // Without a parent, every other top-level window is disabled while this dialog stays
        // enabled.
        windowDisabler = std::make_unique<wxWindowDisabler>(this);
    } else if (parent->IsThisEnabled()) {
        parent->Disable();
        disabledParent = parent;
    }
}

bool wxProgressTextDialog::Show(bool show) {
    if (!show) {
        DisableOthers(true);
    }
    return wxDialog::Show(show);
}

void wxProgressTextDialog::OnCancel(wxCommandEvent& event) {
    cancelButton->Disable();
    // Skip lets the dialog's own Cancel handling run after the button is disabled.
    event.Skip();
}
