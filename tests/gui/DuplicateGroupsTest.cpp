// The Duplicate Groups view and the check item that counts near duplicates as duplicates: the
// rows group by group with their Group and Match columns (found, copied and sorted as the
// others), the five radio views, the counts,
// the remembered choice, saving as the checker exports, the near copy's reason, and the status
// line's counts shown whole.

#include "app/gui/GroupFinding.h"
#include "app/gui/MainWindow.h"
#include "app/gui/PreferencesStore.h"
#include "app/gui/ProgramCommands.h"
#include "app/gui/ProgramViews.h"
#include "app/gui/ValidatorGrid.h"
#include "app/gui/ValidatorGridTable.h"
#include "bench/ListGenerator.h"
#include "framework/wx/WxText.h"
#include "framework/wx/wxProgressTextDialog.h"
#include "tests/gui/support/GuiTestApplication.h"
#include "tests/gui/support/ProgramFixture.h"
#include "tests/gui/support/Screenshot.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/menu.h>
#include <wx/statusbr.h>
#include <wx/testing.h>
#include <wx/toolbar.h>

#include <cstdlib>

using namespace corvanel::test;

namespace {

// The checker's fixture: an exact and a near copy of Hauptstraße 12 (lines 6 and 4), near
// copies of Main Street 3, Apt 2 (line 9) and of Königsallee 27 (line 7); Apt 4, number 21 and
// the same street in München stay apart.
std::string GroupsList() { return (TestDataDir() / "cli" / "groups.csv").string(); }

/// What corvanel-check writes with `arguments` and `--output` for `list`.
std::string CheckerExport(const std::string& list, const std::string& arguments, const TempDir& folder) {
    const std::string output = folder.File("checker.txt");
    const std::string command =
        std::string(CORVANEL_CHECK_PATH) + " '" + list + "' " + arguments + " --output '" + output + "' > /dev/null";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return ReadBytes(output);
}

class DuplicateGroupsTest : public ProgramTest {
protected:
    void OpenGroupsList() {
        if (window == nullptr) OpenWindow();
        listPath = home.File("groups.csv");
        WriteBytes(listPath, ReadBytes(GroupsList()));
        CheckList(listPath);
        EXPECT_TRUE(WaitForGroups());
    }
    /// Processes events until no grouping runs.
    bool WaitForGroups() {
        return PumpEvents([this] { return window->GetGroupFinding() == nullptr; }, std::chrono::seconds(60));
    }
    ValidatorGrid& Grid() { return window->GetGrid(); }
    std::string Counts() { return FromWx(window->GetStatusBar()->GetStatusText(0)); }
    std::string Reason() { return FromWx(window->GetStatusBar()->GetStatusText(1)); }
    /// Each row as "label group match", the rows joined by " | ".
    std::string GroupRows() {
        std::string rows;
        for (int row = 0; row < Grid().GetNumberRows(); ++row)
            rows += (row > 0 ? " | " : "") + FromWx(Grid().GetRowLabelValue(row)) + " " +
                    FromWx(Grid().GetCellValue(row, 7)) + " " + FromWx(Grid().GetCellValue(row, 8));
        return rows;
    }
    /// The commands of the views marked in the View menu and on the toolbar.
    std::string MarkedViews() {
        std::string marked;
        for (const ProgramView& view : kProgramViews) {
            if (window->GetMenuBar()->IsChecked(view.command)) marked += " menu:" + std::string(view.name);
            if (window->GetToolBar()->GetToolState(view.command)) marked += " tool:" + std::string(view.name);
        }
        return marked;
    }
    std::string SaveShownView() {
        const std::string saved = home.File("saved.csv");
        AnswerFileDialog(saved);
        Command(kCommandSaveList);
        return ReadBytes(saved);
    }

    std::string listPath;
};

}  // namespace

