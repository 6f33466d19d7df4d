#pragma once

#include "engine/ValidatorAddressList.h"

#include <wx/frame.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

class ListLoading;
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

    /// Loads and checks the list at `path` as "Check List..." does once a file is chosen. The
    /// list loads on a worker while the window stays usable (a progress dialog with Cancel
    /// shows for loads that take a while). Once it is loaded, it takes the place of the shown
    /// list, the path is remembered, all addresses show, the title names the list and its
    /// information shows. Cancelling, or a list that cannot be read, leaves everything as it
    /// was (the latter says why). While one load runs a second one is refused with a message.
    ///
    /// The list is read with `chosen` when given (the format dialog's choice); else with the
    /// format chosen for this path earlier, when there is one; else by extended detection, or
    /// by the standard rules alone when the user asked for that.
    void OpenList(const std::string& path, std::optional<ListFormat> chosen = std::nullopt);
    /// The load in progress, or null.
    const ListLoading* GetLoading() const { return loading.get(); }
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
    /// While a list loads, says so and returns true: one load at a time.
    bool RefuseWhileLoading();
    /// Takes the result of the finished load: swaps the list in and runs the steps after a load.
    void FinishLoad();
    /// Marks the view command `id` in the View menu and the toolbar.
    void MarkView(int id);

    // FormatCommands.cpp
    void OnLoadListWithFormat(wxCommandEvent& event);
    void OnForgetFormat(wxCommandEvent& event);
    void OnStandardDetectionOnly(wxCommandEvent& event);
    /// The format a list at `path` is read with when no format is chosen for this load.
    ListFormat FormatForLoading(const std::string& path) const;

    // HelpCommands.cpp
    void OnAbout(wxCommandEvent& event);
    void OnCheckForUpdates(wxCommandEvent& event);
    void OnIdle(wxIdleEvent& event);

    ValidatorGrid* grid = nullptr;
    std::unique_ptr<ListLoading> loading;
    std::chrono::steady_clock::time_point loadStarted;
};
