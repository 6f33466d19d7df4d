/*
 * Exercises the window's background loading of address lists: the progress text, the progress
 * dialog shown while a large generated list loads, cancelling it, refusing a second load or a
 * Check List command while one runs, saving while a load ends, and closing mid-load. The fixture
 * sets the progress delay to zero so the dialog appears at once, and sets it back to 300 ms
 * afterwards. Each test starts a load with OpenList and then waits for it with WaitForLoad. Most
 * tests catch the info dialog a finished load shows through wxTEST_DIALOG with ExpectInfo.
 */
#include "app/gui/ListLoading.h"
#include "app/gui/MainWindow.h"
#include "app/gui/PreferencesStore.h"
#include "app/gui/ValidatorGrid.h"
#include "app/gui/ValidatorGridTable.h"
#include "bench/ListGenerator.h"
#include "framework/wx/WxText.h"
#include "app/gui/ProgramCommands.h"
#include "framework/wx/wxProgressTextDialog.h"
#include "tests/gui/support/GuiTestApplication.h"
#include "tests/gui/support/MessageBoxExpectation.h"
#include "tests/gui/support/ProgramFixture.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/menu.h>
#include <wx/stattext.h>

#include <cstdlib>
#include <regex>

using namespace corvanel::test;

namespace {

/// A generated list of 300,000 addresses (about 23 MB), written once per test run.
const std::string& LargeList() {
    // Both statics are made on the first call and shared by every test in the process, so the list
    // is generated once. The folder lives until the program exits, which keeps the returned path
    // valid.
    static TempDir folder;
    static const std::string path = WriteGeneratedList(folder.File("large.csv"), 300000);
    return path;
}

/// Loads with the progress dialog from the start, so that tests see it on any machine.
class ListLoadingTest : public ProgramTest {
protected:
    // With no delay the dialog shows as soon as a load starts, so WaitForProgressDialog finds it
    // even on a fast machine.
    ListLoadingTest() { ListLoading::progressDelay = std::chrono::milliseconds(0); }
    ~ListLoadingTest() override { ListLoading::progressDelay = std::chrono::milliseconds(300); }

    // Pumps events for up to 30 seconds until the running load exposes its dialog. It returns null
    // when no load or dialog turned up in that time, which callers assert against.
    wxProgressTextDialog* WaitForProgressDialog() {
        wxProgressTextDialog* dialog = nullptr;
        PumpEvents([&] {
            dialog = window->GetLoading() != nullptr ? window->GetLoading()->GetDialog() : nullptr;
            return dialog != nullptr;
        }, std::chrono::seconds(30));
        return dialog;
    }
    ValidatorGrid& Grid() { return window->GetGrid(); }
};

}  // namespace

// The expected strings pin the percentage rounding: 0.456 becomes 46%. A fraction above one, as
// with 1.5, still reads 100%.
TEST(ListLoadingText, NamesThePhaseAndItsPercentage) {
    EXPECT_EQ(ProgressText({LoadPhase::Reading, 0}), "Reading the list: 0%");
    EXPECT_EQ(ProgressText({LoadPhase::Checking, 0.456}), "Checking addresses: 46%");
    EXPECT_EQ(ProgressText({LoadPhase::FindingDuplicates, 1}), "Finding duplicates: 100%");
    EXPECT_EQ(ProgressText({LoadPhase::Detecting, 1.5}), "Detecting the format: 100%");
}

TEST_F(ListLoadingTest, LargeListShowsProgressAndDeliversTheCheckersRows) {
    OpenWindow();
    window->OpenList(LargeList());
    wxProgressTextDialog* dialog = WaitForProgressDialog();
    ASSERT_NE(dialog, nullptr);
    const std::string text = FromWx(dialog->GetText()->GetLabel());
    // Any of the five phase labels is accepted, because the dialog may be in any phase at the
    // moment its text is read.
    EXPECT_TRUE(std::regex_match(text, std::regex("(Reading the list|Decoding the text|Detecting the format|"
                                                  "Checking addresses|Finding duplicates): [0-9]+%")))
        << text;
    EXPECT_TRUE(window->IsEnabled()) << "the window stays usable while a list loads";

    ShownInfo info;
    wxTEST_DIALOG(EXPECT_TRUE(WaitForLoad()), ExpectInfo(info));
    EXPECT_EQ(FromWx(window->GetTitle()), "Corvanel - large.csv");
    EXPECT_EQ(Grid().GetNumberRows(), 300000);
    EXPECT_EQ(FromWx(Grid().GetRowLabelValue(299999)), "300000");

    const std::string saved = home.File("saved.csv");
    const std::string checked = home.File("checked.csv");
    AnswerFileDialog(saved);
    Command(kCommandSaveList);
    // Runs the command-line checker on the same file with --view all. The GUI's saved rows must
    // match its output byte for byte, all 300,000 of them.
    const std::string command =
        std::string(CORVANEL_CHECK_PATH) + " '" + LargeList() + "' --view all --output '" + checked + "' > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_TRUE(ReadBytes(saved) == ReadBytes(checked)) << "the saved rows differ from corvanel-check's";
}

