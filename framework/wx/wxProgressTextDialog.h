#pragma once

#include <wx/dialog.h>
#include <wx/weakref.h>

#include <memory>
#include <string_view>

class wxButton;
class wxGauge;
class wxPanel;
class wxStaticText;
class wxWindowDisabler;

/// A small dialog with one line of text and a Cancel button, for waiting on work that the
/// caller polls. Cancel only marks the dialog cancelled (WasCancelled); the caller decides.
class wxProgressTextDialog : public wxDialog {
public:
    wxProgressTextDialog(wxWindow* parent, wxWindowID id, const wxString& title,
                         const wxPoint& position = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                         long style = wxDEFAULT_DIALOG_STYLE);
    ~wxProgressTextDialog() override;

    /// Shows `message` (shortened like a path to the text's width when `shorten` is set, the
    /// full message then as tooltip) and `value` on the gauge when it is shown, then processes
    /// pending events so the dialog stays responsive.
    void Update(std::string_view message, int value, bool shorten);
    /// True once Cancel was pressed (or the dialog was closed).
    bool WasCancelled() const;
    /// false: disables the parent window, or every other top-level window when there is none;
    /// true: enables again what the last `false` disabled, once. A window that was already
    /// disabled (by a modal dialog, say) is left as it is, so that it stays disabled after
    /// this dialog goes.
    void DisableOthers(bool enable);
    /// Hiding enables the other windows again (only those this dialog disabled).
    bool Show(bool show = true) override;

    wxStaticText* GetText() const { return text; }
    wxButton* GetCancelButton() const { return cancelButton; }

private:
    void OnCancel(wxCommandEvent& event);

    wxButton* cancelButton = nullptr;
    // What DisableOthers(false) disabled: the parent, or every other top-level window.
    wxWeakRef<wxWindow> disabledParent;
    std::unique_ptr<wxWindowDisabler> windowDisabler;
    wxGauge* gauge = nullptr;
    wxStaticText* text = nullptr;
    wxPanel* panel = nullptr;
};
