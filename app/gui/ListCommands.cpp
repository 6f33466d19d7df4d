// The main window's list commands: checking a list (and again), its information, saving a
// view, the views, the upload page, and closing.

#include "app/gui/FileChooser.h"
#include "app/gui/GroupFinding.h"
#include "app/gui/ListLoading.h"
#include "app/gui/MainWindow.h"
#include "app/gui/PreferencesStore.h"
#include "app/gui/ProgramCommands.h"
#include "app/gui/ProgramViews.h"
#include "app/gui/RecentLists.h"
#include "app/gui/Timings.h"
#include "app/gui/ValidatorGrid.h"
#include "app/gui/ValidatorGridTable.h"
#include "app/gui/ValidatorInfoDialog.h"
#include "app/gui/ViewSaving.h"
#include "engine/FormatFindingsText.h"
#include "engine/ViewExportCheck.h"
#include "framework/core/FWVersion.h"
#include "framework/os/FWPath.h"
#include "framework/wx/WxText.h"
#include "framework/wx/wxGUIApplication.h"
#include "FWBuildSettings.h"

#include <wx/filedlg.h>
#include <wx/menu.h>
#include <wx/toolbar.h>
#include <wx/utils.h>

#include <utility>

namespace {

// GTK matches file patterns case-sensitively, so each extension is listed in both cases.
constexpr const char* kListWildcard =
    "Address lists (*.csv;*.tsv;*.txt)|*.csv;*.CSV;*.tsv;*.TSV;*.txt;*.TXT|All files (*)|*";
constexpr const char* kNoListLoaded = "No address list is loaded. Check a list first.";

/// The information report, and what the load found beyond the standard rules in plain words.
std::string InformationText(const ValidatorAddressList& list) {
    const std::string beyond = DescribeFindingsBeyondStandardRules(list.GetJobControl().formatReport);
    return beyond.empty() ? list.GetInfo() : list.GetInfo() + "\nRead beyond the standard rules:\n" + beyond;
}

}  // namespace

std::optional<std::string> MainWindow::ChooseListFile(const std::string& message) const {
    FileRequest request;
    request.message = message;
    // GTK's dialog starts only in a folder; the preference holds the last list's file path.
    request.defaultDirectory = DirName(PreferencesStore::Instance().Current().filePath, '/');
    request.wildcard = kListWildcard;
    request.style = wxFD_OPEN | wxFD_FILE_MUST_EXIST;
    return FileChooser::Installed().Choose(request);
}

void MainWindow::OnLoadList(wxCommandEvent&) {
    if (RefuseWhileLoading()) return;
    if (const std::optional<std::string> path = ChooseListFile("Load Address List")) OpenList(*path);
}

bool MainWindow::RefuseWhileLoading() {
    if (!loading) return false;
    ShowMessage("The list " + loading->GetPath() +
                    " is still being loaded. Wait for it, or cancel it, before checking another list.",
                wxOK | wxICON_INFORMATION, this);
    return true;
}

void MainWindow::OpenList(const std::string& path, std::optional<ListFormat> chosen) {
    if (RefuseWhileLoading()) return;
    loadStarted = std::chrono::steady_clock::now();
    const ListFormat format = chosen ? *chosen : FormatForLoading(path);
    loading = std::make_unique<ListLoading>(*this, path, format, [this] { FinishLoad(); });
    SetStatus("Checking " + BaseName(path, '/') + "...");
}

void MainWindow::FinishLoad() {
    if (!loading) return;
    const std::string path = loading->GetPath();
    std::unique_ptr<ValidatorAddressList> list = loading->TakeList();
    loading.reset();
    if (list && list->GetLoadError().empty()) {
        // The groups being found are those of the list that goes; what waited for them goes too.
        afterGrouping.clear();
        grouping.reset();
    }
    ShowListStatus();
    if (!list) return;  // cancelled: the shown list stays
    if (!list->GetLoadError().empty()) {
        ShowMessage("The address list " + path + " could not be read:\n" + list->GetLoadError(), wxOK | wxICON_ERROR,
                    this);
        return;
    }
    ValidatorGridTable& table = grid->GetAddressTable();
    {
        const StepTiming timing("list shown", loadStarted);
        table.Replace(std::move(list));
        grid->FitColumns();
        grid->Update();
    }
    ShowRowReason(-1);

    PreferencesStore& preferences = PreferencesStore::Instance();
    preferences.BeginEdit();
    preferences.Current().filePath = path;
    RememberRecentList(preferences.Current(), path);
    ShowRecentLists();
    MarkView(kCommandShowAll);
    counts = CountAddresses(table.GetList());
    ShowListStatus();
    // A grouping cancelled for the list before turned the option off for that list only.
    GetMenuBar()->Check(kCommandCountNearDuplicates, preferences.Current().countNearDuplicates.GetOr(0) != 0);
    ApplyNearDuplicateOption();
    SetTitle(ToWx(FWVersion::Instance().Expand("[FileName] - ") + BaseName(path, '/')));

    ValidatorInfoDialog info(this, wxID_ANY, "Address List Info");
    info.SetReport(InformationText(table.GetList()));
    info.ShowModal();

    // Read by the standard rules alone, a list they find no address in may still be read with
    // its encoding and format chosen: that is the way forward, as when saving is refused.
    const ValidatorAddressList& shown = table.GetList();
    const bool unread = shown.GetAddresses().empty() && shown.GetJobControl().lineCount > 1;
    if (GetMenuBar()->IsChecked(kCommandStandardDetectionOnly) &&
        (unread || FindViewExportBlock(shown) == ViewExportBlock::NotInEncoding)) {
        const int answer = ShowMessage("The standard rules alone read no addresses from " + BaseName(path, '/') +
                                           ".\n\nChoose its encoding and format now?",
                                       wxYES_NO | wxICON_QUESTION, this);
        if (answer == wxYES) CheckWithFormat(path);
    }
}

