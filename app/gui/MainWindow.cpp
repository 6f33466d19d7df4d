#include "app/gui/MainWindow.h"

#include "app/gui/GroupFinding.h"
#include "app/gui/ListDropTarget.h"
#include "app/gui/ListLoading.h"
#include "app/gui/PreferencesStore.h"
#include "app/gui/ProgramCommands.h"
#include "app/gui/ProgramImages.h"
#include "app/gui/ProgramViews.h"
#include "app/gui/ValidatorGrid.h"
#include "framework/core/FWVersion.h"
#include "framework/net/FWSocketLibrary.h"
#include "framework/os/FWFileSystem.h"
#include "framework/os/FWPath.h"
#include "framework/wx/WxText.h"
#include "framework/wx/wxCommandTable.h"
#include "framework/wx/wxGUIApplication.h"
#include "framework/wx/wxImageTable.h"
#include "framework/wx/wxUpdateChecker.h"

#include <array>
#include <wx/accel.h>
#include <wx/display.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/statusbr.h>
#include <wx/toolbar.h>

namespace {

constexpr long kFrameStyle = (wxDEFAULT_FRAME_STYLE & ~wxMAXIMIZE_BOX) | wxCLIP_CHILDREN;
const wxSize kMenuImageSize(16, 16);
const wxSize kToolImageSize(24, 24);
const wxColour kAccentColour(141, 195, 33);
// Room beside a status field's text for the field's border and inner margins.
constexpr int kStatusFieldPadding = 24;
// The recent lists go between the last of these and Exit.
constexpr std::array kFileCommands = {kCommandLoadList,        kCommandLoadListWithFormat, kCommandCheckAgain,
                                     kCommandForgetFormat,    kCommandShowInformation,    kCommandSaveList,
                                     kCommandUploadPage};

// True when the title bar of a window at `frame` lies on a display, so the user can reach it.
bool TitleBarOnDisplay(const wxRect& frame) {
    constexpr int kInset = 16;
    for (const wxPoint point : {wxPoint(frame.x + kInset, frame.y + kInset / 2),
                                wxPoint(frame.x + frame.width - kInset, frame.y + kInset / 2)}) {
        if (wxDisplay::GetFromPoint(point) == wxNOT_FOUND) return false;
    }
    return true;
}

}  // namespace

MainWindow::MainWindow()
    : wxFrame(nullptr, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, kFrameStyle, "frame") {
    // The socket library sets up TLS once, on the main thread, before any worker can exist.
    FWSocketLibrary::Instance();
    PreferencesStore& preferences = PreferencesStore::Instance();
    // File dialogs start in the folder of the last list.
    SetCurrentDirectory(DirName(preferences.Current().filePath, '/'));

    updates = std::make_unique<wxUpdateChecker>(this);

    wxGUIApplication* application = wxGUIApplication::Get();
    if (application != nullptr) application->accentColour = kAccentColour;
    RegisterImages(wxImageTable::Instance());
    RegisterCommands(wxCommandTable::Instance());
    // Everything below that uses a shared font comes after this.
    if (application != nullptr) application->CreateFonts(this);

    SetIcons(ProgramIcons());
    SetTitle(ToWx(FWVersion::Instance().Get("FileName").second));

    Freeze();
    BuildMenuBar();
    BuildClientArea();
    BuildToolBar();
    BuildStatusLine();
    RestoreSize();
    BindCommands();
    SetDropTarget(new ListDropTarget(*this));
    Thaw();
    Show();

    if (const std::string notice = preferences.TakeRecoveryNotice(); !notice.empty())
        ShowMessage(notice, wxOK | wxICON_WARNING, this);
}

MainWindow::~MainWindow() {
    // A load still running is cancelled and waited for before the window's parts go.
    loading.reset();
    afterGrouping.clear();
    grouping.reset();
    updates.reset();
}

