// The main window's list commands: checking a list, saving a view, the four views, the
// upload page, and closing.

#include "app/gui/FileChooser.h"
#include "app/gui/ListLoading.h"
#include "app/gui/MainWindow.h"
#include "app/gui/PreferencesStore.h"
#include "app/gui/Timings.h"
#include "app/gui/ValidatorGrid.h"
#include "app/gui/ValidatorGridTable.h"
#include "app/gui/ValidatorInfoDialog.h"
#include "app/gui/ViewSaving.h"
#include "engine/FormatFindingsText.h"
#include "framework/core/FWVersion.h"
#include "framework/os/FWPath.h"
#include "framework/wx/WxText.h"
#include "framework/wx/wxGUIApplication.h"
#include "framework/wx/wxProgramCommands.h"
#include "FWBuildSettings.h"

#include <wx/filedlg.h>
#include <wx/menu.h>
#include <wx/toolbar.h>
#include <wx/utils.h>

#include <array>
#include <utility>

namespace {

constexpr std::array<std::pair<int, ValidatorView>, 4> kViewCommands = {{
    {kCommandShowAll, ValidatorView::All},
    {kCommandShowBads, ValidatorView::Bads},
    {kCommandShowDuplicates, ValidatorView::Duplicates},
    {kCommandShowNeedValidate, ValidatorView::NeedValidate},
}};

/// The information report, and what the load found beyond the standard rules in plain words.
std::string InformationText(const ValidatorAddressList& list) {
    const std::string beyond = DescribeFindingsBeyondStandardRules(list.GetJobControl().formatReport);
    return beyond.empty() ? list.GetInfo() : list.GetInfo() + "\nRead beyond the standard rules:\n" + beyond;
}

}  // namespace

void MainWindow::OnLoadList(wxCommandEvent&) {
    if (RefuseWhileLoading()) return;
    FileRequest request;
    request.message = "Load Address List";
    // GTK's dialog starts only in a folder; the preference holds the last list's file path.
    request.defaultDirectory = DirName(PreferencesStore::Instance().Current().filePath, '/');
    request.wildcard = "Text file|*.txt|CSV file|*.csv";
    request.style = wxFD_OPEN | wxFD_FILE_MUST_EXIST;
    if (const std::optional<std::string> path = FileChooser::Installed().Choose(request)) OpenList(*path);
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
    SetStatusText(ToWx("Checking " + BaseName(path, '/') + "..."), 0);
}

void MainWindow::FinishLoad() {
    if (!loading) return;
    const std::string path = loading->GetPath();
    std::unique_ptr<ValidatorAddressList> list = loading->TakeList();
    loading.reset();
    SetStatusText("Ready.", 0);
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

    PreferencesStore& preferences = PreferencesStore::Instance();
    preferences.BeginEdit();
    preferences.Current().filePath = path;
    MarkView(kCommandShowAll);
    SetTitle(ToWx(FWVersion::Instance().Expand("[FileName] - ") + BaseName(path, '/')));

    ValidatorInfoDialog info(this, wxID_ANY, "Address List Info");
    info.SetReport(InformationText(table.GetList()));
    info.ShowModal();
}

void MainWindow::OpenListSoon(const std::string& path) {
    CallAfter(Guarded([this, path] { OpenList(path); }));
}

void MainWindow::OnSaveList(wxCommandEvent&) {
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

void MainWindow::OnShowAll(wxCommandEvent& event) { ShowView(ValidatorView::All, event.GetId()); }
void MainWindow::OnShowBads(wxCommandEvent& event) { ShowView(ValidatorView::Bads, event.GetId()); }
void MainWindow::OnShowDuplicates(wxCommandEvent& event) { ShowView(ValidatorView::Duplicates, event.GetId()); }
void MainWindow::OnShowNeedValidate(wxCommandEvent& event) { ShowView(ValidatorView::NeedValidate, event.GetId()); }

void MainWindow::ShowView(ValidatorView view, int id) {
    const StepTiming timing("view shown");
    wxBusyCursor busy;
    grid->GetAddressTable().Show(view);
    MarkView(id);
    grid->Update();
}

void MainWindow::MarkView(int id) {
    // Both are radio groups: marking one unmarks the others, so menu and toolbar agree.
    GetMenuBar()->Check(id, true);
    GetToolBar()->ToggleTool(id, true);
}

std::optional<ValidatorView> MainWindow::CheckedView() const {
    for (const auto& [id, view] : kViewCommands)
        if (GetMenuBar()->IsChecked(id)) return view;
    return std::nullopt;
}

void MainWindow::OnExit(wxCommandEvent&) { Close(false); }

void MainWindow::OnClose(wxCloseEvent&) {
    // A list still loading is abandoned: the worker stops at its next chunk of work.
    loading.reset();
    PreferencesStore& preferences = PreferencesStore::Instance();
    preferences.BeginEdit();
    const wxSize size = GetSize();
    preferences.Current().mainFormHeight.Set(size.GetHeight());
    preferences.Current().mainFormWidth.Set(size.GetWidth());
    const std::string failure = preferences.PostAtExit();
    if (!failure.empty()) ShowMessage(failure, wxOK | wxICON_WARNING, this);
    // Never vetoed: saved or not (the user was told), the window goes.
    Destroy();
}
