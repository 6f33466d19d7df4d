// The main window's commands on duplicate groups: the Duplicate Groups view, and counting near
// duplicates as duplicates. Both need the list's groups, which a worker finds once per list.

#include "app/gui/GroupFinding.h"
#include "app/gui/MainWindow.h"
#include "app/gui/ProgramViews.h"
#include "app/gui/Timings.h"
#include "app/gui/ValidatorGrid.h"
#include "app/gui/ValidatorGridTable.h"

#include <wx/menu.h>

#include <utility>

void MainWindow::ShowGroupsView(int id) {
    // The menu and the toolbar have marked the view already; until the groups are found the
    // grid shows the view before, and so do they.
    MarkView(shownViewCommand);
    WithGroups([this, id] { ShowView(ValidatorView::Groups, id); }, [] {});
}

void MainWindow::OnCountNearDuplicates(wxCommandEvent& event) {
    // The menu has toggled its item already; a command sent from elsewhere says it in the event.
    RememberCheckItem(kCommandCountNearDuplicates, event.IsChecked(), &ValidatorPreferences::countNearDuplicates);
    ApplyNearDuplicateOption();
}

void MainWindow::ApplyNearDuplicateOption() {
    if (!counts) return;
    const bool counted = GetMenuBar()->IsChecked(kCommandCountNearDuplicates);
    if (counted == grid->GetAddressTable().GetList().HasNearDuplicatesMarked()) return;
    if (!counted) {
        ShowChangedStatuses();
        return;
    }
    WithGroups([this] { ShowChangedStatuses(); },
               [this] {
                   // Cancelling the grouping turns the option off for this list, as the shown
                   // counts are; the remembered choice stays for the next list.
                   GetMenuBar()->Check(kCommandCountNearDuplicates, false);
               });
}

void MainWindow::ShowChangedStatuses() {
    ValidatorGridTable& table = grid->GetAddressTable();
    const ProgramView* shown = FindViewByCommand(shownViewCommand);
    const ValidatorView view = shown != nullptr ? shown->view : ValidatorView::All;
    table.CountNearDuplicates(GetMenuBar()->IsChecked(kCommandCountNearDuplicates));
    counts = CountAddresses(table.GetList());
    ShowView(view, shownViewCommand);
}

void MainWindow::WithGroups(std::function<void()> action, std::function<void()> cancelled) {
    ValidatorGridTable& table = grid->GetAddressTable();
    if (table.GetList().GetDuplicateGroups() != nullptr) {
        action();
        return;
    }
    afterGrouping.emplace_back(std::move(action), std::move(cancelled));
    if (grouping) {
        // Asked for again while it runs: the same grouping goes on, and its dialog shows again.
        grouping->Resume();
        return;
    }
    grouping = std::make_unique<GroupFinding>(*this, table.ShareList(), [this] { FinishGrouping(); },
                                              [this] { CancelGrouping(); });
}

void MainWindow::FinishGrouping() {
    if (!grouping) return;
    const StepTiming timing("groups found and shown", grouping->GetStart());
    std::shared_ptr<const DuplicateGroups> groups = grouping->TakeGroups();
    const bool sameList = grouping->GetList() == &grid->GetAddressTable().GetList();
    grouping.reset();
    if (!sameList) return;
    grid->GetAddressTable().SetDuplicateGroups(std::move(groups));
    for (auto& step : std::exchange(afterGrouping, {})) step.first();
}

void MainWindow::CancelGrouping() {
    // The worker stops at once; the next command that needs the groups starts a grouping anew.
    grouping.reset();
    for (auto& step : std::exchange(afterGrouping, {})) step.second();
}