void MainWindow::BuildMenuBar() {
    const wxCommandTable& commands = wxCommandTable::Instance();
    auto* menuBar = new wxMenuBar();

    // Opening, the format, information and saving, each apart; the recent lists and Exit follow.
    auto* fileMenu = new wxMenu();
    for (const auto id : kFileCommands) {
        if (id == kCommandForgetFormat || id == kCommandShowInformation || id == kCommandSaveList) fileMenu->AppendSeparator();
        commands.AppendMenuItem(fileMenu, id, kMenuImageSize, false);
    }
    commands.AppendMenuItem(fileMenu, kCommandExit, kMenuImageSize, false);
    menuBar->Append(fileMenu, "&File");

    auto* editMenu = new wxMenu();
    commands.AppendMenuItem(editMenu, kCommandCopy, kMenuImageSize, false);
    editMenu->AppendSeparator();
    commands.AppendMenuItem(editMenu, kCommandFind, kMenuImageSize, false);
    commands.AppendMenuItem(editMenu, kCommandFindNext, kMenuImageSize, false);
    commands.AppendMenuItem(editMenu, kCommandGoToRow, kMenuImageSize, false);
    menuBar->Append(editMenu, "&Edit");

    auto* viewMenu = new wxMenu();
    for (const ProgramView& view : kProgramViews)
        commands.AppendMenuItem(viewMenu, view.command, kMenuImageSize, false);
    viewMenu->AppendSeparator();
    commands.AppendMenuItem(viewMenu, kCommandStandardDetectionOnly, kMenuImageSize, false)
        ->Check(PreferencesStore::Instance().Current().standardDetectionOnly.GetOr(0) != 0);
    commands.AppendMenuItem(viewMenu, kCommandCountNearDuplicates, kMenuImageSize, false)
        ->Check(PreferencesStore::Instance().Current().countNearDuplicates.GetOr(0) != 0);
    menuBar->Append(viewMenu, "&View");

    auto* helpMenu = new wxMenu();
    commands.AppendMenuItem(helpMenu, kCommandCheckForUpdates, kMenuImageSize, false);
    helpMenu->AppendSeparator();
    commands.AppendMenuItem(helpMenu, kCommandAbout, kMenuImageSize, false);
    menuBar->Append(helpMenu, "&Help");

    SetMenuBar(menuBar);
    ShowRecentLists();

    // A menu item shows one shortcut; Exit's second one, Ctrl+Q, comes from the window's table.
    wxAcceleratorEntry exitKeys[] = {wxAcceleratorEntry(wxACCEL_CTRL, 'Q', kCommandExit)};
    SetAcceleratorTable(wxAcceleratorTable(1, exitKeys));
}

void MainWindow::BuildClientArea() {
    auto* layout = new wxBoxSizer(wxHORIZONTAL);
    grid = new ValidatorGrid(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_STATIC, "panel");
    wxGUIApplication* application = wxGUIApplication::Get();
    grid->Configure(application != nullptr ? application->fontNormal : GetFont());
    layout->Add(grid, 1, wxEXPAND);
    SetSizer(layout);
}

void MainWindow::BuildToolBar() {
    wxToolBar* toolBar = CreateToolBar(wxTB_HORIZONTAL | wxTB_FLAT, wxID_ANY, "toolbar");
    if (wxGUIApplication* application = wxGUIApplication::Get()) toolBar->SetFont(application->fontSmall);
    toolBar->SetToolBitmapSize(kToolImageSize);
    const wxCommandTable& commands = wxCommandTable::Instance();
    for (const auto id : {kCommandLoadList, kCommandSaveList, kCommandUploadPage}) commands.AddTool(toolBar, id, kToolImageSize);
    toolBar->AddSeparator();
    for (const ProgramView& view : kProgramViews) commands.AddTool(toolBar, view.command, kToolImageSize);
    toolBar->Realize();
}

void MainWindow::BuildStatusLine() {
    // The list's counts on the left, why the selected row has its status on the right.
    CreateStatusBar(2, wxSTB_SIZEGRIP | wxFULL_REPAINT_ON_RESIZE, 0, "status_line");
    SetStatus("Ready.");
}

void MainWindow::SetStatus(const std::string& text) {
    statusText = text;
    ShowInFirstStatusField(ToWx(text));
}

void MainWindow::ShowInFirstStatusField(const wxString& text) {
    wxStatusBar* line = GetStatusBar();
    if (line == nullptr) return;
    // The counts get the width their text needs, the selected row's reason the rest.
    const int widths[] = {line->GetTextExtent(text).GetWidth() + kStatusFieldPadding, -1};
    line->SetStatusWidths(2, widths);
    line->SetStatusText(text, 0);
}

