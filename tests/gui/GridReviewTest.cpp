// Reviewing a list in the grid: the selected row's status in words (status line and Result
// tooltip), Find and Find Next, Copy to the clipboard, and sorting by a click on a title.

#include "app/gui/MainWindow.h"
#include "app/gui/ProgramCommands.h"
#include "app/gui/ValidatorGrid.h"
#include "app/gui/ValidatorGridTable.h"
#include "framework/wx/WxText.h"
#include "tests/gui/support/MessageBoxExpectation.h"
#include "tests/gui/support/ProgramFixture.h"

#include <gtest/gtest.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/statusbr.h>
#include <wx/testing.h>
#include <wx/textdlg.h>

using namespace corvanel::test;

namespace {

// Record 2 has no street, record 5 neither postal code nor city, record 4 repeats record 1
// (line 2 of the file), and record 3's street holds a tab.
constexpr std::string_view kList =
    "Name,Street,City,Zip,Country\n"
    "Ann,1 Main St,Springfield,12345,US\n"
    "Bob,,Springfield,12345,US\n"
    "Cy,\"2 Oak\tRd\",Shelbyville,54321,US\n"
    "Dee,1 Main St,Springfield,12345,US\n"
    "Eve,3 Elm St,,,US\n";
constexpr const char* kTitles = "Result\tAddress 1\tAddress 2\tPostal Code\tCity\tState\tCountry\n";

/// Answers the next Find dialog with `answer` (nothing: cancels it) and records the text it
/// showed when it opened.
class ExpectFind : public wxExpectModalBase<wxTextEntryDialog, ExpectFind> {
public:
    ExpectFind(std::string answer, std::string* shown = nullptr) : text(std::move(answer)), offered(shown) {}

protected:
    int OnInvoked(wxTextEntryDialog* dialog) const override {
        if (offered != nullptr) *offered = FromWx(dialog->GetValue());
        dialog->SetValue(ToWx(text));
        return wxID_OK;
    }

private:
    std::string text;
    std::string* offered;
};

class GridReviewTest : public ProgramTest {
protected:
    void OpenReviewList() {
        OpenWindow();
        const std::string path = home.File("review.csv");
        WriteBytes(path, kList);
        listPath = path;
        CheckList(path);
    }
    ValidatorGrid& Grid() { return window->GetGrid(); }
    std::string Reason() { return FromWx(window->GetStatusBar()->GetStatusText(1)); }
    std::string Labels() {
        std::string labels;
        for (int row = 0; row < Grid().GetNumberRows(); ++row)
            labels += (row > 0 ? " " : "") + FromWx(Grid().GetRowLabelValue(row));
        return labels;
    }
    /// A click on the title of `column`, as the grid reports it.
    void ClickTitle(int column) {
        wxGridEvent click(Grid().GetId(), wxEVT_GRID_LABEL_LEFT_CLICK, &Grid(), -1, column);
        Grid().ProcessWindowEvent(click);
    }
    /// The tooltip after the mouse moved over the cell.
    std::string TooltipOver(int row, int column) {
        wxWindow* cells = Grid().GetGridWindow();
        Grid().MakeCellVisible(row, column);
        const wxRect rect = Grid().CellToRect(row, column);
        wxMouseEvent motion(wxEVT_MOTION);
        motion.SetPosition(Grid().CalcScrolledPosition(rect.GetPosition() + wxPoint(2, 2)));
        motion.SetEventObject(cells);
        cells->ProcessWindowEvent(motion);
        return FromWx(cells->GetToolTipText());
    }
    static std::string ClipboardText() {
        const wxClipboardLocker clipboard;
        wxTextDataObject data;
        if (!clipboard || !wxTheClipboard->GetData(data)) return "<no text on the clipboard>";
        return FromWx(data.GetText());
    }
    /// Find Next, answering the message box it shows, if any.
    ShownMessage FindNextExpectingMessage() {
        ShownMessage shown;
        wxTEST_DIALOG(Command(kCommandFindNext), ExpectMessage(shown, wxID_OK));
        return shown;
    }

    std::string listPath;
};

}  // namespace

