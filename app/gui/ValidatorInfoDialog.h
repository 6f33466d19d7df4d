#pragma once

#include <wx/dialog.h>
#include <wx/frame.h>

#include <string>

class wxTextCtrl;

/// The modal "Address List Info" dialog shown after each load: the information report in a
/// read-only, unwrapped text box that can be selected and copied, and a "Close" button that
/// ends the dialog with wxID_OK.
class ValidatorInfoDialog final : public wxDialog {
public:
    static constexpr long kStyle =
        wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxCLIP_CHILDREN | wxFRAME_FLOAT_ON_PARENT | wxFRAME_NO_TASKBAR;

    ValidatorInfoDialog(wxWindow* parent, wxWindowID id, const wxString& title,
                        const wxPoint& position = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                        long style = kStyle);

    /// Shows `report` (UTF-8) in the text box and grows the dialog so that the whole report
    /// shows without scrolling, as far as the display allows.
    void SetReport(const std::string& report);
    std::string GetReport() const;
    /// Where the values of the report's "label, tab, value" lines start, in pixels from the
    /// box's left edge.
    int GetValueColumn() const { return valueColumn; }

private:
    void FitToReport();

    wxTextCtrl* text;
    int valueColumn = 0;
};
