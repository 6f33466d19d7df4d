/*
 * Drives the main window through its visible behaviour: first-start defaults, the layout of menus
 * and toolbar, loading a list through the file dialog, and switching views. It also covers keeping
 * the path, size and position in the preferences file across restarts, and handling corrupt or
 * unwritable configuration. Further tests cover framework exceptions inside a command, opening
 * lists from the command line or by drag and drop, grid keys and column widths, the info dialog,
 * and the upload-page command. Tests build on the ProgramTest fixture (OpenWindow, Command,
 * AnswerFileDialog, CheckList, Restart). They catch each expected modal dialog with wxTEST_DIALOG
 * or ModalRecorder.
 */
#include "app/gui/ListDropTarget.h"
#include "app/gui/MainWindow.h"
#include "app/gui/PreferencesStore.h"
#include "app/gui/StartUp.h"
#include "app/gui/ValidatorGrid.h"
#include "app/gui/ValidatorGridTable.h"
#include "app/gui/ValidatorInfoDialog.h"
#include "framework/base/FWException.h"
#include "framework/wx/WxText.h"
#include "app/gui/ProgramCommands.h"
#include "tests/gui/support/GuiTestApplication.h"
#include "tests/gui/support/MessageBoxExpectation.h"
#include "tests/gui/support/ModalRecorder.h"
#include "tests/gui/support/ProgramDialogs.h"
#include "tests/gui/support/ProgramFixture.h"
#include "tests/gui/support/Screenshot.h"
#include "FWBuildSettings.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/display.h>
#include <wx/filedlg.h>
#include <wx/menu.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>
#include <wx/weakref.h>

#include <filesystem>
#include <functional>

using namespace corvanel::test;

namespace {

// The four view commands form one radio group in the View menu and another on the toolbar;
// MarkedView walks them in this order.
constexpr std::array kViewCommands = {kCommandShowAll, kCommandShowBads, kCommandShowDuplicates,
                                      kCommandShowNeedValidate};

class MainWindowTest : public ProgramTest {
protected:
    /// Which view command the View menu and the toolbar mark; fails when they disagree.
    int MarkedView() {
        // Stays 0 when no view is checked. If several were checked, the last one in kViewCommands
        // would win. Each menu and toolbar mismatch is reported with the command's id.
        int marked = 0;
        for (const auto id : kViewCommands) {
            const bool inMenu = window->GetMenuBar()->IsChecked(id);
            EXPECT_EQ(inMenu, window->GetToolBar()->GetToolState(id)) << id;
            if (inMenu) marked = id;
        }
        return marked;
    }

    ValidatorGrid& Grid() { return window->GetGrid(); }
    std::string Title() { return FromWx(window->GetTitle()); }
};

}  // namespace

