/*
 * Tests saving the shown view as a new list file. SaveDialogTitle, SaveWildcard and
 * SuggestedFileName are checked as plain functions. The window tests answer the file dialog, run
 * the save command and compare the written bytes with what the command-line checker writes for the
 * same list and view. Further cases cover the remembered byte order mark choice, replacing an
 * existing file, and refusals when no list is loaded, when the list changed on disk or when the
 * target is the list itself. They also cover an unreadable encoding that leads to the format
 * dialog, and failed writes that must leave existing files and no temporary file behind.
 */
#include "app/gui/MainWindow.h"
#include "app/gui/ValidatorGrid.h"
#include "app/gui/ValidatorGridTable.h"
#include "app/gui/ViewSaving.h"
#include "app/gui/ProgramCommands.h"
#include "tests/gui/support/FormatDialogs.h"
#include "tests/gui/support/MessageBoxExpectation.h"
#include "tests/gui/support/ProgramDialogs.h"
#include "tests/gui/support/ProgramFixture.h"

#include <gtest/gtest.h>
#include <wx/filedlg.h>

#include <cstdlib>
#include <filesystem>

using namespace corvanel::test;

namespace {

/// The export text corvanel-check writes for `view` of `list`.
std::string CheckerOutput(const std::string& list, const std::string& view, const TempDir& folder) {
    // Each view gets its own output file in folder, and a later call for the same view overwrites
    // it.
    const std::string output = folder.File("checker-" + view + ".txt");
    // std::system runs this through the shell, so both paths are single-quoted and standard output
    // is discarded.
    const std::string command = std::string(CORVANEL_CHECK_PATH) + " '" + list + "' --view " + view + " --output '" +
                                output + "' > /dev/null";
    // A nonzero exit status fails the test and prints the command that ran.
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    // The exact bytes are returned, so comparisons include line endings and any leading mark.
    return ReadBytes(output);
}

class ViewSavingTest : public ProgramTest {
protected:
    /// "Save View As List..." answered with `target`; returns the message box shown, if any.
    ShownMessage SaveExpectingMessage(const std::string& target) {
        AnswerFileDialog(target);
        ShownMessage shown;
        wxTEST_DIALOG(Command(kCommandSaveList), ExpectMessage(shown, wxID_OK));
        return shown;
    }
};

}  // namespace

TEST(ViewSaving, TitleNamesTheMarkedViewAndTheFilterFollowsTheListsExtension) {
    EXPECT_EQ(SaveDialogTitle(ValidatorView::All), "Save Address List - Complete");
    EXPECT_EQ(SaveDialogTitle(ValidatorView::Bads), "Save Address List - Bad Addresses");
    EXPECT_EQ(SaveDialogTitle(ValidatorView::Duplicates), "Save Address List - Duplicates");
    EXPECT_EQ(SaveDialogTitle(ValidatorView::NeedValidate), "Save Address List - Validate Addresses");
    // Without a view the title keeps its separator and ends with nothing after it.
    EXPECT_EQ(SaveDialogTitle(std::nullopt), "Save Address List - ");
    // Only a lowercase ".csv" ending of the file name gives the CSV filter. Upper case, a folder
    // named like a CSV file, or a path ending in a slash all fall back to the text filter.
    EXPECT_EQ(SaveWildcard("/lists/a.csv"), "CSV file|*.csv");
    for (const char* path : {"/lists/a.txt", "/lists/A.CSV", "/lists.csv/a", "/home/user/Desktop/"})
        EXPECT_EQ(SaveWildcard(path), "Text file|*.txt") << path;
}

