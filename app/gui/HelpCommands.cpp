#include "app/gui/MainWindow.h"
#include "app/gui/PreferencesStore.h"
#include "framework/wx/wxAboutDialog.h"
#include "framework/wx/wxUpdateCheckDialog.h"

// The Help menu's commands and the automatic update check.

namespace {

// Set while OnIdle runs: starting a check processes pending events, which may deliver another
// idle event to the same handler.
bool idleHandlerRunning = false;

class IdleGuard {
public:
    IdleGuard() { idleHandlerRunning = true; }
    ~IdleGuard() { idleHandlerRunning = false; }
    IdleGuard(const IdleGuard&) = delete;
    IdleGuard& operator=(const IdleGuard&) = delete;
};

std::string UpdateProxy() {
    return PreferencesStore::Instance().Current().checkForUpdatesProxy;
}

}  // namespace

void MainWindow::OnAbout(wxCommandEvent&) {
    wxAboutDialog dialog(this, wxID_ANY);
    dialog.ShowModal();
}

void MainWindow::OnCheckForUpdates(wxCommandEvent&) {
    StartUpdateCheck("", UpdateProxy(), true);
}

void MainWindow::OnIdle(wxIdleEvent& event) {
    event.Skip();
    if (idleHandlerRunning) {
        return;
    }
    const IdleGuard guard;
    // Once per run, on the first idle moment: the window is already up, and the check runs on
    // its own thread, so an offline user sees nothing and waits for nothing.
    PreferencesStore& store = PreferencesStore::Instance();
    if (store.updateCheckPending) {
        store.updateCheckPending = false;
        StartUpdateCheck("", UpdateProxy(), false);
    }
}