TEST_F(MainWindowTest, FirstStartWritesDefaultsAndShowsAnEmptyGridAtTheMinimumSizeCentred) {
    OpenWindow();
    // A first start writes only the format version and an empty preferences section.
    EXPECT_EQ(ReadBytes(PreferencesFile()), "FileVersion=3.0\n\n[ValidatorPreferences]\n\n");
    EXPECT_EQ(std::filesystem::current_path().string() + "/", DesktopFolder());
    EXPECT_EQ(Title(), "Corvanel");
    EXPECT_EQ(FromWx(window->GetName()), "frame");
    EXPECT_FALSE(window->HasFlag(wxMAXIMIZE_BOX));
    EXPECT_EQ(window->GetMinSize(), wxSize(748, 512));
    EXPECT_GE(window->GetSize().GetWidth(), 748);
    EXPECT_GE(window->GetSize().GetHeight(), 512);
    const wxRect screen = wxDisplay(window).GetGeometry();
    const wxRect frame = window->GetScreenRect();
    // Centred horizontally on the window's display, within 40 pixels.
    EXPECT_NEAR(frame.x + frame.width / 2, screen.x + screen.width / 2, 40);
    EXPECT_EQ(FromWx(window->GetStatusBar()->GetStatusText(0)), "Ready.");
    EXPECT_EQ(FromWx(window->GetStatusBar()->GetName()), "status_line");
    EXPECT_EQ(Grid().GetNumberRows(), 0);
    EXPECT_EQ(Grid().GetNumberCols(), 7);
    EXPECT_EQ(MarkedView(), kCommandShowAll);

    wxMenuBar& menus = *window->GetMenuBar();
    ASSERT_EQ(menus.GetMenuCount(), 4U);
    const char* labels[] = {"&File", "&Edit", "&View", "&Help"};
    // File: seven commands in four groups apart, a separator before Exit, and Exit.
    const std::size_t items[] = {12, 5, 8, 3};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(FromWx(menus.GetMenuLabel(i)), labels[i]);
        EXPECT_EQ(menus.GetMenu(i)->GetMenuItemCount(), items[i]);
    }
    EXPECT_EQ(FromWx(menus.FindItem(kCommandExit)->GetItemLabel()), "E&xit\tAlt-X");
    // Without a list the commands on the list, and forgetting a format, cannot act.
    menus.GetMenu(0)->UpdateUI(window);
    for (const int id : {kCommandCheckAgain, kCommandShowInformation, kCommandSaveList, kCommandForgetFormat})
        EXPECT_FALSE(menus.IsEnabled(id)) << id;
    for (const int id : {kCommandLoadList, kCommandLoadListWithFormat, kCommandUploadPage, kCommandExit})
        EXPECT_TRUE(menus.IsEnabled(id)) << id;
    wxToolBar& tools = *window->GetToolBar();
    EXPECT_EQ(FromWx(tools.GetName()), "toolbar");
    EXPECT_EQ(tools.GetToolsCount(), 9U);
    // Four tools come before the view tools, so Show All is at position 4.
    EXPECT_EQ(tools.GetToolPos(kCommandShowAll), 4);
}

TEST_F(MainWindowTest, CheckListFillsGridTitleMenusAndTheInfoDialog) {
    OpenWindow();
    // Duplicates is chosen before any list exists; the marked view read after the load is Show
    // All, so a new list resets the view.
    Command(kCommandShowDuplicates);
    const ShownInfo info = CheckList(SampleList());

    // CheckList answered exactly one file dialog, and the fixture recorded its message, start
    // folder, filter and style.
    ASSERT_EQ(FileRequests().size(), 1U);
    const FileRequest& request = FileRequests().front();
    EXPECT_EQ(request.message, "Load Address List");
    EXPECT_EQ(request.defaultDirectory, DesktopFolder());
    EXPECT_EQ(request.wildcard,
              "Address lists (*.csv;*.tsv;*.txt)|*.csv;*.CSV;*.tsv;*.TSV;*.txt;*.TXT|All files (*)|*");
    EXPECT_EQ(request.style, wxFD_OPEN | wxFD_FILE_MUST_EXIST);

    EXPECT_EQ(Title(), "Corvanel - customers.csv");
    EXPECT_EQ(MarkedView(), kCommandShowAll);
    EXPECT_EQ(info.count, 1);
    EXPECT_EQ(info.title, "Address List Info");
    EXPECT_EQ(info.report, Grid().GetAddressTable().GetInfo());
    // The sample list has 44 rows, 36 of which need validation; the view test below expects the
    // same 36 rows.
    EXPECT_NE(info.report.find("Need Validate:\t36 Lines"), std::string::npos) << info.report;
    ASSERT_EQ(Grid().GetNumberRows(), 44);
    EXPECT_EQ(FromWx(Grid().GetCellValue(0, 1)), "Hauptstraße 12");
    EXPECT_EQ(FromWx(Grid().GetCellValue(2, 4)), "Paris");
    EXPECT_EQ(FromWx(Grid().GetCellValue(2, 6)), "FR");
    // Row labels are one-based: the last row, index 43, is labelled 44.
    EXPECT_EQ(FromWx(Grid().GetRowLabelValue(43)), "44");
    // The path is remembered in memory; the file gets it at close.
    EXPECT_EQ(PreferencesStore::Instance().Current().filePath, SampleList());
    SaveScreenshot(window, "main-window-sample-list");
}