TEST_F(DuplicateGroupsTest, GroupsViewShowsEachOriginalBeforeItsCopiesWithGroupAndMatchColumns) {
    OpenGroupsList();
    EXPECT_EQ(Grid().GetNumberCols(), 7);
    Grid().GetAddressTable().SortBy(1);
    Command(kCommandShowGroups);
    ASSERT_TRUE(WaitForGroups());
    EXPECT_EQ(MarkedViews(), " menu:ShowGroups tool:ShowGroups");
    // Row labels stay the record numbers, and the group column names the first record's row.
    EXPECT_EQ(GroupRows(), "1 1 first | 3 1 near | 5 1 exact | 2 2 first | 8 2 near | 4 4 first | 6 4 near");
    ASSERT_EQ(Grid().GetNumberCols(), 9);
    EXPECT_EQ(FromWx(Grid().GetColLabelValue(7)), "Group");
    EXPECT_EQ(FromWx(Grid().GetColLabelValue(8)), "Match");
    EXPECT_TRUE(Counts().ends_with("; showing Duplicate Groups, 7 rows")) << Counts();
    Grid().SetGridCursor(1, 1);
    SaveScreenshot(window, "main-window-duplicate-groups");

    // Find, copy and sorting read the group columns as the others: Match sorts by its text,
    // Group by the groups' first lines, each original still before its copies.
    ValidatorGridTable& table = Grid().GetAddressTable();
    const std::optional<FoundCell> exact = table.Find(0, "EXACT");
    ASSERT_TRUE(exact.has_value());
    EXPECT_EQ(exact->row, 2U);
    EXPECT_EQ(exact->column, 8U);
    EXPECT_EQ(table.GetRowsText({1}), "Result\tAddress 1\tAddress 2\tPostal Code\tCity\tState\tCountry\tGroup\tMatch\n"
                                      "Need Online Validate\tHauptstr. 12\t\t10115\tBerlin\t\t\t1\tnear\n");
    table.SortBy(8);
    EXPECT_EQ(GroupRows(), "5 1 exact | 1 1 first | 2 2 first | 4 4 first | 3 1 near | 6 4 near | 8 2 near");
    table.SortBy(7);
    EXPECT_EQ(GroupRows(), "1 1 first | 3 1 near | 5 1 exact | 2 2 first | 8 2 near | 4 4 first | 6 4 near");
    table.SortBy(7);
    EXPECT_EQ(GroupRows(), "4 4 first | 6 4 near | 2 2 first | 8 2 near | 1 1 first | 3 1 near | 5 1 exact");
    EXPECT_EQ(Grid().GetSortingColumn(), 7);
    EXPECT_FALSE(Grid().IsSortOrderAscending());

    // Every other view is radio with it and has the seven columns only.
    for (const ProgramView& view : kProgramViews) {
        SCOPED_TRACE(view.name);
        Command(view.command);
        ASSERT_TRUE(WaitForGroups());
        EXPECT_EQ(MarkedViews(), " menu:" + std::string(view.name) + " tool:" + std::string(view.name));
        EXPECT_EQ(Grid().GetNumberCols(), view.view == ValidatorView::Groups ? 9 : 7);
    }

    // A new list has no groups yet: they are found again for it.
    CheckList(listPath);
    EXPECT_EQ(MarkedViews(), " menu:ShowAll tool:ShowAll");
    EXPECT_EQ(Grid().GetNumberCols(), 7);
    EXPECT_EQ(Grid().GetAddressTable().GetList().GetDuplicateGroups(), nullptr);
}

TEST_F(DuplicateGroupsTest, SavingTheGroupsViewWritesTheCheckersExportByteForByte) {
    OpenGroupsList();
    Command(kCommandShowGroups);
    ASSERT_TRUE(WaitForGroups());
    EXPECT_EQ(SaveShownView(), CheckerExport(listPath, "--view groups", home));

    CheckCommand(kCommandCountNearDuplicates, true);
    ASSERT_TRUE(WaitForGroups());
    EXPECT_EQ(SaveShownView(), CheckerExport(listPath, "--near-duplicates --view groups", home));
    Command(kCommandShowDuplicates);
    EXPECT_EQ(SaveShownView(), CheckerExport(listPath, "--near-duplicates --view duplicates", home));
}

TEST_F(DuplicateGroupsTest, CountingNearDuplicatesChangesTheCountsAndIsRememberedAcrossARestart) {
    OpenGroupsList();
    const std::string plain = "10 addresses: 0 bad, 1 duplicate, 9 to validate; showing All Addresses, 10 rows";
    const std::string counted = "10 addresses: 0 bad, 4 duplicates, 6 to validate; showing All Addresses, 10 rows";
    EXPECT_EQ(Counts(), plain);
    const std::string allBefore = SaveShownView();

    CheckCommand(kCommandCountNearDuplicates, true);
    ASSERT_TRUE(WaitForGroups());
    EXPECT_TRUE(window->GetMenuBar()->IsChecked(kCommandCountNearDuplicates));
    EXPECT_EQ(Counts(), counted);
    EXPECT_EQ(SaveShownView(), CheckerExport(listPath, "--near-duplicates --view all", home));

    // Remembered: the next run counts them in the list it checks.
    Restart();
    const std::string stored = ReadBytes(PreferencesFile());
    EXPECT_NE(stored.find("\nCountNearDuplicates=\"1\"\n"), std::string::npos) << stored;
    OpenWindow();
    EXPECT_TRUE(window->GetMenuBar()->IsChecked(kCommandCountNearDuplicates));
    OpenGroupsList();
    EXPECT_EQ(Counts(), counted);

    // Off again: the statuses, the counts and the saved view are as without the option.
    CheckCommand(kCommandCountNearDuplicates, false);
    EXPECT_EQ(Counts(), plain);
    EXPECT_EQ(SaveShownView(), allBefore);
    EXPECT_EQ(allBefore, CheckerExport(listPath, "--view all", home));
    Restart();
    OpenWindow();
    EXPECT_FALSE(window->GetMenuBar()->IsChecked(kCommandCountNearDuplicates));
}

