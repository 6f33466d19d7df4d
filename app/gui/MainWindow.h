#pragma once

#include "app/gui/ProgramCommands.h"
#include "app/gui/StatusLine.h"
#include "app/gui/ValidatorPreferences.h"
#include "engine/ValidatorAddressList.h"

#include <wx/frame.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class GroupFinding;
class ListLoading;
class ValidatorGrid;
class wxGridEvent;
class wxUpdateChecker;

/// The program's only top-level window: the address grid over the whole client area, the
/// File, Edit, View and Help menus, the toolbar and a status line of two fields (the list's
/// counts, and why the selected row has its status). Handlers ask the list
/// model, the preferences store or a dialog, then update menu, toolbar and title; they catch
/// nothing, so a failure reaches the application's event-loop handler.
///
/// Construction (this file) builds and shows the window; the commands live in
/// ListCommands.cpp (lists and views), RecentListCommands.cpp (the File menu's recent lists),
/// FormatCommands.cpp (formats), ReviewCommands.cpp (the selected row's status, Copy, Find),
/// GroupCommands.cpp (the Duplicate Groups view, near duplicates counted as duplicates) and
/// HelpCommands.cpp (About, update check).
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
    /// The grouping of the shown list's duplicates in progress, or null.
    const GroupFinding* GetGroupFinding() const { return grouping.get(); }
    /// OpenList once the events pending now have been handled: for a list named on the
    /// command line (the window is shown first) or dropped on the window (the drop ends first).
    void OpenListSoon(const std::string& path);
    /// The view whose command is checked in the View menu.
    std::optional<ValidatorView> CheckedView() const;
    /// The text that Find looked for last in this run; empty before the first Find.
    const std::string& GetFindText() const { return findText; }
    /// The window's update checks, the automatic one and those of the Help menu.
    const wxUpdateChecker& GetUpdateChecker() const { return *updates; }

    /// Shows `text` in the menu's help place (the status line) while a menu item or a tool is
    /// highlighted; afterwards the status line shows the window's own text again.
    void DoGiveHelp(const wxString& text, bool show) override;

private:
    void BuildMenuBar();
    void BuildClientArea();
    void BuildToolBar();
    void BuildStatusLine();
    void RestoreSize();
    void BindCommands();
    /// Sets the status line's text, which menu help shows over only while a menu is open.
    void SetStatus(const std::string& text);
    /// Shows `text` in the status line's first field, made as wide as the text needs.
    void ShowInFirstStatusField(const wxString& text);
    /// Marks the check item `id` as `checked` and keeps that in the preference `setting` (1 or 0).
    void RememberCheckItem(int id, bool checked, FWVariable<int> ValidatorPreferences::*setting);

    // ListCommands.cpp
    void OnExit(wxCommandEvent& event);
    void OnLoadList(wxCommandEvent& event);
    void OnSaveList(wxCommandEvent& event);
    void OnUploadPage(wxCommandEvent& event);
    /// One handler for every view command of the view table.
    void OnShowView(wxCommandEvent& event);
    void OnCheckAgain(wxCommandEvent& event);
    void OnShowInformation(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);
    /// Shows `view` and marks the command `id` in the View menu and the toolbar.
    void ShowView(ValidatorView view, int id);
    /// The counts of the shown list and the shown view in the status line; "Ready." without a
    /// loaded list.
    void ShowListStatus();
    /// Asks for a list file to check, in the folder of the last list; nothing when cancelled.
    std::optional<std::string> ChooseListFile(const std::string& message) const;
    /// While a list loads, says so and returns true: one load at a time.
    bool RefuseWhileLoading();
    /// Takes the result of the finished load: swaps the list in and runs the steps after a load.
    void FinishLoad();
    /// Marks the view command `id` in the View menu and the toolbar.
    void MarkView(int id);

    // RecentListCommands.cpp
    /// Puts the recent lists of the preferences into the File menu, numbered, before Exit.
    void ShowRecentLists();
    void OnRecentList(wxCommandEvent& event);

    // FormatCommands.cpp
    void OnLoadListWithFormat(wxCommandEvent& event);
    void OnForgetFormat(wxCommandEvent& event);
    /// Enables a command on the shown list only while a list is shown.
    void OnUpdateListCommand(wxUpdateUIEvent& event);
    /// Enables "Forget Chosen Format" only while a format is remembered for the last list.
    void OnUpdateForgetFormat(wxUpdateUIEvent& event);
    void OnStandardDetectionOnly(wxCommandEvent& event);
    /// Shows the format dialog for the list at `path`; OK remembers the format for the path and
    /// checks the list with it.
    void CheckWithFormat(const std::string& path);
    /// The format a list at `path` is read with when no format is chosen for this load.
    ListFormat FormatForLoading(const std::string& path) const;

    // ReviewCommands.cpp
    void OnCopy(wxCommandEvent& event);
    void OnFind(wxCommandEvent& event);
    void OnFindNext(wxCommandEvent& event);
    void OnGoToRow(wxCommandEvent& event);
    void OnSelectCell(wxGridEvent& event);
    /// Finds `findText` from the row after the cursor's, selects the found cell and says when the
    /// search passed the last row or found nothing.
    void FindNext();
    /// Shows why grid row `row` has its status in the status line's second field (nothing for
    /// no row).
    void ShowRowReason(int row);

    // GroupCommands.cpp
    /// The Duplicate Groups view; the radio items stay on the shown view until its groups are
    /// found.
    void ShowGroupsView(int id);
    void OnCountNearDuplicates(wxCommandEvent& event);
    /// Counts near duplicates as duplicates in the shown list as the check item says, grouping
    /// the list first when it has no groups yet.
    void ApplyNearDuplicateOption();
    /// Runs `action` once the shown list has its duplicate groups: at once when it has them,
    /// else when the worker that finds them is done. A Cancel in the progress dialog runs
    /// `cancelled` in its place; a new list drops it.
    void WithGroups(std::function<void()> action, std::function<void()> cancelled);
    void FinishGrouping();
    void CancelGrouping();
    /// Counts near duplicates as the check item says and shows the view again with the new
    /// counts.
    void ShowChangedStatuses();

    // HelpCommands.cpp
    void OnAbout(wxCommandEvent& event);
    void OnCheckForUpdates(wxCommandEvent& event);
    void OnIdle(wxIdleEvent& event);

    ValidatorGrid* grid = nullptr;
    std::unique_ptr<ListLoading> loading;
    std::unique_ptr<GroupFinding> grouping;
    /// What waits for the groups: each step's action and what its Cancel does.
    std::vector<std::pair<std::function<void()>, std::function<void()>>> afterGrouping;
    /// The command of the view shown in the grid.
    int shownViewCommand = kCommandShowAll;
    std::chrono::steady_clock::time_point loadStarted;
    std::unique_ptr<wxUpdateChecker> updates;
    /// The counts of the shown list; none before the first load.
    std::optional<ListCounts> counts;
    /// What the status line shows when no menu help is shown over it.
    std::string statusText;
    /// What Find looks for; kept for the run.
    std::string findText;
};
