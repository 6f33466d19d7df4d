#pragma once

#include <wx/modalhook.h>

#include <functional>
#include <string>
#include <vector>

class wxDialog;

namespace corvanel::test {

/// What one modal dialog showed.
struct ShownDialog {
    /// "message" for message boxes, else "dialog".
    std::string kind;
    std::string caption;
    /// A message box's text, or the text of the dialog's HTML view.
    std::string text;
    long style = 0;
};

/// While it exists, every modal dialog is recorded and answered at once instead of being shown:
/// with `answer(dialog)` when set, else wxID_OK. Unlike wxTEST_DIALOG, a dialog that a test did
/// not expect can never block the test run.
class ModalRecorder : public wxModalDialogHook {
public:
    ModalRecorder();
    ~ModalRecorder() override;

    std::vector<ShownDialog> shown;
    std::function<int(wxDialog*)> answer;

protected:
    int Enter(wxDialog* dialog) override;
    void Exit(wxDialog*) override {}
};

}  // namespace corvanel::test