TEST(ViewSaving, SuggestedNameIsTheListsNameAndTheView) {
    struct Case { const char* list; std::optional<ValidatorView> view; const char* name; };
    // The name is the list's stem, a dash, a view word and the list's own extension with its case
    // kept. No extension gives ".csv", and no view gives "view"; "a.b.tsv" keeps "a.b" as its
    // stem.
    for (const Case& c : {Case{"/l/customers.csv", ValidatorView::Bads, "customers-bad-addresses.csv"},
                          Case{"/l/customers.csv", ValidatorView::All, "customers-all-addresses.csv"},
                          Case{"/l/Kunden.TXT", ValidatorView::Duplicates, "Kunden-duplicates.TXT"},
                          Case{"/l/list", ValidatorView::NeedValidate, "list-to-validate.csv"},
                          Case{"/l/a.b.tsv", std::nullopt, "a.b-view.tsv"}})
        EXPECT_EQ(SuggestedFileName(c.list, c.view), c.name) << c.list;
}

TEST_F(ViewSavingTest, ByteOrderMarkIsAddedWhenCheckedAndTheChoiceIsRemembered) {
    OpenWindow();
    CheckList(SampleList());
    Command(kCommandShowBads);
    const std::string withMark = home.File("with-mark.csv");
    AnswerFileDialog(withMark);
    // The user ticks the mark box in this first dialog.
    AnswerFileDialogCheckBox(true);
    Command(kCommandSaveList);
    EXPECT_EQ(FileRequests().back().defaultFileName, "customers-bad-addresses.csv");
    // The recorded box state is the one the dialog opened with, which is unticked on the first
    // save.
    EXPECT_EQ(FileDialogCheckBoxes().back(), false) << "no mark by default";
    const std::string expected = CheckerOutput(SampleList(), "bad", home);
    // The file is the checker's export with the three mark bytes in front of it.
    EXPECT_EQ(ReadBytes(withMark), "\xEF\xBB\xBF" + expected);

    // The choice holds for the next save, and for the next run.
    Restart();
    OpenWindow();
    CheckList(SampleList());
    Command(kCommandShowBads);
    const std::string again = home.File("again.csv");
    AnswerFileDialog(again);
    Command(kCommandSaveList);
    EXPECT_EQ(FileDialogCheckBoxes().back(), true);
    EXPECT_EQ(ReadBytes(again), "\xEF\xBB\xBF" + expected);

    const std::string without = home.File("without.csv");
    AnswerFileDialog(without);
    AnswerFileDialogCheckBox(false);
    Command(kCommandSaveList);
    // Unticking writes exactly the checker's bytes.
    EXPECT_EQ(ReadBytes(without), expected);
}

