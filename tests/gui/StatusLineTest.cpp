/*
 * Tests the main window's status line in two ways. GroupThousands and ListStatusText are checked
 * as plain functions on fixed inputs. Then the real window loads the sample list, and the fixture
 * reads the status bar after each view command, while menu help shows and after it hides, and
 * after a failed load.
 */
#include "app/gui/MainWindow.h"
#include "app/gui/ProgramCommands.h"
#include "app/gui/StatusLine.h"
#include "framework/wx/WxText.h"
#include "tests/gui/support/GuiTestApplication.h"
#include "tests/gui/support/MessageBoxExpectation.h"
#include "tests/gui/support/ProgramFixture.h"

#include <gtest/gtest.h>
#include <wx/menu.h>
#include <wx/statusbr.h>

using namespace corvanel::test;

namespace {

class StatusLineTest : public ProgramTest {
protected:
    // Reads only field 0 and converts it through FromWx, so each check compares the whole line as
    // a UTF-8 std::string.
    std::string Status() { return FromWx(window->GetStatusBar()->GetStatusText(0)); }
};

}  // namespace

TEST(StatusLine, ThousandsAreGroupedWithCommas) {
    struct Case { std::uint64_t number; const char* text; };
    // 999 is the last value without a comma and 1000 the first with one; the last case is the
    // largest std::uint64_t, so grouping must hold for all twenty digits.
    for (const Case& c : {Case{0, "0"}, Case{7, "7"}, Case{999, "999"}, Case{1000, "1,000"}, Case{4812, "4,812"},
                          Case{100000, "100,000"}, Case{1234567, "1,234,567"},
                          Case{18446744073709551615ULL, "18,446,744,073,709,551,615"}}) {
        EXPECT_EQ(GroupThousands(c.number), c.text);
    }
}

TEST(StatusLine, NamesTheCountsAndTheShownView) {
    struct Case { ListCounts counts; ValidatorView view; std::uint64_t rows; const char* text; };
    // The counts are total, bad, duplicates and to validate. A count of 1 takes the singular
    // "address", "duplicate" or "row", while 0 keeps the plural, as the third to fifth cases show.
    const Case cases[] = {
        {{4812, 31, 112, 4669}, ValidatorView::Bads, 31,
         "4,812 addresses: 31 bad, 112 duplicates, 4,669 to validate; showing Bad Addresses, 31 rows"},
        {{4812, 31, 112, 4669}, ValidatorView::All, 4812,
         "4,812 addresses: 31 bad, 112 duplicates, 4,669 to validate; showing All Addresses, 4,812 rows"},
        {{1, 0, 0, 1}, ValidatorView::NeedValidate, 1,
         "1 address: 0 bad, 0 duplicates, 1 to validate; showing Addresses To Validate, 1 row"},
        {{2, 0, 1, 1}, ValidatorView::Duplicates, 1,
         "2 addresses: 0 bad, 1 duplicate, 1 to validate; showing Duplicates, 1 row"},
        {{0, 0, 0, 0}, ValidatorView::All, 0,
         "0 addresses: 0 bad, 0 duplicates, 0 to validate; showing All Addresses, 0 rows"},
    };
    for (const Case& c : cases) {
        // The expected text names the failing case, since every iteration reports from the same
        // line.
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ListStatusText(c.counts, c.view, c.rows), c.text);
    }
}

TEST_F(StatusLineTest, FollowsTheLoadAndEveryViewAndComesBackAfterMenuHelp) {
    OpenWindow();
    // Before any list is loaded the line shows no counts at all.
    EXPECT_EQ(Status(), "Ready.");
    CheckList(SampleList());
    // Only the part after "showing " changes between views; the prefix holds 4 + 4 + 36 = 44,
    // matching the All view's 44 rows.
    const std::string counts = "44 addresses: 4 bad, 4 duplicates, 36 to validate; showing ";
    EXPECT_EQ(Status(), counts + "All Addresses, 44 rows");
    struct Case { int id; const char* shown; };
    for (const Case& c : {Case{kCommandShowBads, "Bad Addresses, 4 rows"}, Case{kCommandShowDuplicates, "Duplicates, 4 rows"},
                          Case{kCommandShowNeedValidate, "Addresses To Validate, 36 rows"},
                          Case{kCommandShowAll, "All Addresses, 44 rows"}}) {
        SCOPED_TRACE(c.shown);
        Command(c.id);
        EXPECT_EQ(Status(), counts + c.shown);
    }

    // The menu's help shows over the counts while a menu is open, and they come back after.
    Command(kCommandShowBads);
    wxMenuEvent open(wxEVT_MENU_OPEN, 0, window->GetMenuBar()->GetMenu(0));
    window->ProcessWindowEvent(open);
    // A highlight carrying kCommandSaveList's id makes the frame show that item's help string in
    // field 0.
    wxMenuEvent highlight(wxEVT_MENU_HIGHLIGHT, kCommandSaveList);
    window->ProcessWindowEvent(highlight);
    EXPECT_EQ(Status(), "Save selection to a new address list");
    wxMenuEvent close(wxEVT_MENU_CLOSE, 0, window->GetMenuBar()->GetMenu(0));
    window->ProcessWindowEvent(close);
    EXPECT_EQ(Status(), counts + "Bad Addresses, 4 rows");

    // A failed load keeps the shown list, and the line says so again.
    AnswerFileDialog(home.File("missing.csv"));
    ShownMessage failed;
    // The load must still finish, with WaitForLoad true, and its error box is answered with OK.
    wxTEST_DIALOG({
        Command(kCommandLoadList);
        EXPECT_TRUE(WaitForLoad());
    }, ExpectMessage(failed, wxID_OK));
    // After the failure the line is written again with the kept list's counts and the Bad view.
    EXPECT_EQ(Status(), counts + "Bad Addresses, 4 rows");
}
