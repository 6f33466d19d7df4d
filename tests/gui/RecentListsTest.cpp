/*
 * Tests recent lists at two levels. One level is the free functions RememberRecentList,
 * ForgetRecentList, RecentLists and RecentListLabel, working on a ValidatorPreferences value. The
 * other is the File menu of a main window opened by the ProgramTest fixture. Recent paths occupy
 * the eight recentLists slots from slot 0 with no gaps, and the menu entries and the stored
 * RecentList1 to RecentList8 lines follow that order. The fixture class adds helpers that create
 * readable lists in the home folder, read the menu items after the Upload Page command, and choose
 * entry n through the command id kCommandRecentList + n.
 */
#include "app/gui/MainWindow.h"
#include "app/gui/PreferencesStore.h"
#include "app/gui/ProgramCommands.h"
#include "app/gui/RecentLists.h"
#include "framework/wx/WxText.h"
#include "tests/gui/support/GuiTestApplication.h"
#include "tests/gui/support/MessageBoxExpectation.h"
#include "tests/gui/support/ProgramDialogs.h"
#include "tests/gui/support/ProgramFixture.h"

#include <gtest/gtest.h>
#include <wx/menu.h>

#include <string>
#include <vector>

using namespace corvanel::test;

namespace {

using Paths = std::vector<std::string>;

// Puts the paths into slots 0, 1, … in order and leaves the rest null, the same layout
// RememberRecentList keeps.
ValidatorPreferences WithRecent(const Paths& paths) {
    ValidatorPreferences preferences;
    for (std::size_t i = 0; i < paths.size(); ++i) preferences.recentLists[i] = paths[i];
    return preferences;
}

class RecentListsTest : public ProgramTest {
protected:
    /// The File menu's items after the fixed commands: labels, "-" for a separator.
    std::vector<std::string> FileMenuTail() {
        // Menu 0 is File. The recent entries, their separators and Exit come after the Upload Page
        // item, whose position FindChildItem reports.
        wxMenu* file = window->GetMenuBar()->GetMenu(0);
        size_t position = 0;
        file->FindChildItem(kCommandUploadPage, &position);
        std::vector<std::string> labels;
        for (size_t i = position + 1; i < file->GetMenuItemCount(); ++i) {
            const wxMenuItem* item = file->FindItemByPosition(i);
            labels.push_back(item->IsSeparator() ? "-" : FromWx(item->GetItemLabel()));
        }
        return labels;
    }

    // Copies the sample list under the given name, so each recent entry points to a file that
    // loads.
    std::string List(const std::string& name) {
        const std::string path = home.File(name);
        WriteBytes(path, ReadBytes(SampleList()));
        return path;
    }

    // Entry 0 is the newest. A successful check must finish loading and show the information
    // dialog exactly once.
    void OpenRecent(int index) {
        ShownInfo info;
        wxTEST_DIALOG({
            Command(kCommandRecentList + index);
            EXPECT_TRUE(WaitForLoad());
        }, ExpectInfo(info));
        EXPECT_EQ(info.count, 1);
    }
};

}  // namespace