TEST_F(ViewSavingTest, EachViewIsSavedExactlyAsTheCheckerWritesIt) {
    OpenWindow();
    // The same checks run for three variants of the sample list, and each saved file must match
    // the checker's output for that very variant.
    for (const char* list : {"customers.csv", "customers-utf16.csv", "customers-semicolon.csv"}) {
        CheckList(SampleList(list));
        struct Case { int id; const char* view; const char* title; };
        for (const Case& c : {Case{kCommandShowAll, "all", "Complete"}, Case{kCommandShowBads, "bad", "Bad Addresses"},
                              Case{kCommandShowDuplicates, "duplicates", "Duplicates"},
                              Case{kCommandShowNeedValidate, "validate", "Validate Addresses"}}) {
            SCOPED_TRACE(std::string(list) + " " + c.view);
            Command(c.id);
            const std::string target = home.File(std::string("saved-") + c.view);
            AnswerFileDialog(target);
            Command(kCommandSaveList);
            const FileRequest& request = FileRequests().back();
            EXPECT_EQ(request.message, std::string("Save Address List - ") + c.title);
            // The dialog asks before overwriting, which is why the save itself adds no such
            // question.
            EXPECT_EQ(request.style, wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
            EXPECT_EQ(request.wildcard, "CSV file|*.csv");
            // The dialog starts in the folder of the sample lists, given with a trailing slash.
            EXPECT_EQ(request.defaultDirectory, std::filesystem::path(SampleList()).parent_path().string() + "/");
            EXPECT_EQ(ReadBytes(target), CheckerOutput(SampleList(list), c.view, home));
        }
    }
}

TEST_F(ViewSavingTest, SavingReplacesAnExistingFileCompletely) {
    OpenWindow();
    CheckList(SampleList());
    Command(kCommandShowDuplicates);
    const std::string target = home.File("existing.csv");
    // 10,000 bytes of filler mean that any leftover tail from writing in place would show up in
    // the comparison.
    WriteBytes(target, std::string(10000, 'x'));
    AnswerFileDialog(target);
    Command(kCommandSaveList);
    // GetViewText is the export text of the current view, and the file must hold exactly that.
    EXPECT_EQ(ReadBytes(target), window->GetGrid().GetAddressTable().GetViewText());
}

TEST_F(ViewSavingTest, NothingIsWrittenWithoutAListOrWhenTheListChangedOnDisk) {
    OpenWindow();
    const std::string target = home.File("kept.csv");
    WriteBytes(target, "old content");

    // No list: the command says so before any dialog.
    ShownMessage shown;
    // With no list the message comes before any file dialog, so no file request is recorded.
    wxTEST_DIALOG(Command(kCommandSaveList), ExpectMessage(shown, wxID_OK));
    EXPECT_NE(shown.text.find("No address list is loaded"), std::string::npos) << shown.text;
    EXPECT_TRUE(FileRequests().empty());

    // The list file changed after loading: the view has no export text any more.
    const std::string list = home.File("list.csv");
    // A copy in home can be changed without touching the shared sample file.
    WriteBytes(list, ReadBytes(SampleList()));
    CheckList(list);
    // One record is appended after the load, so the file no longer matches what the view was built
    // from.
    WriteBytes(list, ReadBytes(SampleList()) + "10099,New Person,Somewhere 1,,12345,Town,,DE\r\n");
    Command(kCommandShowBads);
    wxTEST_DIALOG(Command(kCommandSaveList), ExpectMessage(shown, wxID_OK));
    EXPECT_EQ(shown.text, "The list file has changed since it was loaded. Check it again before saving.");
    // The target was never offered to a dialog, and it keeps its content.
    EXPECT_EQ(ReadBytes(target), "old content");
}

TEST_F(ViewSavingTest, RefusalsNameTheRealReasonAndAnEmptyViewSavesAsTheCheckerWritesIt) {
    OpenWindow();
    // Standard detection alone reads the windows-1252 file under UTF-8 rules, where it fails.
    CheckCommand(kCommandStandardDetectionOnly, true);
    const std::string formats = (TestDataDir() / "formats").string();

    // A list that is not valid in the encoding in use has no addresses: said so, and how to read it.
    ShownMessage offer;
    CheckUnreadList(formats + "/windows-1252.csv", offer);
    // The request count is kept so the test can show that the refusal opens no file dialog.
    const std::size_t requests = FileRequests().size();
    ShownMessage shown;
    // This time No is answered, so nothing else happens.
    wxTEST_DIALOG(Command(kCommandSaveList), ExpectMessage(shown, wxID_NO));
    EXPECT_EQ(shown.text, "Nothing can be saved: windows-1252.csv is not valid UTF-8 under the rules in use (file "
                          "contains non-Unicode characters), so no addresses were read. Its encoding can be chosen "
                          "with \"File > Check List With Format...\".\n\nChoose its encoding and format now?");
    EXPECT_TRUE(shown.style & wxYES_NO);
    EXPECT_EQ(FileRequests().size(), requests) << "no file dialog for a view that cannot be saved";

    // Yes leads to the format dialog for that list, and its choice reads the list.
    ShownFormatDialog format;
    ShownInfo info;
    // A Yes answer opens the format dialog, which is accepted with its detected choice (nullptr
    // chooses nothing), and then an info box. WaitForLoad waits for the list to be read again.
    wxTEST_DIALOG(
        {
            Command(kCommandSaveList);
            EXPECT_TRUE(WaitForLoad());
        },
        ExpectMessage(shown, wxID_YES), ExpectFormat(format, nullptr), ExpectInfo(info));
    ASSERT_TRUE(format.format);
    EXPECT_EQ(format.format->encoding, "windows-1252");
    // The list read in its detected encoding gives two rows.
    EXPECT_EQ(window->GetGrid().GetNumberRows(), 2);
    const std::string readable = home.File("readable.csv");
    AnswerFileDialog(readable);
    Command(kCommandSaveList);
    // The saved export holds UTF-8 bytes, so the text was converted from the list's own encoding.
    EXPECT_NE(ReadBytes(readable).find("J\xC3\xBCrgen M\xC3\xBCller"), std::string::npos);

    // An empty view of a list without a header row is an empty export, not a changed file.
    const std::string list = formats + "/no-header.csv";
    CheckList(list);
    Command(kCommandShowNeedValidate);
    // The view has no rows, yet the save must still create the file with the checker's output for
    // that view.
    ASSERT_EQ(window->GetGrid().GetNumberRows(), 0);
    const std::string target = home.File("none-to-validate.csv");
    AnswerFileDialog(target);
    Command(kCommandSaveList);
    ASSERT_TRUE(std::filesystem::exists(target));
    EXPECT_EQ(ReadBytes(target), CheckerOutput(list, "validate", home));
}

TEST_F(ViewSavingTest, TheListItselfAndAListChangedSinceTheViewAreNeverOverwritten) {
    OpenWindow();
    const std::string list = home.File("list.csv");
    const std::string original = ReadBytes(SampleList());
    WriteBytes(list, original);
    CheckList(list);
    // The list is named three ways: its own path, a symlink to it and a path through "./". Each
    // must be refused as the same file.
    std::filesystem::create_symlink(list, home.File("link.csv"));
    for (const std::string& target : {list, home.File("link.csv"), home.File("./list.csv")}) {
        SCOPED_TRACE(target);
        const ShownMessage shown = SaveExpectingMessage(target);
        // The message quotes the target exactly as it was given, not its resolved path.
        EXPECT_EQ(shown.text, "The view cannot be saved over the list it comes from (" + target + "). Choose another file.");
        EXPECT_EQ(ReadBytes(list), original);
    }

    // Changed after the last view change: the save itself notices, before and after its dialog.
    WriteBytes(list, original + "10099,New Person,Somewhere 1,,12345,Town,,DE\r\n");
    ShownMessage shown;
    wxTEST_DIALOG(Command(kCommandSaveList), ExpectMessage(shown, wxID_OK));
    EXPECT_EQ(shown.text, "The list file has changed since it was loaded. Check it again before saving.");

    WriteBytes(list, original);
    const std::string target = home.File("saved.csv");
    // Here the list changes only while the file dialog is open, so the check after the dialog
    // catches it and no target file is created.
    WhileFileDialogShows([&] { WriteBytes(list, original + "\r\n"); });
    EXPECT_EQ(SaveExpectingMessage(target).text,
              "The list file has changed since it was loaded. Check it again before saving.");
    EXPECT_FALSE(std::filesystem::exists(target));
}

TEST_F(ViewSavingTest, FailedWriteIsReportedAndLeavesWhatWasThere) {
    OpenWindow();
    CheckList(SampleList());
    const std::string blocker = home.File("a-file");
    WriteBytes(blocker, "kept");
    std::filesystem::create_directories(home.File("occupied/inside"));
    // The three writes fail because the parent is a regular file, because the target is a
    // non-empty folder, and because the parent folder does not exist.
    for (const std::string& target : {blocker + "/inside.csv", home.File("occupied"), home.File("no/such/folder.csv")}) {
        SCOPED_TRACE(target);
        const ShownMessage shown = SaveExpectingMessage(target);
        // rfind at position 0 checks that the message starts with this text; the system's reason
        // follows after the newline.
        EXPECT_EQ(shown.text.rfind("The list could not be saved to " + target + ":\n", 0), 0U) << shown.text;
        EXPECT_TRUE(shown.style & wxICON_ERROR);
    }
    EXPECT_EQ(ReadBytes(blocker), "kept");
    EXPECT_TRUE(std::filesystem::is_directory(home.File("occupied/inside")));
    // A temporary file left by any failed write would raise the count of entries in home above 4.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(home.Path()), {}), 4) << "no temporary file left";
}