TEST_F(ListLoadingTest, CancelLeavesTheEarlierListTitleViewAndPreferences) {
    OpenWindow();
    CheckList(SampleList());
    Command(kCommandShowBads);

    window->OpenList(LargeList());
    wxProgressTextDialog* dialog = WaitForProgressDialog();
    ASSERT_NE(dialog, nullptr);
    // Sends a button event whose source is the dialog's Cancel button straight to that button's
    // handler, as a click would.
    wxCommandEvent click(wxEVT_BUTTON, wxID_CANCEL);
    click.SetEventObject(dialog->GetCancelButton());
    dialog->GetCancelButton()->GetEventHandler()->ProcessEvent(click);
    {
        // No information dialog, nor any other, may show.
        wxTestingModalHook noDialog(__FILE__, __LINE__, "cancelled load");
        EXPECT_TRUE(WaitForLoad());
    }
    EXPECT_EQ(FromWx(window->GetTitle()), "Corvanel - customers.csv");
    // Four rows is the invalid-address view of the sample list, so both the earlier list and its
    // view survived the cancel.
    EXPECT_EQ(Grid().GetNumberRows(), 4);
    EXPECT_TRUE(window->GetMenuBar()->IsChecked(kCommandShowBads));
    EXPECT_EQ(PreferencesStore::Instance().Current().filePath, SampleList());
}

TEST_F(ListLoadingTest, SecondLoadWhileOneRunsIsRefusedAndTheFirstCompletes) {
    OpenWindow();
    window->OpenList(LargeList());
    ShownMessage shown;
    // The refusal message must appear and is answered with OK; the large load keeps running and
    // later finishes with its own info dialog.
    wxTEST_DIALOG(window->OpenList(SampleList()), ExpectMessage(shown, wxID_OK));
    EXPECT_EQ(shown.text, "The list " + LargeList() +
                              " is still being loaded. Wait for it, or cancel it, before checking another list.");
    ShownInfo info;
    wxTEST_DIALOG(EXPECT_TRUE(WaitForLoad()), ExpectInfo(info));
    EXPECT_EQ(FromWx(window->GetTitle()), "Corvanel - large.csv");
}

TEST_F(ListLoadingTest, CheckListDuringALoadIsRefusedBeforeAnyFileIsChosen) {
    OpenWindow();
    window->OpenList(LargeList());
    ShownMessage shown;
    wxTEST_DIALOG(Command(kCommandLoadList), ExpectMessage(shown, wxID_OK));
    EXPECT_NE(shown.text.find(" is still being loaded."), std::string::npos) << shown.text;
    // The refusal comes before any file dialog, so the fixture recorded no file request.
    EXPECT_TRUE(FileRequests().empty()) << "no file dialog while a list loads";
    ShownInfo info;
    wxTEST_DIALOG(EXPECT_TRUE(WaitForLoad()), ExpectInfo(info));
}

TEST_F(ListLoadingTest, SavingWhileALoadEndsWritesTheViewThatWasShown) {
    OpenWindow();
    CheckList(SampleList());
    Command(kCommandShowBads);
    const std::string badsOfSample = Grid().GetAddressTable().GetViewText();

    // The user clicks Save while a long list loads; the load ends while the dialog is open,
    // and its list takes the place of the one the save was asked for.
    window->OpenList(LargeList());
    // The large load finishes while the save's file dialog is still open, so the grid already
    // holds 300,000 rows when the dialog is answered.
    WhileFileDialogShows([this] { EXPECT_TRUE(WaitForLoad()); });
    const std::string target = home.File("saved-while-loading.csv");
    AnswerFileDialog(target);
    ShownInfo info;
    wxTEST_DIALOG(Command(kCommandSaveList), ExpectInfo(info));
    EXPECT_EQ(info.count, 1);
    EXPECT_EQ(Grid().GetNumberRows(), 300000);
    // The file must still hold the invalid-address view text captured before the load started, not
    // the rows of the large list.
    EXPECT_EQ(ReadBytes(target), badsOfSample);
}

TEST_F(ListLoadingTest, ClosingDuringALoadEndsPromptly) {
    OpenWindow();
    window->OpenList(LargeList());
    ASSERT_NE(WaitForProgressDialog(), nullptr);
    // Closing must finish within two seconds although the load is still running.
    const auto closing = std::chrono::steady_clock::now();
    CloseWindow();
    EXPECT_LT(std::chrono::steady_clock::now() - closing, std::chrono::seconds(2));
    // The window's size was saved; the list that never finished loading was not remembered.
    EXPECT_EQ(ReadBytes(PreferencesFile()).find("large.csv"), std::string::npos);
}
