#pragma once

#include "engine/ValidatorAddressList.h"

#include <wx/frame.h>

#include <optional>
#include <string>

class ValidatorGrid;

/// The program's only top-level window: the address grid over the whole client area, the
/// File, View and Help menus, the toolbar and a one-field status line. Handlers ask the list
/// model, the preferences store or a dialog, then update menu, toolbar and title; they catch
/// nothing, so a failure reaches the application's event-loop handler.
///
/// Construction (this file) builds and shows the window; the commands live in
/// ListCommands.cpp (lists and views) and HelpCommands.cpp (About, update check).
class MainWindow final : public wxFrame {
public:
    static constexpr int kMinimumWidth = 748;
    static constexpr int kMinimumHeight = 512;

    /// Builds the window from the preferences (opening the store on first use) and shows it.
    MainWindow();
    ~MainWindow() override;

    ValidatorGrid& GetGrid() const { return *grid; }

    /// Loads and checks the list at `path` as "Check List..." does once a file is chosen: on
    /// success remembers the path, shows all addresses, names the list in the title and shows
    /// its information; a list that cannot be read leaves everything as it was and says why.
    void OpenList(const std::string& path);
    /// OpenList once the events pending now have been handled: for a list named on the
    /// command line (the window is shown first) or dropped on the window (the drop ends first).
    void OpenListSoon(const std::string& path);
    /// The view whose command is checked in the View menu.
    std::optional<ValidatorView> CheckedView() const;

private:
    void BuildMenuBar();
    void BuildClientArea();
    void BuildToolBar();
    void BuildStatusLine();
    void RestoreSize();
    void BindCommands();

    // ListCommands.cpp
    void OnExit(wxCommandEvent& event);
    void OnLoadList(wxCommandEvent& event);
    void OnSaveList(wxCommandEvent& event);
    void OnUploadPage(wxCommandEvent& event);
    void OnShowAll(wxCommandEvent& event);
    void OnShowBads(wxCommandEvent& event);
    void OnShowDuplicates(wxCommandEvent& event);
    void OnShowNeedValidate(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);
    /// Shows `view` and marks the command `id` in the View menu and the toolbar.
    void ShowView(ValidatorView view, int id);
    /// Marks the view command `id` in the View menu and the toolbar.
    void MarkView(int id);

    // HelpCommands.cpp
    void OnAbout(wxCommandEvent& event);
    void OnCheckForUpdates(wxCommandEvent& event);
    void OnIdle(wxIdleEvent& event);

    ValidatorGrid* grid = nullptr;
};