void MainWindow::RememberCheckItem(int id, bool checked, FWVariable<int> ValidatorPreferences::*setting) {
    GetMenuBar()->Check(id, checked);
    PreferencesStore& preferences = PreferencesStore::Instance();
    preferences.BeginEdit();
    (preferences.Current().*setting).Set(checked ? 1 : 0);
}

void MainWindow::DoGiveHelp(const wxString& text, bool show) {
    wxFrame::DoGiveHelp(text, show);
    // The base puts back what the line showed when the menu opened; a load may have ended since.
    ShowInFirstStatusField(show ? text : ToWx(statusText));
}

void MainWindow::RestoreSize() {
    const ValidatorPreferences& preferences = PreferencesStore::Instance().Current();
    SetMinSize(wxSize(kMinimumWidth, kMinimumHeight));
    SetSize(wxSize(preferences.mainFormWidth.GetOr(wxDefaultCoord), preferences.mainFormHeight.GetOr(wxDefaultCoord)));
    // A position saved on a display that is gone (another monitor, another resolution) would
    // put the window where nobody can reach it: then it is centred, as the first time.
    if (!preferences.mainFormLeft.IsNull() && !preferences.mainFormTop.IsNull()) {
        const wxPoint position(preferences.mainFormLeft.GetOr(0), preferences.mainFormTop.GetOr(0));
        if (TitleBarOnDisplay(wxRect(position, GetSize()))) {
            Move(position);
            return;
        }
    }
    Centre(wxBOTH);
}

void MainWindow::BindCommands() {
    Bind(wxEVT_MENU, &MainWindow::OnExit, this, kCommandExit);
    Bind(wxEVT_MENU, &MainWindow::OnLoadList, this, kCommandLoadList);
    Bind(wxEVT_MENU, &MainWindow::OnSaveList, this, kCommandSaveList);
    Bind(wxEVT_MENU, &MainWindow::OnUploadPage, this, kCommandUploadPage);
    Bind(wxEVT_MENU, &MainWindow::OnLoadListWithFormat, this, kCommandLoadListWithFormat);
    Bind(wxEVT_MENU, &MainWindow::OnForgetFormat, this, kCommandForgetFormat);
    Bind(wxEVT_MENU, &MainWindow::OnStandardDetectionOnly, this, kCommandStandardDetectionOnly);
    Bind(wxEVT_MENU, &MainWindow::OnCountNearDuplicates, this, kCommandCountNearDuplicates);
    Bind(wxEVT_MENU, &MainWindow::OnCheckAgain, this, kCommandCheckAgain);
    for (const int id : {kCommandCheckAgain, kCommandShowInformation, kCommandSaveList})
        Bind(wxEVT_UPDATE_UI, &MainWindow::OnUpdateListCommand, this, id);
    Bind(wxEVT_UPDATE_UI, &MainWindow::OnUpdateForgetFormat, this, kCommandForgetFormat);
    Bind(wxEVT_MENU, &MainWindow::OnShowInformation, this, kCommandShowInformation);
    Bind(wxEVT_MENU, &MainWindow::OnCopy, this, kCommandCopy);
    Bind(wxEVT_MENU, &MainWindow::OnFind, this, kCommandFind);
    Bind(wxEVT_MENU, &MainWindow::OnFindNext, this, kCommandFindNext);
    Bind(wxEVT_MENU, &MainWindow::OnGoToRow, this, kCommandGoToRow);
    grid->Bind(wxEVT_GRID_SELECT_CELL, &MainWindow::OnSelectCell, this);
    for (const ProgramView& view : kProgramViews) Bind(wxEVT_MENU, &MainWindow::OnShowView, this, view.command);
    Bind(wxEVT_MENU, &MainWindow::OnRecentList, this, kCommandRecentList,
         kCommandRecentList + static_cast<int>(ValidatorPreferences::kRecentListCount) - 1);
    Bind(wxEVT_CLOSE_WINDOW, &MainWindow::OnClose, this);
    Bind(wxEVT_MENU, &MainWindow::OnAbout, this, kCommandAbout);
    Bind(wxEVT_MENU, &MainWindow::OnCheckForUpdates, this, kCommandCheckForUpdates);
    Bind(wxEVT_IDLE, &MainWindow::OnIdle, this);
}
