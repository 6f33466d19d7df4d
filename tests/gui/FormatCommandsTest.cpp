/*
 * Drives the main window's format commands: checking a windows-1252 list with or without standard
 * detection only, Check List With Format with its column dialog, and Forget Format. Each test
 * opens the window and answers the file, format, information and message dialogs it expects. It
 * then reads the grid, the report text and the menu's checked and enabled states, and uses Restart
 * to show which choices last into the next run. A chosen format is kept in RememberedFormats under
 * the list's path, and later plain checks use it until it is forgotten.
 */
#include "app/gui/MainWindow.h"
#include "app/gui/RememberedFormats.h"
#include "app/gui/ValidatorGrid.h"
#include "engine/JobControl.h"
#include "framework/wx/WxText.h"
#include "app/gui/ProgramCommands.h"
#include "tests/gui/support/FormatDialogs.h"
#include "tests/gui/support/MessageBoxExpectation.h"
#include "tests/gui/support/ProgramDialogs.h"
#include "tests/gui/support/ProgramFixture.h"
#include "tests/gui/support/Screenshot.h"

#include <gtest/gtest.h>
#include <wx/menu.h>

using namespace corvanel::test;

namespace {

// Path of a file in the formats folder of the test data.
std::string Fixture(const std::string& name) { return (TestDataDir() / "formats" / name).string(); }

/// The format commands of the main window.
class FormatCommandsTest : public ProgramTest {};

}  // namespace

TEST_F(FormatCommandsTest, CheckListReadsAWindows1252ListUnlessStandardDetectionOnlyIsChecked) {
    OpenWindow();
    const std::string path = Fixture("windows-1252.csv");
    // With standard detection only unchecked, the encoding is guessed and the report names the
    // guess.
    const ShownInfo extended = CheckList(path);
    EXPECT_EQ(window->GetGrid().GetNumberRows(), 2);
    EXPECT_EQ(FromWx(window->GetGrid().GetCellValue(0, 4)), "München");
    EXPECT_EQ(FromWx(window->GetGrid().GetCellValue(1, 1)), "Marktplatz 1");
    EXPECT_NE(extended.report.find("Read as windows-1252 text (guessed)"), std::string::npos) << extended.report;

    // The option stops the guess: the list then yields no addresses, so CheckUnreadList expects
    // the report and then the offer to choose a format.
    CheckCommand(kCommandStandardDetectionOnly, true);
    // The rules alone read no address: after the report the format dialog is offered.
    ShownMessage offer;
    const ShownInfo standard = CheckUnreadList(path, offer);
    EXPECT_EQ(window->GetGrid().GetNumberRows(), 0);
    EXPECT_EQ(standard.report.find("Read beyond the standard rules"), std::string::npos) << standard.report;
    EXPECT_EQ(offer.text, "The standard rules alone read no addresses from windows-1252.csv.\n\nChoose its encoding and format now?");
    EXPECT_TRUE(window->GetMenuBar()->IsChecked(kCommandStandardDetectionOnly));

    // Remembered for the next run.
    Restart();
    // The checked state is read back after the restart and still stops the guess.
    OpenWindow();
    EXPECT_TRUE(window->GetMenuBar()->IsChecked(kCommandStandardDetectionOnly));
    CheckUnreadList(path, offer);
    EXPECT_EQ(window->GetGrid().GetNumberRows(), 0);
}

TEST_F(FormatCommandsTest, CheckListWithFormatRemembersTheChoiceUntilItIsForgotten) {
    OpenWindow();
    const std::string path = Fixture("windows-1252.csv");
    AnswerFileDialog(path);
    ShownFormatDialog shown;
    ShownInfo info;
    // The command opens the file dialog answered above, then the format dialog, where file column
    // 0 gets the Address 2 role, then the information box; WaitForLoad stays inside the block so
    // that the box shown after loading is answered by ExpectInfo.
    wxTEST_DIALOG(
        {
            Command(kCommandLoadListWithFormat);
            EXPECT_TRUE(WaitForLoad());
        },
        ExpectFormat(shown, [](ListFormatDialog& d) { d.SetColumnRole(0, JobControl::Address2Column); }),
        ExpectInfo(info));
    ASSERT_EQ(FileRequests().size(), 1U);
    EXPECT_EQ(FileRequests().back().message, "Check List With Format");
    EXPECT_EQ(shown.title, "Check List With Format - windows-1252.csv");
    EXPECT_EQ(info.count, 1);

    // The grid shows what the preview showed.
    const ValidatorGrid& grid = window->GetGrid();
    // The grid must match the preview row for row: labels and all seven columns.
    ASSERT_EQ(static_cast<std::size_t>(grid.GetNumberRows()), shown.rows.size());
    for (std::size_t row = 0; row < shown.rows.size(); ++row) {
        EXPECT_EQ(FromWx(grid.GetRowLabelValue(static_cast<int>(row))), shown.labels[row]);
        for (std::size_t column = 0; column < 7; ++column)
            EXPECT_EQ(FromWx(grid.GetCellValue(static_cast<int>(row), static_cast<int>(column))), shown.rows[row][column]);
    }
    // File column 0 with the Address 2 role fills grid column 2; once the format is forgotten,
    // that cell is empty again.
    EXPECT_EQ(FromWx(grid.GetCellValue(0, 2)), "Jürgen Müller");
    ASSERT_TRUE(RememberedFormats().Recall(path));
    EXPECT_EQ(RememberedFormats().Recall(path)->columns, shown.format->columns);

    // A plain check of the same list reads it with the chosen format, and the report says so.
    const ShownInfo again = CheckList(path);
    EXPECT_EQ(FromWx(window->GetGrid().GetCellValue(0, 2)), "Jürgen Müller");
    EXPECT_NE(again.report.find("\nRead beyond the standard rules:\nRead as windows-1252 text (chosen)\n"),
              std::string::npos)
        << again.report;
    SaveScreenshot(window, "main-window-windows-1252");

    // The menu offers to forget a chosen format, and the commands on the shown list.
    wxMenuBar& menus = *window->GetMenuBar();
    // UpdateUI runs the menu's update handlers, so the IsEnabled checks read the state as it is
    // now.
    menus.GetMenu(0)->UpdateUI(window);
    for (const int id : {kCommandForgetFormat, kCommandCheckAgain, kCommandShowInformation, kCommandSaveList})
        EXPECT_TRUE(menus.IsEnabled(id)) << id;

    ShownMessage message;
    wxTEST_DIALOG(Command(kCommandForgetFormat), ExpectMessage(message, wxID_OK));
    EXPECT_EQ(message.text, "The format chosen for " + path +
                                " is forgotten; the list will be read by detection the next time it is checked.");
    EXPECT_FALSE(RememberedFormats().Recall(path));
    menus.GetMenu(0)->UpdateUI(window);
    EXPECT_FALSE(menus.IsEnabled(kCommandForgetFormat)) << "nothing chosen to forget";
    CheckList(path);
    EXPECT_EQ(FromWx(window->GetGrid().GetCellValue(0, 2)), "");
    EXPECT_EQ(FromWx(window->GetGrid().GetCellValue(0, 1)), "Hauptstraße 5");

    // A second Forget finds nothing remembered and gives a different message.
    wxTEST_DIALOG(Command(kCommandForgetFormat), ExpectMessage(message, wxID_OK));
    EXPECT_EQ(message.text, "No format was chosen for " + path + "; it is read by detection.");
}