TEST_F(MainWindowTest, CancelledOrUnreadableListChangesNothing) {
    OpenWindow();
    CheckList(SampleList());
    Command(kCommandShowBads);

    // Answering the dialog with no file leaves everything as it was, and no message appears.
    AnswerFileDialog(std::nullopt);
    Command(kCommandLoadList);
    ShownMessage shown;
    AnswerFileDialog(home.File("missing.csv"));
    // A missing file makes the load fail only after it starts, so the error message is caught
    // while waiting for the load to end.
    wxTEST_DIALOG({
        Command(kCommandLoadList);
        EXPECT_TRUE(WaitForLoad());
    }, ExpectMessage(shown, wxID_OK));
    EXPECT_NE(shown.text.find("could not be read"), std::string::npos) << shown.text;
    EXPECT_TRUE(shown.style & wxICON_ERROR);

    // After both failed attempts, the title, the invalid-address view, its 4 rows and the
    // remembered path are all still those of the sample list.
    EXPECT_EQ(Title(), "Corvanel - customers.csv");
    EXPECT_EQ(MarkedView(), kCommandShowBads);
    EXPECT_EQ(Grid().GetNumberRows(), 4);
    EXPECT_EQ(PreferencesStore::Instance().Current().filePath, SampleList());
}

TEST_F(MainWindowTest, ViewCommandsFromMenuOrToolbarKeepBothInStep) {
    OpenWindow();
    CheckList(SampleList());
    // Each case gives a command, whether it comes from the toolbar, the rows that view should
    // show, and the first column of row 0. The counts are 4 invalid, 4 duplicate, 36 needing
    // validation, and 44 in all.
    struct Case { int id; bool fromToolbar; int rows; const char* result; };
    for (const Case& c : {Case{kCommandShowBads, false, 4, "Invalid"}, Case{kCommandShowDuplicates, true, 4, "Duplicate"},
                          Case{kCommandShowNeedValidate, false, 36, "Need Online Validate"},
                          Case{kCommandShowAll, true, 44, "Need Online Validate"},
                          Case{kCommandShowNeedValidate, true, 36, "Need Online Validate"}}) {
        SCOPED_TRACE(c.id);
        // A click on a radio tool presses it before the command arrives.
        if (c.fromToolbar) window->GetToolBar()->ToggleTool(c.id, true);
        Command(c.id);
        EXPECT_EQ(MarkedView(), c.id);
        ASSERT_EQ(Grid().GetNumberRows(), c.rows);
        EXPECT_EQ(FromWx(Grid().GetCellValue(0, 0)), c.result);
    }
    Command(kCommandShowBads);
    SaveScreenshot(window, "main-window-bad-addresses");
}

TEST_F(MainWindowTest, ClosingStoresPathAndSizeAndTheNextStartRestoresThem) {
    OpenWindow();
    CheckList(SampleList());
    // Events are pumped so the resize is processed before the size to be stored is read back.
    window->SetSize(wxSize(900, 640));
    PumpEvents(std::chrono::milliseconds(50));
    const wxSize closedSize = window->GetSize();
    Restart();

    const std::string stored = ReadBytes(PreferencesFile());
    // Values are stored quoted, one key per line, in the file written when Restart closes the
    // window.
    EXPECT_NE(stored.find("FilePath=\"" + SampleList() + "\"\n"), std::string::npos) << stored;
    EXPECT_NE(stored.find("MainFormHeight=\"" + std::to_string(closedSize.GetHeight()) + "\"\n"), std::string::npos);
    EXPECT_NE(stored.find("MainFormWidth=\"" + std::to_string(closedSize.GetWidth()) + "\"\n"), std::string::npos);

    OpenWindow();
    EXPECT_EQ(window->GetSize(), closedSize);
    // On the next start the current directory becomes the last list's folder, and the Load dialog
    // opens there too.
    const std::string listFolder = std::filesystem::path(SampleList()).parent_path().string() + "/";
    EXPECT_EQ(std::filesystem::current_path().string() + "/", listFolder);
    AnswerFileDialog(std::nullopt);
    Command(kCommandLoadList);
    EXPECT_EQ(FileRequests().back().defaultDirectory, listFolder);
}

