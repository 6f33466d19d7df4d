#include "framework/wx/wxUpdateChecker.h"

#include "framework/wx/wxUpdateCheckDialog.h"
#include "framework/wx/wxUpdateCheckThread.h"

#include <wx/app.h>
#include <wx/weakref.h>

wxUpdateChecker::wxUpdateChecker(wxWindow* parentWindow) : parent(parentWindow) {}

wxUpdateChecker::~wxUpdateChecker() {
    Release();
}

void wxUpdateChecker::CheckQuietly(std::string_view suffix, std::string_view proxy) {
    Start(suffix, proxy, false);
}

void wxUpdateChecker::CheckInteractively(std::string_view suffix, std::string_view proxy) {
    Start(suffix, proxy, true);
}

void wxUpdateChecker::Start(std::string_view suffix, std::string_view proxy, bool interactive) {
    Release();
    current = new wxUpdateCheckDialog(parent, *this);
    const wxWeakRef<wxUpdateCheckDialog> dialog(current);
    wxTheApp->Yield(true);
    // Events processed meanwhile may have started a later check, or deleted the window and
    // this dialog (and the checker) with it.
    if (!dialog || !dialog->IsCurrent()) {
        return;
    }
    dialog->thread = new wxUpdateCheckThread(suffix, proxy);
    if (interactive) {
        dialog->RunInteractive();
    } else {
        dialog->StartQuietly();
    }
}

void wxUpdateChecker::Release() {
    wxUpdateCheckDialog* dialog = current;
    current = nullptr;
    if (dialog == nullptr) {
        return;
    }
    dialog->checker = nullptr;
    // Its own wait or modal loop may be on the stack: that loop notices the replacement and
    // lets the dialog go.
    if (!dialog->busy) {
        delete dialog;
    }
}

void wxUpdateChecker::Forget(const wxUpdateCheckDialog* dialog) {
    if (current == dialog) {
        current = nullptr;
    }
}