TEST_F(DuplicateGroupsTest, SelectedNearCopyTellsWhichLineItRepeatsAndHow) {
    OpenWindow();
    CheckCommand(kCommandCountNearDuplicates, true);
    const std::string path = home.File("near.csv");
    WriteBytes(path,
               "Name,Street,Zip,City\n"
               "Ann,Lindenstraße 5,10115,Berlin\n"
               "Bob,Lindnstraße 5,10115,Berlin\n"
               "Cy,Lindenstraße 5,10115,Berlni\n"
               "Dee,Lindenstr. 5,10115,Berlin\n"
               "Eve,Lindenstraße 5,10115,Berlin\n"
               "Fay,Lindenstraße 7,10115,Berlin\n");
    CheckList(path);
    ASSERT_TRUE(WaitForGroups());
    struct Case { int row; const char* reason; };
    const Case cases[] = {
        {1, "Near duplicate of row 1 (street spelled differently; line 2 of the file)"},
        {2, "Near duplicate of row 1 (town spelled differently; line 2 of the file)"},
        {3, "Near duplicate of row 1 (written differently; line 2 of the file)"},
        {4, "Duplicate of row 1 (line 2 of the file)"},
        {5, "Need Online Validate: the local checks found nothing missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        Grid().SetGridCursor(c.row, 1);
        EXPECT_EQ(Reason(), c.reason);
    }
}

// Cancel stops the grouping itself: the worker ends at once and finds no groups, the option is
// off for this list only (the remembered choice stays for the next list), and the view stays.
TEST_F(DuplicateGroupsTest, CancelStopsThisGroupingAndKeepsTheRememberedChoice) {
    // The dialog shows at the first look at the worker, so that the test sees it on any machine.
    struct ProgressAtOnce {
        ProgressAtOnce() { GroupFinding::progressDelay = std::chrono::milliseconds(0); }
        ~ProgressAtOnce() { GroupFinding::progressDelay = std::chrono::milliseconds(300); }
    } progressAtOnce;
    OpenWindow();
    const std::string large = WriteGeneratedList(home.File("large.csv"), 100000);
    CheckList(large);
    const std::string counts = Counts();

    const auto cancelGrouping = [this] {
        wxProgressTextDialog* dialog = nullptr;
        ASSERT_TRUE(PumpEvents([&] {
            dialog = window->GetGroupFinding() != nullptr ? window->GetGroupFinding()->GetDialog() : nullptr;
            return dialog != nullptr;
        }, std::chrono::seconds(30)));
        wxCommandEvent click(wxEVT_BUTTON, wxID_CANCEL);
        click.SetEventObject(dialog->GetCancelButton());
        dialog->GetCancelButton()->GetEventHandler()->ProcessEvent(click);
        wxTestingModalHook noDialog(__FILE__, __LINE__, "cancelled grouping");
        ASSERT_TRUE(WaitForGroups());
    };
    CheckCommand(kCommandCountNearDuplicates, true);
    cancelGrouping();
    EXPECT_FALSE(window->GetMenuBar()->IsChecked(kCommandCountNearDuplicates));
    EXPECT_EQ(PreferencesStore::Instance().Current().countNearDuplicates.GetOr(0), 1);
    EXPECT_EQ(Counts(), counts);
    EXPECT_EQ(MarkedViews(), " menu:ShowAll tool:ShowAll");
    EXPECT_EQ(Grid().GetAddressTable().GetList().GetDuplicateGroups(), nullptr) << "the grouping stopped";

    // The groups view asks again: a new grouping, which may run to its end.
    Command(kCommandShowGroups);
    EXPECT_NE(window->GetGroupFinding(), nullptr);
    ASSERT_TRUE(WaitForGroups());
    EXPECT_NE(Grid().GetAddressTable().GetList().GetDuplicateGroups(), nullptr);
    EXPECT_EQ(MarkedViews(), " menu:ShowGroups tool:ShowGroups");

    // The next list follows the remembered choice again.
    CheckList(large);
    EXPECT_TRUE(window->GetMenuBar()->IsChecked(kCommandCountNearDuplicates));
    cancelGrouping();
}

TEST_F(DuplicateGroupsTest, StatusLineGivesTheCountsTheWidthTheirTextNeeds) {
    OpenGroupsList();
    Grid().SetGridCursor(4, 1);
    wxStatusBar* line = window->GetStatusBar();
    wxRect field;
    ASSERT_TRUE(line->GetFieldRect(0, field));
    wxClientDC dc(line);
    dc.SetFont(line->GetFont());
    EXPECT_GE(field.GetWidth(), dc.GetTextExtent(line->GetStatusText(0)).GetWidth()) << Counts();
    wxRect reason;
    ASSERT_TRUE(line->GetFieldRect(1, reason));
    EXPECT_GT(reason.GetWidth(), field.GetWidth() / 4) << "the reason keeps the rest";
}