TEST_F(MainWindowTest, ThePositionIsKeptWhereADisplayShowsItElseTheWindowIsCentred) {
    OpenWindow();
    // The moved position must be stored at close and restored as it was on the next start.
    window->Move(wxPoint(60, 40));
    PumpEvents(std::chrono::milliseconds(50));
    const wxPoint closedAt = window->GetPosition();
    Restart();
    const std::string stored = ReadBytes(PreferencesFile());
    EXPECT_NE(stored.find("MainFormLeft=\"" + std::to_string(closedAt.x) + "\"\n"), std::string::npos) << stored;
    EXPECT_NE(stored.find("MainFormTop=\"" + std::to_string(closedAt.y) + "\"\n"), std::string::npos) << stored;
    OpenWindow();
    EXPECT_EQ(window->GetPosition(), closedAt);
    Restart();

    const wxRect screen = wxDisplay(0u).GetGeometry();
    struct Case { const char* name; int left; int top; };
    // Each case stores a position beyond display 0: 200 px past its right or bottom edge, 300 px
    // above the top, or 5000 px to the left.
    for (const Case& c : {Case{"right of every display", screen.GetRight() + 200, 40},
                          Case{"below every display", 40, screen.GetBottom() + 200},
                          Case{"title bar above the top", 40, -300},
                          Case{"left of every display", -5000, 40}}) {
        SCOPED_TRACE(c.name);
        PreferencesStore& preferences = PreferencesStore::Instance();
        // The position is changed through BeginEdit, Set and Post, and the window is restarted
        // before it opens again with the stored values.
        preferences.BeginEdit();
        preferences.Current().mainFormLeft.Set(c.left);
        preferences.Current().mainFormTop.Set(c.top);
        preferences.Post();
        Restart();
        OpenWindow();
        const wxRect frame = window->GetScreenRect();
        // Centred on both axes, within 40 pixels, in every case.
        EXPECT_NEAR(frame.x + frame.width / 2, screen.x + screen.width / 2, 40);
        EXPECT_NEAR(frame.y + frame.height / 2, screen.y + screen.height / 2, 40);
        Restart();
    }
}

TEST_F(MainWindowTest, CorruptPreferencesAreSetAsideAndTheUserIsToldOnce) {
    std::filesystem::create_directories(ConfigFolder() + "/Corvanel");
    // The section header has no closing bracket, so the file cannot be read.
    WriteBytes(PreferencesFile(), "FileVersion=3.0\n[ValidatorPreferences\n");
    ShownMessage shown;
    wxTEST_DIALOG(OpenWindow(), ExpectMessage(shown, wxID_OK));
    // The one message names the file with ".bad" appended, and the unreadable bytes end up there
    // unchanged.
    EXPECT_NE(shown.text.find(PreferencesFile() + ".bad"), std::string::npos) << shown.text;
    EXPECT_EQ(shown.caption, "Corvanel");
    EXPECT_EQ(ReadBytes(PreferencesFile() + ".bad"), "FileVersion=3.0\n[ValidatorPreferences\n");
    // The window works with the defaults; a second start has nothing to say.
    CheckList(SampleList());
    Restart();
    OpenWindow();
    // The preferences file written at close holds the list path again, so the window worked
    // normally with default settings.
    EXPECT_NE(ReadBytes(PreferencesFile()).find(SampleList()), std::string::npos);
}

TEST_F(MainWindowTest, FrameworkFailureInACommandOffersToContinueAndTheWindowKeepsWorking) {
    OpenWindow();
    // A command whose work fails inside the framework.
    const wxWindowID failing = wxWindow::NewControlId();
    // The command is bound to a fresh id and throws a framework exception from inside a menu
    // handler, as a failing save would.
    window->Bind(
        wxEVT_MENU, [](wxCommandEvent&) { FW_THROW(FWEOperationFailed, "save", "No space left on device"); }, failing);
    ShownMessage shown;
    wxCommandEvent command(wxEVT_MENU, failing);
    wxTEST_DIALOG(window->HandleWindowEvent(command), ExpectMessage(shown, wxID_OK));
    // The message must begin with the fixed warning followed by the exception's own text; rfind at
    // 0 checks for this prefix.
    EXPECT_EQ(shown.text.rfind("An unexpected error has occured, and it may be unsafe to continue:\nsave operation failed", 0), 0U)
        << shown.text;
    // After OK the window stays open, and the next list still loads all 44 rows.
    EXPECT_TRUE(window->IsShown());

    CheckList(SampleList());
    EXPECT_EQ(Grid().GetNumberRows(), 44);
}

