#pragma once

#include "framework/wx/WxText.h"

#include <wx/msgdlg.h>
#include <wx/testing.h>

#include <string>

namespace corvanel::test {

/// What a message box showed, filled in when the box was answered.
struct ShownMessage {
    std::string caption;
    std::string text;
    long style = 0;
};

/// Answers the next modal message box with `answer` (wxID_OK, wxID_CANCEL, ...) and records
/// it; use inside wxTEST_DIALOG(code, ExpectMessage(...)).
class ExpectMessage : public wxExpectModalBase<wxMessageDialog, ExpectMessage> {
public:
    ExpectMessage(ShownMessage& record, int answer) : shown(&record), code(answer) {}

protected:
    int OnInvoked(wxMessageDialog* dialog) const override {
        shown->caption = FromWx(dialog->GetTitle());
        shown->text = FromWx(dialog->GetMessage());
        shown->style = dialog->GetMessageDialogStyle();
        return code;
    }

private:
    ShownMessage* shown;
    int code;
};

}  // namespace corvanel::test