TEST_F(GridReviewTest, SelectedRowTellsWhyItHasItsStatusInTheStatusLineAndTheResultTooltip) {
    OpenReviewList();
    ASSERT_EQ(Grid().GetNumberRows(), 5);
    struct Case { int row; const char* reason; };
    const Case cases[] = {
        {0, "Need Online Validate: the local checks found nothing missing"},
        {1, "Invalid: no street line"},
        {3, "Duplicate of row 1 (line 2 of the file)"},
        {4, "Invalid: neither postal code nor city"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        Grid().SetGridCursor(c.row, 2);
        EXPECT_EQ(Reason(), c.reason);
        EXPECT_EQ(TooltipOver(c.row, 0), c.reason);
    }
    EXPECT_EQ(TooltipOver(3, 1), "") << "only the Result cell explains";
    // The counts stay in the first field.
    EXPECT_EQ(FromWx(window->GetStatusBar()->GetStatusText(0)).rfind("5 addresses: ", 0), 0U);

    // Another view shows other records in the same rows: the reason goes until a row is chosen.
    Command(kCommandShowDuplicates);
    EXPECT_EQ(Reason(), "");
    Grid().SetGridCursor(0, 1);
    EXPECT_EQ(Reason(), "Duplicate of row 1 (line 2 of the file)");
}

TEST_F(GridReviewTest, FindSelectsTheNextCellThatHoldsTheTextAndWrapsWithAMessage) {
    OpenReviewList();
    // Nothing selected: the search starts at the cursor's row itself.
    Grid().ClearSelection();
    Grid().SetGridCursor(0, 0);
    wxTEST_DIALOG(Command(kCommandFind), ExpectFind("MAIN"));
    EXPECT_EQ(Grid().GetGridCursorRow(), 0);
    EXPECT_EQ(Grid().GetGridCursorCol(), 1);
    EXPECT_EQ(Grid().GetChosenRows(), std::vector<int>{0});
    // The row found is selected: Find Next goes on below it.
    Command(kCommandFindNext);
    EXPECT_EQ(Grid().GetGridCursorRow(), 3);
    EXPECT_EQ(Grid().GetGridCursorCol(), 1);
    EXPECT_EQ(Grid().GetChosenRows(), std::vector<int>{3});
    EXPECT_EQ(Reason(), "Duplicate of row 1 (line 2 of the file)");

    // Nothing below row 3: the search goes on from the first row, and says so.
    const ShownMessage wrapped = FindNextExpectingMessage();
    EXPECT_EQ(wrapped.text, "No more rows below hold \"MAIN\"; found again from the first row.");
    EXPECT_EQ(Grid().GetGridCursorRow(), 0);

    // Find Next without a message when the next match lies below; case does not matter.
    wxTEST_DIALOG(Command(kCommandFind), ExpectFind("springfield"));
    EXPECT_EQ(Grid().GetGridCursorRow(), 1);
    EXPECT_EQ(Grid().GetGridCursorCol(), 4);
    Command(kCommandFindNext);
    EXPECT_EQ(Grid().GetGridCursorRow(), 3);

    // A text in no row says so and leaves the selection; the dialog offers the last text again.
    ShownMessage notFound;
    wxTEST_DIALOG(Command(kCommandFind), ExpectFind("Ogdenville"), ExpectMessage(notFound, wxID_OK));
    EXPECT_EQ(notFound.text, "\"Ogdenville\" is in none of the shown rows.");
    EXPECT_EQ(Grid().GetGridCursorRow(), 3);
    std::string offered;
    wxTEST_DIALOG(Command(kCommandFind), ExpectFind("Eve", &offered), ExpectMessage(notFound, wxID_OK));
    EXPECT_EQ(offered, "Ogdenville");
    EXPECT_EQ(window->GetFindText(), "Eve");

    // Only the shown rows are searched.
    Command(kCommandShowBads);
    Grid().SetGridCursor(0, 0);
    wxTEST_DIALOG(Command(kCommandFind), ExpectFind("Elm"));
    EXPECT_EQ(Grid().GetGridCursorRow(), 1);
    EXPECT_EQ(FromWx(Grid().GetRowLabelValue(1)), "5");
}

// Go to Row takes the numbers the row labels show, sorted or not, and says why when a number is
// not shown.
TEST_F(GridReviewTest, GoToRowTakesTheRowLabelsNumbers) {
    OpenReviewList();
    ClickTitle(4);  // sorted by city: the labels are no longer the positions
    wxTEST_DIALOG(Command(kCommandGoToRow), ExpectFind("4"));
    EXPECT_EQ(FromWx(Grid().GetRowLabelValue(Grid().GetGridCursorRow())), "4");
    EXPECT_EQ(Grid().GetChosenRows(), std::vector<int>{Grid().GetGridCursorRow()});
    EXPECT_EQ(Reason(), "Duplicate of row 1 (line 2 of the file)");

    struct Case { const char* typed; const char* message; };
    for (const Case& c : {Case{"9", "\"9\" is no row number: type one from 1 to 5."},
                          Case{"two", "\"two\" is no row number: type one from 1 to 5."},
                          Case{"0", "\"0\" is no row number: type one from 1 to 5."}}) {
        SCOPED_TRACE(c.typed);
        ShownMessage shown;
        wxTEST_DIALOG(Command(kCommandGoToRow), ExpectFind(c.typed), ExpectMessage(shown, wxID_OK));
        EXPECT_EQ(shown.text, c.message);
    }
    Command(kCommandShowBads);
    ShownMessage hidden;
    wxTEST_DIALOG(Command(kCommandGoToRow), ExpectFind("1"), ExpectMessage(hidden, wxID_OK));
    EXPECT_EQ(hidden.text, "Row 1 is not among the rows of this view; \"Show All\" shows it.");
}

TEST_F(GridReviewTest, CopyPutsTheSelectedRowsWithTitlesOnTheClipboardAsTabSeparatedText) {
    OpenReviewList();
    Grid().SelectRow(3);
    Grid().SelectRow(1, true);
    Grid().SelectRow(2, true);
    Command(kCommandCopy);
    EXPECT_EQ(ClipboardText(), std::string(kTitles) +
                                   "Invalid\t\t\t12345\tSpringfield\t\tUS\n"
                                   "Need Online Validate\t2 Oak Rd\t\t54321\tShelbyville\t\tUS\n"
                                   "Duplicate\t1 Main St\t\t12345\tSpringfield\t\tUS\n");

    // Without a selection the cursor's row is copied; sorted rows are copied as shown.
    ClickTitle(4);
    Grid().ClearSelection();
    Grid().SetGridCursor(0, 0);
    Grid().ClearSelection();
    Command(kCommandCopy);
    EXPECT_EQ(ClipboardText(), std::string(kTitles) + "Invalid\t3 Elm St\t\t\t\t\tUS\n");
}

// Ctrl+C in the grid is the program's Copy, titles first, as the Edit menu shows it; Ctrl+C
// pressed with Shift or C alone copies nothing.
TEST_F(GridReviewTest, CtrlCInTheGridRunsTheProgramsCopy) {
    OpenReviewList();
    Grid().SetFocus();
    Grid().SelectRow(1);
    const auto press = [this](int modifiers) {
        wxKeyEvent key(wxEVT_KEY_DOWN);
        key.m_keyCode = 'C';
        key.m_controlDown = (modifiers & wxMOD_CONTROL) != 0;
        key.m_shiftDown = (modifiers & wxMOD_SHIFT) != 0;
        key.SetEventObject(Grid().GetGridWindow());
        Grid().GetGridWindow()->GetEventHandler()->ProcessEvent(key);
    };
    {
        const wxClipboardLocker clipboard;
        wxTheClipboard->SetData(new wxTextDataObject("before"));
    }
    press(wxMOD_CONTROL | wxMOD_SHIFT);
    press(wxMOD_NONE);
    EXPECT_EQ(ClipboardText(), "before");
    press(wxMOD_CONTROL);
    EXPECT_EQ(ClipboardText(), std::string(kTitles) + "Invalid\t\t\t12345\tSpringfield\t\tUS\n");
}

TEST_F(GridReviewTest, TitleClickSortsTheRowsForTheEyeOnlyAndASecondClickReverses) {
    OpenReviewList();
    const std::string fileOrder = "1 2 3 4 5";
    EXPECT_EQ(Labels(), fileOrder);

    ClickTitle(1);
    EXPECT_EQ(Labels(), "2 1 4 3 5");
    EXPECT_EQ(Grid().GetSortingColumn(), 1);
    EXPECT_TRUE(Grid().IsSortOrderAscending());
    EXPECT_EQ(FromWx(Grid().GetCellValue(1, 1)), "1 Main St");
    EXPECT_EQ(FromWx(Grid().GetCellValue(0, 0)), "Invalid");
    Grid().SetGridCursor(2, 1);
    EXPECT_EQ(Reason(), "Duplicate of row 1 (line 2 of the file)") << "reasons follow the sorted rows";

    // Reversed, with equal streets (records 1 and 4) still in the file's order.
    ClickTitle(1);
    EXPECT_EQ(Labels(), "5 3 1 4 2");
    EXPECT_FALSE(Grid().IsSortOrderAscending());

    // Another title sorts ascending by it.
    ClickTitle(3);
    EXPECT_EQ(Labels(), "5 1 2 4 3");
    EXPECT_TRUE(Grid().IsSortOrderAscending());

    // Saving writes the file's order.
    const std::string saved = home.File("saved.csv");
    AnswerFileDialog(saved);
    Command(kCommandSaveList);
    EXPECT_EQ(ReadBytes(saved), Grid().GetAddressTable().GetViewText());
    EXPECT_EQ(ReadBytes(saved).find("Ann,1 Main St"), ReadBytes(saved).find('\n') + 1) << ReadBytes(saved);

    // Another view keeps the sort; a new load shows the file's order.
    Command(kCommandShowBads);
    EXPECT_EQ(Labels(), "5 2");
    EXPECT_EQ(Grid().GetSortingColumn(), 3);
    CheckList(listPath);
    EXPECT_EQ(Labels(), fileOrder);
    EXPECT_EQ(Grid().GetSortingColumn(), wxNOT_FOUND);
}

TEST_F(GridReviewTest, FindNextBeforeAnyFindAsksForTheText) {
    OpenWindow();
    std::string offered = "unset";
    ShownMessage notFound;
    wxTEST_DIALOG(Command(kCommandFindNext), ExpectFind("x", &offered), ExpectMessage(notFound, wxID_OK));
    EXPECT_EQ(offered, "");
    EXPECT_EQ(notFound.text, "\"x\" is in none of the shown rows.");
}