TEST_F(MainWindowTest, ConfigurationThatCannotBeWrittenOpensTheWindowWithDefaultsAndSaysSoOnce) {
    const std::string aFile = home.File("a-file");
    const std::string dataFolder = ConfigFolder() + "/Corvanel";
    struct Case {
        const char* name;
        std::string configHome;
        std::function<void()> breakConfiguration;
        std::string named;
    };
    // Three ways the data folder cannot be used. First, the config home is a plain file, so no
    // folder can be made below it. Second, a file already has the data folder's name. Third, the
    // data folder is a link to /proc.
    const Case cases[] = {
        {"configuration folder below a file", aFile, [&] { WriteBytes(aFile, ""); }, aFile + "/Corvanel/"},
        {"a file named like the data folder", ConfigFolder(), [&] { WriteBytes(dataFolder, ""); }, dataFolder + "/"},
        // /proc takes no new files, not even from root: a stand-in for a read-only folder.
        {"a data folder that takes no files", ConfigFolder(),
         [&] { std::filesystem::create_directory_symlink("/proc", dataFolder); }, PreferencesFile()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        // Clears what the previous case left, including the link (remove_all deletes the link, not
        // its target), so each case starts from nothing.
        std::filesystem::remove_all(dataFolder);
        std::filesystem::remove_all(aFile);
        c.breakConfiguration();
        // XDG_CONFIG_HOME is overridden only for this scope, so the next case sets its own value.
        ScopedEnvironment config("XDG_CONFIG_HOME", c.configHome);
        {
            // From the start of the program to the end of the run.
            ModalRecorder recorder;
            // The recorder is made before PrepareProcess, so it sees every dialog from start-up
            // through CloseWindow. Exactly one must appear.
            PrepareProcess();
            OpenWindow();
            EXPECT_TRUE(window->IsShown());
            EXPECT_EQ(std::filesystem::current_path().string() + "/", DesktopFolder()) << "the default list folder";
            CheckList(SampleList());
            EXPECT_EQ(Title(), "Corvanel - customers.csv");
            CloseWindow();

            ASSERT_EQ(recorder.shown.size(), 1U);
            const ShownDialog& notice = recorder.shown.front();
            EXPECT_EQ(notice.kind, "message");
            EXPECT_EQ(notice.caption, "Corvanel");
            EXPECT_NE(notice.text.find(c.named + " could not be"), std::string::npos) << notice.text;
            EXPECT_TRUE(notice.text.ends_with("Corvanel starts with default settings and will not save them."))
                << notice.text;
            // Only an OK button with a warning icon: no Cancel, because the program carries on
            // with defaults either way.
            EXPECT_EQ(notice.style & (wxOK | wxCANCEL | wxICON_MASK), wxOK | wxICON_WARNING);
        }
    }
}

TEST_F(MainWindowTest, PreferencesThatCannotBeWrittenAtCloseAreReportedOnceAndTheWindowCloses) {
    OpenWindow();
    // A directory has taken the file's place since the start.
    std::filesystem::remove(PreferencesFile());
    std::filesystem::create_directories(PreferencesFile() + "/blocked");
    // A weak reference becomes null once the window is destroyed, which proves the failed write
    // did not stop the close.
    const wxWeakRef<MainWindow> closing(window);
    ModalRecorder recorder;
    CloseWindow();

    ASSERT_EQ(recorder.shown.size(), 1U);
    const ShownDialog& shown = recorder.shown.front();
    EXPECT_EQ(shown.kind, "message");
    // The message carries the nested failure text from the save and its rename, and tells the user
    // what is lost.
    EXPECT_EQ(shown.text, "The preferences file " + PreferencesFile() +
                              " could not be written (save operation failed (rename operation failed (Is a "
                              "directory))).\n\nThe window size and the last list of this session are not kept.");
    EXPECT_EQ(shown.style & (wxOK | wxCANCEL | wxICON_MASK), wxOK | wxICON_WARNING);
    EXPECT_EQ(closing.get(), nullptr) << "the window is gone";
    EXPECT_TRUE(std::filesystem::is_directory(PreferencesFile() + "/blocked"));
}

TEST_F(MainWindowTest, ListNamedOnTheCommandLineOrDroppedOpensOnceTheWindowIsUp) {
    OpenWindow();
    ShownInfo info;
    // OpenListSoon only schedules the load, so the grid is still empty right after the call. The
    // list opens once events are pumped and its info dialog shows.
    window->OpenListSoon(SampleList());
    EXPECT_EQ(Grid().GetNumberRows(), 0);
    wxTEST_DIALOG(PumpEvents([&] { return info.count == 1; }, std::chrono::seconds(30)), ExpectInfo(info));
    EXPECT_EQ(Title(), "Corvanel - customers.csv");

    ListDropTarget target(*window);
    wxArrayString dropped;
    dropped.Add(ToWx(SampleList("customers-semicolon.csv")));
    dropped.Add(ToWx(SampleList()));
    // Two files are dropped at once. When the second info dialog appears, the title names the
    // first dropped file.
    EXPECT_TRUE(target.OnDropFiles(0, 0, dropped));
    wxTEST_DIALOG(PumpEvents([&] { return info.count == 2; }, std::chrono::seconds(30)), ExpectInfo(info));
    EXPECT_EQ(Title(), "Corvanel - customers-semicolon.csv");
}

TEST_F(MainWindowTest, GridKeysLeaveTheGridOnTabAndMoveDownOnEnter) {
    OpenWindow();
    CheckList(SampleList());
    ValidatorGrid& grid = Grid();
    // Row 42 is the second-to-last of the 44 rows.
    grid.SetGridCursor(42, 1);
    const auto press = [&grid](int key, bool shift) {
        wxKeyEvent event(wxEVT_KEY_DOWN);
        event.m_keyCode = key;
        event.SetShiftDown(shift);
        event.SetEventObject(&grid);
        grid.ProcessWindowEvent(event);
    };
    // Enter moves down one row. At the last row, numpad Enter does not move the cursor further.
    press(WXK_RETURN, false);
    EXPECT_EQ(grid.GetGridCursorRow(), 43);
    press(WXK_NUMPAD_ENTER, false);
    EXPECT_EQ(grid.GetGridCursorRow(), 43);
    // Tab and Shift-Tab leave the cursor at row 43, column 1, so they move focus out of the grid
    // instead of moving between cells.
    press(WXK_TAB, false);
    press(WXK_TAB, true);
    EXPECT_EQ(grid.GetGridCursorRow(), 43);
    EXPECT_EQ(grid.GetGridCursorCol(), 1);
    // Typing a letter opens no cell editor, since the grid is read-only.
    press('A', false);
    EXPECT_FALSE(grid.IsCellEditControlShown());
}

TEST_F(MainWindowTest, ColumnsFitTheLabelFontAndTheWidthAgainAfterEveryResize) {
    OpenWindow();
    ValidatorGrid& grid = Grid();
    // Column 0 is made too wide first, so the check below shows the resize sets it again.
    grid.SetColSize(0, 300);
    window->SetSize(wxSize(1000, 700));
    PumpEvents(std::chrono::milliseconds(100));
    wxClientDC dc(&grid);
    dc.SetFont(grid.GetLabelFont());
    // Fixed columns are the width of their label text plus 8 pixels.
    EXPECT_EQ(grid.GetColSize(0), dc.GetTextExtent("Need Online Validate").GetWidth() + 8);
    EXPECT_EQ(grid.GetColSize(3), dc.GetTextExtent("Postal Code").GetWidth() + 8);
    EXPECT_EQ(grid.GetColSize(6), dc.GetTextExtent("Country").GetWidth() + 8);
    // The text columns share the rest, all columns fit, and a wider window gives them more.
    int total = grid.GetRowLabelSize();
    for (int col = 0; col < 7; ++col) total += grid.GetColSize(col);
    EXPECT_LE(total, grid.GetClientSize().GetWidth());
    const int textWidth = grid.GetColSize(1);
    EXPECT_EQ(grid.GetColSize(5), textWidth);
    window->SetSize(wxSize(1200, 700));
    PumpEvents(std::chrono::milliseconds(100));
    EXPECT_GT(grid.GetColSize(1), textWidth);
    // Row labels are sized for six digits plus 8 pixels.
    EXPECT_EQ(grid.GetRowLabelSize(), dc.GetTextExtent("999999").GetWidth() + 8);
    EXPECT_EQ(grid.GetDefaultRowSize(), 17);
    EXPECT_FALSE(grid.CanDragColSize(0));
    EXPECT_EQ(grid.GetSelectionMode(), wxGrid::wxGridSelectRows);
}

TEST_F(MainWindowTest, InfoDialogShowsTheReportUnwrappedReadOnlyWithACloseButton) {
    OpenWindow();
    CheckList(SampleList());
    // Built directly rather than through the load, to inspect its controls by name and id.
    ValidatorInfoDialog dialog(window, wxID_ANY, "Address List Info");
    dialog.SetReport(Grid().GetAddressTable().GetInfo());
    EXPECT_EQ(FromWx(dialog.GetName()), "dialog");
    auto* text = dynamic_cast<wxTextCtrl*>(dialog.FindWindow("text"));
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->IsMultiLine());
    EXPECT_FALSE(text->IsEditable());
    EXPECT_TRUE(text->HasFlag(wxTE_DONTWRAP));
    EXPECT_EQ(FromWx(text->GetValue()), Grid().GetAddressTable().GetInfo());
    auto* close = dynamic_cast<wxButton*>(dialog.FindWindow(wxID_OK));
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(FromWx(close->GetLabel()), "Close");
    EXPECT_EQ(FromWx(close->GetName()), "button");
    // Lower bounds on the dialog's size, since the report text can make it larger.
    EXPECT_GE(dialog.GetSize().GetWidth(), 352);
    EXPECT_GE(dialog.GetSize().GetHeight(), 272);
    dialog.Show();
    SaveScreenshot(&dialog, "info-dialog");
}

