// The main window's recent lists: numbered items at the end of the File menu, before Exit,
// that check a list again as "Check List..." does once the file is chosen.

#include "app/gui/MainWindow.h"
#include "app/gui/PreferencesStore.h"
#include "app/gui/ProgramCommands.h"
#include "app/gui/RecentLists.h"
#include "framework/wx/WxText.h"
#include "framework/wx/wxGUIApplication.h"

#include <wx/menu.h>

#include <filesystem>

void MainWindow::ShowRecentLists() {
    wxMenu* fileMenu = GetMenuBar()->GetMenu(0);
    // Everything between the fixed commands and Exit is the previous recent lists' part.
    size_t first = 0;
    fileMenu->FindChildItem(kCommandUploadPage, &first);
    ++first;
    while (fileMenu->FindItemByPosition(first)->GetId() != kCommandExit)
        fileMenu->Destroy(fileMenu->FindItemByPosition(first));

    const std::vector<std::string> paths = RecentLists(PreferencesStore::Instance().Current());
    size_t position = first;
    if (!paths.empty()) fileMenu->InsertSeparator(position++);
    for (std::size_t i = 0; i < paths.size(); ++i) {
        fileMenu->Insert(position++, kCommandRecentList + static_cast<int>(i), ToWx(RecentListLabel(i, paths[i])),
                         ToWx(paths[i]));
    }
    fileMenu->InsertSeparator(position);  // before Exit
}

void MainWindow::OnRecentList(wxCommandEvent& event) {
    if (RefuseWhileLoading()) return;
    const std::vector<std::string> paths = RecentLists(PreferencesStore::Instance().Current());
    const auto index = static_cast<std::size_t>(event.GetId() - kCommandRecentList);
    if (index >= paths.size()) return;
    const std::string path = paths[index];
    std::error_code ignored;
    if (!std::filesystem::exists(path, ignored)) {
        PreferencesStore& preferences = PreferencesStore::Instance();
        preferences.BeginEdit();
        ForgetRecentList(preferences.Current(), path);
        ShowRecentLists();
        ShowMessage("The list " + path + " no longer exists and was removed from the recent lists.",
                    wxOK | wxICON_INFORMATION, this);
        return;
    }
    OpenList(path);
}