void MainWindow::OnUpdateListCommand(wxUpdateUIEvent& event) { event.Enable(counts.has_value()); }

void MainWindow::OnCheckAgain(wxCommandEvent&) {
    const std::string& path = grid->GetAddressTable().GetList().GetPath();
    if (!counts || path.empty()) {
        ShowMessage(kNoListLoaded, wxOK | wxICON_INFORMATION, this);
        return;
    }
    OpenList(path);
}

void MainWindow::OnShowInformation(wxCommandEvent&) {
    if (!counts) {
        ShowMessage(kNoListLoaded, wxOK | wxICON_INFORMATION, this);
        return;
    }
    ValidatorInfoDialog info(this, wxID_ANY, "Address List Info");
    info.SetReport(InformationText(grid->GetAddressTable().GetList()));
    info.ShowModal();
}

void MainWindow::OpenListSoon(const std::string& path) {
    CallAfter(Guarded([this, path] { OpenList(path); }));
}

void MainWindow::OnSaveList(wxCommandEvent&) {
    const ValidatorAddressList& shown = grid->GetAddressTable().GetList();
    if (FindViewExportBlock(shown) == ViewExportBlock::NotInEncoding) {
        // Not readable in the encoding in use: the way forward is to choose it.
        const int answer = ShowMessage(SaveRefusal(shown) + "\n\nChoose its encoding and format now?",
                                       wxYES_NO | wxICON_QUESTION, this);
        if (answer == wxYES) CheckWithFormat(shown.GetPath());
        return;
    }
    PreferencesStore& preferences = PreferencesStore::Instance();
    bool addByteOrderMark = preferences.Current().saveWithByteOrderMark.GetOr(0) != 0;
    SaveView(grid->GetAddressTable().ShareList(), CheckedView(), preferences.Current().filePath, addByteOrderMark);
    if (addByteOrderMark != (preferences.Current().saveWithByteOrderMark.GetOr(0) != 0)) {
        preferences.BeginEdit();
        preferences.Current().saveWithByteOrderMark.Set(addByteOrderMark ? 1 : 0);
    }
}

void MainWindow::OnUploadPage(wxCommandEvent&) {
    wxLaunchDefaultBrowser(ToWx(std::string("https://") + corvanel::build::kUploadHost +
                                "/address-list-verification-cleaning.html"));
}

void MainWindow::OnShowView(wxCommandEvent& event) {
    const ProgramView* shown = FindViewByCommand(event.GetId());
    if (shown == nullptr) return;
    if (shown->view == ValidatorView::Groups) {
        ShowGroupsView(shown->command);
    } else {
        ShowView(shown->view, shown->command);
    }
}

void MainWindow::ShowView(ValidatorView view, int id) {
    const StepTiming timing("view shown");
    wxBusyCursor busy;
    grid->GetAddressTable().Show(view);
    ShowRowReason(-1);
    MarkView(id);
    grid->FitColumns();
    grid->Update();
    ShowListStatus();
}

void MainWindow::ShowListStatus() {
    if (!counts) {
        SetStatus("Ready.");
        return;
    }
    const ValidatorAddressList& list = grid->GetAddressTable().GetList();
    SetStatus(ListStatusText(*counts, CheckedView().value_or(ValidatorView::All), list.GetRowCount()));
}

void MainWindow::MarkView(int id) {
    // Both are radio groups: marking one unmarks the others, so menu and toolbar agree.
    shownViewCommand = id;
    GetMenuBar()->Check(id, true);
    GetToolBar()->ToggleTool(id, true);
}

std::optional<ValidatorView> MainWindow::CheckedView() const {
    for (const ProgramView& row : kProgramViews)
        if (GetMenuBar()->IsChecked(row.command)) return row.view;
    return std::nullopt;
}

void MainWindow::OnExit(wxCommandEvent&) { Close(false); }

void MainWindow::OnClose(wxCloseEvent&) {
    // A list still loading is abandoned: the worker stops at its next chunk of work.
    loading.reset();
    afterGrouping.clear();
    grouping.reset();
    PreferencesStore& preferences = PreferencesStore::Instance();
    preferences.BeginEdit();
    const wxSize size = GetSize();
    preferences.Current().mainFormHeight.Set(size.GetHeight());
    preferences.Current().mainFormWidth.Set(size.GetWidth());
    const wxPoint position = GetPosition();
    preferences.Current().mainFormLeft.Set(position.x);
    preferences.Current().mainFormTop.Set(position.y);
    const std::string failure = preferences.PostAtExit();
    if (!failure.empty()) ShowMessage(failure, wxOK | wxICON_WARNING, this);
    // Never vetoed: saved or not (the user was told), the window goes.
    Destroy();
}