// The findings beyond the standard rules stand alone below the report's two columns: a long
// finding neither pushes the values off the box nor moves their column.
TEST_F(MainWindowTest, InfoDialogKeepsItsValueColumnBesideTheLabelsWhateverTheFindings) {
    OpenWindow();
    // Two label lines, each with a tab before its value. The second report adds a blank line, a
    // heading and one long finding.
    const std::string labels = "FileType:  \ttext/csv; charset=windows-1252\nPostalCodeColumn:\t4\n";
    const std::string finding = "Header names read: \"Name\" (other), \"Straße\" (address1), \"Postleitzahl\" "
                                "(postalcode), \"Ort\" (city), \"Land\" (country), \"Hausnummerzusatz\" (housenumbersuffix)";
    ValidatorInfoDialog plain(window, wxID_ANY, "Address List Info");
    plain.SetReport(labels);
    ValidatorInfoDialog found(window, wxID_ANY, "Address List Info");
    found.SetReport(labels + "\nRead beyond the standard rules:\n" + finding + "\n");
    // A positive value column means the labels were measured and the values placed after them. The
    // long finding must not change that column.
    EXPECT_GT(plain.GetValueColumn(), 0);
    EXPECT_EQ(found.GetValueColumn(), plain.GetValueColumn());
    EXPECT_GT(found.GetSize().GetWidth(), plain.GetSize().GetWidth()) << "the box grows for the long finding";
    found.Show();
    SaveScreenshot(&found, "info-dialog-findings");
}

