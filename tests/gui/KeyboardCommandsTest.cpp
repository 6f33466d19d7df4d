#include "app/gui/MainWindow.h"
#include "app/gui/ProgramCommands.h"
#include "app/gui/ValidatorGrid.h"
#include "app/gui/ValidatorGridTable.h"
#include "framework/wx/WxText.h"
#include "tests/gui/support/GuiTestApplication.h"
#include "tests/gui/support/MessageBoxExpectation.h"
#include "tests/gui/support/ProgramDialogs.h"
#include "tests/gui/support/ProgramFixture.h"

#include <gtest/gtest.h>
#include <wx/accel.h>
#include <wx/menu.h>

#include <memory>

using namespace corvanel::test;

namespace {

constexpr const char* kHeader = "Name,Street,City,Zip,Country\n";

class KeyboardCommandsTest : public ProgramTest {
protected:
    ValidatorGrid& Grid() { return window->GetGrid(); }
};

}  // namespace

TEST_F(KeyboardCommandsTest, MenuItemsShowTheirShortcuts) {
    OpenWindow();
    struct Case { int id; const char* label; int flags; int key; };
    const Case cases[] = {
        {kCommandLoadList, "&Check List...\tCtrl+O", wxACCEL_CTRL, 'O'},
        {kCommandLoadListWithFormat, "Check List &With Format...\tCtrl+Shift+O", wxACCEL_CTRL | wxACCEL_SHIFT, 'O'},
        {kCommandCheckAgain, "Check &Again\tF5", wxACCEL_NORMAL, WXK_F5},
        {kCommandShowInformation, "Show List &Information...\tCtrl+I", wxACCEL_CTRL, 'I'},
        {kCommandSaveList, "&Save View As List...\tCtrl+S", wxACCEL_CTRL, 'S'},
        {kCommandExit, "E&xit\tAlt-X", wxACCEL_ALT, 'X'},
        {kCommandShowAll, "Show &All\tCtrl+1", wxACCEL_CTRL, '1'},
        {kCommandShowBads, "Show &Bad Addresses\tCtrl+2", wxACCEL_CTRL, '2'},
        {kCommandShowDuplicates, "Show &Duplicates\tCtrl+3", wxACCEL_CTRL, '3'},
        {kCommandShowNeedValidate, "Show Need &Validate\tCtrl+4", wxACCEL_CTRL, '4'},
        {kCommandCopy, "&Copy\tCtrl+C", wxACCEL_CTRL, 'C'},
        {kCommandFind, "&Find...\tCtrl+F", wxACCEL_CTRL, 'F'},
        {kCommandFindNext, "Find &Next\tF3", wxACCEL_NORMAL, WXK_F3},
        {kCommandGoToRow, "&Go to Row...\tCtrl+G", wxACCEL_CTRL, 'G'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const wxMenuItem* item = window->GetMenuBar()->FindItem(c.id);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(FromWx(item->GetItemLabel()), c.label);
        const std::unique_ptr<wxAcceleratorEntry> accelerator(item->GetAccel());
        ASSERT_NE(accelerator, nullptr);
        EXPECT_EQ(accelerator->GetFlags(), c.flags);
        EXPECT_EQ(accelerator->GetKeyCode(), c.key);
    }
}

TEST_F(KeyboardCommandsTest, CtrlQExitsThroughTheWindowsOwnTable) {
    OpenWindow();
    const wxAcceleratorTable* table = window->GetAcceleratorTable();
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(table->IsOk());
    struct Case { const char* name; int key; bool control; int command; };
    for (const Case& c : {Case{"Ctrl+Q", 'Q', true, kCommandExit}, Case{"Q alone", 'Q', false, -1},
                          Case{"Ctrl+W", 'W', true, -1}}) {
        SCOPED_TRACE(c.name);
        wxKeyEvent key(wxEVT_KEY_DOWN);
        key.m_keyCode = c.key;
        key.m_controlDown = c.control;
        EXPECT_EQ(table->GetCommand(key), c.command);
    }
}

TEST_F(KeyboardCommandsTest, CheckAgainReadsTheShownListFromItsFileOnceMore) {
    const std::string list = home.File("changing.csv");
    WriteBytes(list, std::string(kHeader) + "Anna Berg,Hauptstrasse 1,Berlin,10115,DE\n");
    OpenWindow();
    CheckList(list);
    ASSERT_EQ(Grid().GetNumberRows(), 1);
    Command(kCommandShowBads);

    WriteBytes(list, std::string(kHeader) + "Anna Berg,Hauptstrasse 1,Berlin,10115,DE\n"
                                            "Jean Roux,Rue de Rivoli 2,Paris,75001,FR\n");
    ShownInfo info;
    wxTEST_DIALOG({
        Command(kCommandCheckAgain);
        EXPECT_TRUE(WaitForLoad());
    }, ExpectInfo(info));
    EXPECT_EQ(info.count, 1) << "checking again shows the new information";
    ASSERT_EQ(Grid().GetNumberRows(), 2) << "the grid shows the file as it is now, all of it";
    EXPECT_EQ(FromWx(Grid().GetCellValue(1, 4)), "Paris");
    EXPECT_EQ(window->CheckedView(), ValidatorView::All);
    EXPECT_EQ(FromWx(window->GetTitle()), "Corvanel - changing.csv");
    EXPECT_TRUE(FileRequests().size() == 1) << "no file dialog the second time";
}

TEST_F(KeyboardCommandsTest, ShowInformationShowsTheLastReportAgain) {
    OpenWindow();
    const ShownInfo first = CheckList(SampleList());
    Command(kCommandShowDuplicates);
    ShownInfo again;
    wxTEST_DIALOG(Command(kCommandShowInformation), ExpectInfo(again));
    EXPECT_EQ(again.count, 1);
    EXPECT_EQ(again.title, "Address List Info");
    EXPECT_EQ(again.report, first.report);
    EXPECT_NE(again.report.find("Need Validate:\t36 Lines"), std::string::npos) << again.report;
    EXPECT_EQ(window->CheckedView(), ValidatorView::Duplicates) << "the view stays";
}

TEST_F(KeyboardCommandsTest, WithoutAListBothCommandsSaySoAndLoadNothing) {
    OpenWindow();
    for (const int id : {kCommandCheckAgain, kCommandShowInformation}) {
        SCOPED_TRACE(id);
        ShownMessage shown;
        wxTEST_DIALOG(Command(id), ExpectMessage(shown, wxID_OK));
        EXPECT_EQ(shown.text, "No address list is loaded. Check a list first.");
        EXPECT_TRUE(shown.style & wxICON_INFORMATION);
        EXPECT_EQ(window->GetLoading(), nullptr);
    }
}
