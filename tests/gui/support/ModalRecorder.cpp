/*
 * While a recorder exists, it hooks each modal dialog: Enter stores the dialog's kind, caption,
 * text and style in shown, then returns a result code in place of the dialog.
 */
#include "tests/gui/support/ModalRecorder.h"

#include "framework/wx/WxText.h"

#include <wx/dialog.h>
#include <wx/html/htmlwin.h>
#include <wx/msgdlg.h>

namespace corvanel::test {

ModalRecorder::ModalRecorder() {
    // Register here and Unregister in the destructor tie the hook to the object's lifetime.
    Register();
}

ModalRecorder::~ModalRecorder() {
    Unregister();
}

int ModalRecorder::Enter(wxDialog* dialog) {
    ShownDialog record;
    record.caption = FromWx(dialog->GetTitle());
    if (auto* message = dynamic_cast<wxMessageDialog*>(dialog)) {
        record.kind = "message";
        record.text = FromWx(message->GetMessage());
        record.style = message->GetMessageDialogStyle();
    } else {
        record.kind = "dialog";
        // A dialog's text is filled only from a child named "htmlWindow" that is a wxHtmlWindow;
        // otherwise it stays empty.
        if (auto* html = dynamic_cast<wxHtmlWindow*>(dialog->FindWindow("htmlWindow"))) {
            record.text = FromWx(html->ToText());
        }
    }
    shown.push_back(record);
    return answer ? answer(dialog) : wxID_OK;
}

}  // namespace corvanel::test