TEST_F(MainWindowTest, UploadPageOpensTheMakersPageInTheBrowser) {
    // A stand-in for the desktop's "open" command records the address it is given.
    const std::string bin = home.File("bin");
    std::filesystem::create_directories(bin);
    const std::string opened = home.File("opened");
    // The script writes its first argument to a .part file and then renames it, so the poll below
    // never reads a half-written file.
    WriteBytes(bin + "/xdg-open",
               "#!/bin/sh\nprintf '%s' \"$1\" > '" + opened + ".part' && mv '" + opened + ".part' '" + opened + "'\n");
    std::filesystem::permissions(bin + "/xdg-open", std::filesystem::perms::owner_all);
    // Putting the script's folder first in PATH makes the window's browser call run it.
    ScopedEnvironment path("PATH", bin + ":" + std::getenv("PATH"));
    ScopedEnvironment noDesktop("XDG_DATA_DIRS", home.File("no-desktop-files"));
    OpenWindow();
    Command(kCommandUploadPage);
    // The browser is opened outside the event loop's control, so the test polls for up to five
    // seconds for the file to appear.
    ASSERT_TRUE(PumpEvents([&] { return std::filesystem::exists(opened); }, std::chrono::seconds(5)));
    EXPECT_EQ(ReadBytes(opened),
              std::string("https://") + corvanel::build::kUploadHost + "/address-list-verification-cleaning.html");
}
