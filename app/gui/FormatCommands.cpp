// The main window's format commands: checking a list with a chosen format, forgetting the
// format chosen for a list, and reading lists by the standard detection rules alone.

#include "app/gui/MainWindow.h"
#include "app/gui/PreferencesStore.h"
#include "framework/wx/wxProgramCommands.h"

#include <wx/menu.h>

ListFormat MainWindow::FormatForLoading(const std::string&) const {
    ListFormat format;
    format.extendedDetection = PreferencesStore::Instance().Current().standardDetectionOnly.GetOr(0) == 0;
    return format;
}

void MainWindow::OnLoadListWithFormat(wxCommandEvent&) {}

void MainWindow::OnForgetFormat(wxCommandEvent&) {}

void MainWindow::OnStandardDetectionOnly(wxCommandEvent& event) {
    // The menu has toggled its item already; a command sent from elsewhere says it in the event.
    const bool standardOnly = event.IsChecked();
    GetMenuBar()->Check(kCommandStandardDetectionOnly, standardOnly);
    PreferencesStore& preferences = PreferencesStore::Instance();
    preferences.BeginEdit();
    preferences.Current().standardDetectionOnly.Set(standardOnly ? 1 : 0);
}