// A new path goes first. A path already present moves to the front instead of repeating. A ninth
// path pushes out the oldest, and reordering a full list drops nothing.
TEST(RecentLists, NewestFirstWithoutRepeatsAndAtMostEight) {
    struct Case { const char* name; Paths before; std::string added; Paths after; };
    const Case cases[] = {
        {"first list", {}, "/a.csv", {"/a.csv"}},
        {"a new list goes first", {"/a.csv", "/b.csv"}, "/c.csv", {"/c.csv", "/a.csv", "/b.csv"}},
        {"checked again moves to the top", {"/a.csv", "/b.csv", "/c.csv"}, "/c.csv", {"/c.csv", "/a.csv", "/b.csv"}},
        {"the newest stays where it is", {"/a.csv", "/b.csv"}, "/a.csv", {"/a.csv", "/b.csv"}},
        {"the oldest of eight goes", {"/1", "/2", "/3", "/4", "/5", "/6", "/7", "/8"}, "/9",
         {"/9", "/1", "/2", "/3", "/4", "/5", "/6", "/7"}},
        {"a full list reordered loses nothing", {"/1", "/2", "/3", "/4", "/5", "/6", "/7", "/8"}, "/8",
         {"/8", "/1", "/2", "/3", "/4", "/5", "/6", "/7"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ValidatorPreferences preferences = WithRecent(c.before);
        RememberRecentList(preferences, c.added);
        EXPECT_EQ(RecentLists(preferences), c.after);
        // Every slot past the result must be null, so no stale path lingers behind the shifted
        // ones.
        for (std::size_t i = c.after.size(); i < preferences.recentLists.size(); ++i)
            EXPECT_TRUE(preferences.recentLists[i].IsNull()) << i;
    }

    // Forgetting closes the gap: removing "/b.csv" moves "/c.csv" from slot 2 to slot 1 and clears
    // slot 2.
    ValidatorPreferences preferences = WithRecent({"/a.csv", "/b.csv", "/c.csv"});
    ForgetRecentList(preferences, "/b.csv");
    EXPECT_EQ(RecentLists(preferences), (Paths{"/a.csv", "/c.csv"}));
    EXPECT_TRUE(preferences.recentLists[2].IsNull());
}

// The label shows only the file name, numbered from one: index 0 gives "&1" and index 7 gives
// "&8". An '&' in the name is doubled so it shows literally instead of marking a mnemonic.
TEST(RecentLists, LabelsAreNumberedFileNames) {
    EXPECT_EQ(RecentListLabel(0, "/home/anna/lists/customers.csv"), "&1 customers.csv");
    EXPECT_EQ(RecentListLabel(7, "/x/y.txt"), "&8 y.txt");
    EXPECT_EQ(RecentListLabel(1, "/x/Smith & Sons.csv"), "&2 Smith && Sons.csv") << "no mnemonic from the name";
}

TEST_F(RecentListsTest, CheckedListsShowBeforeExitAndSurviveARestart) {
    const std::string first = List("first.csv");
    const std::string second = List("second & more.csv");
    OpenWindow();
    EXPECT_EQ(FileMenuTail(), (std::vector<std::string>{"-", "E&xit\tAlt-X"})) << "no recent lists yet";

    CheckList(first);
    CheckList(second);
    // A list that fails to load shows a message and must not join the recent lists.
    AnswerFileDialog(home.File("missing.csv"));
    ShownMessage failed;
    wxTEST_DIALOG({
        Command(kCommandLoadList);
        EXPECT_TRUE(WaitForLoad());
    }, ExpectMessage(failed, wxID_OK));
    // One separator before the entries, newest first, and one before Exit. Each entry's help text
    // holds the full path.
    const std::vector<std::string> expected = {"-", "&1 second && more.csv", "&2 first.csv", "-", "E&xit\tAlt-X"};
    EXPECT_EQ(FileMenuTail(), expected) << "a list that could not be read is not remembered";
    EXPECT_EQ(FromWx(window->GetMenuBar()->FindItem(kCommandRecentList)->GetHelp()), second);
    EXPECT_EQ(FromWx(window->GetMenuBar()->FindItem(kCommandRecentList + 1)->GetHelp()), first);

    Restart();
    const std::string stored = ReadBytes(PreferencesFile());
    EXPECT_NE(stored.find("RecentList1=\"" + second + "\"\n"), std::string::npos) << stored;
    EXPECT_NE(stored.find("RecentList2=\"" + first + "\"\n"), std::string::npos) << stored;
    OpenWindow();
    EXPECT_EQ(FileMenuTail(), expected);

    // Choosing one checks it as Check List does, and it moves to the top.
    const std::size_t dialogsBefore = FileRequests().size();
    OpenRecent(1);
    EXPECT_EQ(FromWx(window->GetTitle()), "Corvanel - first.csv");
    EXPECT_EQ(FileMenuTail(), (std::vector<std::string>{"-", "&1 first.csv", "&2 second && more.csv", "-",
                                                        "E&xit\tAlt-X"}));
    EXPECT_EQ(FileRequests().size(), dialogsBefore) << "no file dialog";
}

// An entry whose file has been deleted gives a message instead of a load, and it leaves both the
// menu and the preferences. The list already shown stays shown.
TEST_F(RecentListsTest, AListThatIsGoneIsRemovedWithAMessage) {
    const std::string kept = List("kept.csv");
    const std::string gone = List("gone.csv");
    OpenWindow();
    CheckList(kept);
    CheckList(gone);
    std::filesystem::remove(gone);

    ShownMessage shown;
    wxTEST_DIALOG(Command(kCommandRecentList), ExpectMessage(shown, wxID_OK));
    EXPECT_EQ(shown.text, "The list " + gone + " no longer exists and was removed from the recent lists.");
    EXPECT_EQ(window->GetLoading(), nullptr);
    EXPECT_EQ(FileMenuTail(), (std::vector<std::string>{"-", "&1 kept.csv", "-", "E&xit\tAlt-X"}));
    EXPECT_EQ(RecentLists(PreferencesStore::Instance().Current()), (Paths{kept}));
    EXPECT_EQ(FromWx(window->GetTitle()), "Corvanel - gone.csv") << "the shown list stays";

    std::filesystem::remove(kept);
    wxTEST_DIALOG(Command(kCommandRecentList), ExpectMessage(shown, wxID_OK));
    // When the last entry goes, its separator goes too, leaving a single separator before Exit.
    EXPECT_EQ(FileMenuTail(), (std::vector<std::string>{"-", "E&xit\tAlt-X"})) << "one separator goes with the last one";
}
