// The main window's format commands: checking a list with a chosen format, forgetting the
// format chosen for a list, and reading lists by the standard detection rules alone.

#include "app/gui/ListFormatDialog.h"
#include "app/gui/MainWindow.h"
#include "app/gui/PreferencesStore.h"
#include "app/gui/ProgramCommands.h"
#include "app/gui/RememberedFormats.h"
#include "framework/wx/wxGUIApplication.h"

#include <wx/menu.h>

ListFormat MainWindow::FormatForLoading(const std::string& path) const {
    if (std::optional<ListFormat> chosen = RememberedFormats().Recall(path)) return *chosen;
    ListFormat format;
    format.extendedDetection = PreferencesStore::Instance().Current().standardDetectionOnly.GetOr(0) == 0;
    return format;
}

void MainWindow::OnLoadListWithFormat(wxCommandEvent&) {
    if (RefuseWhileLoading()) return;
    if (const std::optional<std::string> path = ChooseListFile("Check List With Format")) CheckWithFormat(*path);
}

void MainWindow::CheckWithFormat(const std::string& path) {
    if (RefuseWhileLoading()) return;
    // The dialog starts from the format the list would be read with now: an earlier choice
    // shows again as it was made.
    ListFormatDialog dialog(this, path, FormatForLoading(path));
    const std::optional<ListFormat> format = dialog.Choose();
    if (!format) return;
    std::string error;
    if (!RememberedFormats().Remember(path, *format, error))
        ShowMessage("The format chosen for " + path + " cannot be kept for the next time:\n" + error +
                        "\nThe list is checked with it now.",
                    wxOK | wxICON_WARNING, this);
    OpenList(path, *format);
}

void MainWindow::OnForgetFormat(wxCommandEvent&) {
    const std::string path = PreferencesStore::Instance().Current().filePath;
    if (path.empty()) {
        ShowMessage("No list has been checked yet, so there is no chosen format to forget.", wxOK | wxICON_INFORMATION,
                    this);
        return;
    }
    std::string error;
    if (RememberedFormats().Forget(path, error)) {
        ShowMessage("The format chosen for " + path +
                        " is forgotten; the list will be read by detection the next time it is checked.",
                    wxOK | wxICON_INFORMATION, this);
    } else if (!error.empty()) {
        ShowMessage("The format chosen for " + path + " could not be forgotten:\n" + error, wxOK | wxICON_ERROR, this);
    } else {
        ShowMessage("No format was chosen for " + path + "; it is read by detection.", wxOK | wxICON_INFORMATION, this);
    }
}

void MainWindow::OnUpdateForgetFormat(wxUpdateUIEvent& event) {
    const std::string path = PreferencesStore::Instance().Current().filePath;
    event.Enable(!path.empty() && RememberedFormats().Recall(path).has_value());
}

void MainWindow::OnStandardDetectionOnly(wxCommandEvent& event) {
    // The menu has toggled its item already; a command sent from elsewhere says it in the event.
    RememberCheckItem(kCommandStandardDetectionOnly, event.IsChecked(), &ValidatorPreferences::standardDetectionOnly);
}
