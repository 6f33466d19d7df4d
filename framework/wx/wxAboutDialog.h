#pragma once

#include <wx/dialog.h>

/// The About box: the product logo, and beside it the file name in the accent colour, the
/// version line, the maker's logo and the company block (links open outside), with a Close
/// button. Every text comes from the runtime variables and every picture from the image table.
/// The caller shows it modally and destroys it.
class wxAboutDialog : public wxDialog {
public:
    /// `title` is replaced by "About " and the product name.
    wxAboutDialog(wxWindow* parent, wxWindowID id, const wxString& title = wxString(),
                  const wxPoint& position = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                  long style = wxDEFAULT_DIALOG_STYLE);
};
