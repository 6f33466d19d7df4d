#include "app/gui/MainWindow.h"
#include "app/gui/PreferencesStore.h"
#include "framework/wx/wxAboutDialog.h"
#include "framework/wx/wxUpdateChecker.h"

// The Help menu's commands and the automatic update check.

namespace {

std::string UpdateProxy() {
    return PreferencesStore::Instance().Current().checkForUpdatesProxy;
}

}  // namespace

void MainWindow::OnAbout(wxCommandEvent&) {
    wxAboutDialog dialog(this, wxID_ANY);
    dialog.ShowModal();
}

void MainWindow::OnCheckForUpdates(wxCommandEvent&) {
    updates->CheckInteractively("", UpdateProxy());
}

void MainWindow::OnIdle(wxIdleEvent& event) {
    event.Skip();
    // Once per run, on the first idle moment: the window is already up, and the check runs on
    // its own thread, so an offline user sees nothing and waits for nothing. The flag goes
    // before the check starts: starting it processes pending events, idle events included.
    PreferencesStore& store = PreferencesStore::Instance();
    if (store.updateCheckPending) {
        store.updateCheckPending = false;
        updates->CheckQuietly("", UpdateProxy());
    }
}
