/*
 * Each fixture test writes bytes to a temporary CSV file, loads it into a ValidatorAddressList and
 * checks rows per view, cell texts, row labels, the info report and the export text of the view
 * shown. Views take their export lines from the file on disk when shown, so several tests rewrite
 * the file between Show calls and check whether the export follows the new content or is dropped
 * once the lines no longer pair with the loaded records. Export blocks, job files, unreadable and
 * oversize files and the report builder are covered as well.
 */
#include "engine/ListFileReading.h"
#include "engine/ValidatorAddressList.h"
#include "engine/ValidatorInfoReport.h"
#include "engine/ViewExportCheck.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

using corvanel::test::TempDir;
using corvanel::test::WriteBytes;
using namespace std::string_view_literals;

namespace {

// Line 1 lacks both street lines, line 2 postal code and city; lines 3 and 4 are identical.
constexpr std::string_view kFourLines =
    "Street,Street 2,City,Zip,Country\n"
    ",,Springfield,12345,US\n"
    "2 Main St,,,,Deutschland\n"
    "1 Main St,,Springfield,12345,Germany\n"
    "1 Main St,,Springfield,12345,DE\n";

// The fixture reuses one path and one list, so each Load replaces the earlier file and the earlier
// load.
struct ListFixture : testing::Test {
    TempDir dir;
    std::string path = dir.File("list.csv");
    ValidatorAddressList list;
    // The result of Load is ignored; tests read the outcome from the list's getters.
    void Load(std::string_view bytes) {
        WriteBytes(path, bytes);
        list.Load(path);
    }
};

// An unloaded list answers every query with empty text; column titles are static and outside 0 to
// 6 give "<unknown>".
TEST_F(ListFixture, BeforeAnyLoad) {
    EXPECT_EQ(list.GetRowCount(), 0U);
    EXPECT_EQ(list.GetCellText(0, 0), "");
    EXPECT_EQ(list.GetRowLabel(0), "");
    EXPECT_EQ(list.GetViewText(), "");
    EXPECT_EQ(list.GetJobControlText(), "no file loaded");
    const std::string_view titles[] = {"Result", "Address 1", "Address 2", "Postal Code", "City", "State", "Country"};
    for (std::int64_t column = 0; column < 7; ++column)
        EXPECT_EQ(ValidatorAddressList::GetColumnTitle(column), titles[column]);
    EXPECT_EQ(ValidatorAddressList::GetColumnTitle(7), "<unknown>");
    EXPECT_EQ(ValidatorAddressList::GetColumnTitle(-1), "<unknown>");
}

// Of kFourLines, records 0 and 1 lack parts and are bad, record 3 repeats record 2 and is the
// duplicate, and record 2 is the one left to validate.
TEST_F(ListFixture, ViewsRowsCellsAndLabels) {
    Load(kFourLines);
    struct Case {
        ValidatorView view;
        std::vector<std::uint32_t> rows;
    };
    const Case cases[] = {
        {ValidatorView::Bads, {0, 1}},
        {ValidatorView::Duplicates, {3}},
        {ValidatorView::NeedValidate, {2}},
        {ValidatorView::All, {0, 1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.view));
        list.Show(c.view);
        EXPECT_EQ(list.GetVisibleRows(), c.rows);
        EXPECT_EQ(list.GetRowCount(), c.rows.size());
    }
    // In the duplicates view, row 0 is record 3, hence label "4" and the DE country cell.
    list.ShowDuplicates();
    EXPECT_EQ(list.GetRowLabel(0), "4");
    EXPECT_EQ(list.GetCellText(0, 0), "Duplicate");
    EXPECT_EQ(list.GetCellText(0, 1), "1 Main St");
    EXPECT_EQ(list.GetCellText(0, 4), "Springfield");
    EXPECT_EQ(list.GetCellText(0, 6), "DE");
    EXPECT_EQ(list.GetCellText(0, 7), "");
    // Column 7 is past the seven columns and row 5 past the visible rows; both give empty text.
    EXPECT_EQ(list.GetCellText(5, 1), "");
    EXPECT_NE(list.GetViewText().find("1 Main St,,Springfield,12345,DE,DUPLICATE"), std::string::npos);

    list.ShowAll();
    EXPECT_EQ(list.GetCellText(0, 0), "Invalid");
    EXPECT_EQ(list.GetCellText(1, 6), "");  // Deutschland is not in the country table
    EXPECT_EQ(list.GetCellText(2, 0), "Need Online Validate");
    EXPECT_EQ(list.GetCellText(0, 2), "");
    EXPECT_EQ(list.GetRowLabel(3), "4");
}

// The 150 bytes are 33 + 23 + 25 + 37 + 32 over the five lines, header included; columns in the
// report are counted from 1.
TEST_F(ListFixture, InformationReport) {
    Load(kFourLines);
    EXPECT_EQ(list.GetInfo(),
              "FileType:  \ttext/csv; charset=us-ascii\n"
              "LineBreak:  \tUnix\n"
              "CSV-Header:\ttrue\n"
              "ByteCount:  \t150\n"
              "CharCount:  \t150\n"
              "LineCount:  \t5\n"
              "Separator:  \t,\n"
              "Address1Column:  \t1\n"
              "Address2Column:  \t2\n"
              "PostalCodeColumn:\t4\n"
              "CityColumn:  \t3\n"
              "CountryColumn:\t5\n"
              "Bad Addresses:\t2 Lines\n"
              "Duplicates:\t1 Lines\n"
              "Need Validate:\t1 Lines\n");

    // Single-letter lines give no header and no separator line; of the three records one is bad
    // and two are duplicates.
    Load("a\nb\nc\n");
    EXPECT_NE(list.GetInfo().find("CSV-Header:\tfalse\n"), std::string::npos);
    EXPECT_EQ(list.GetInfo().find("Separator"), std::string::npos);
    EXPECT_NE(list.GetInfo().find("Bad Addresses:\t1 Lines\nDuplicates:\t2 Lines\nNeed Validate:\t0 Lines\n"), std::string::npos);

    Load("a\tb\tc\nd\te\tf\n");
    EXPECT_NE(list.GetInfo().find("Separator:  \t<TAB>\n"), std::string::npos);

    // The byte 0xFC is not valid UTF-8, so characters count as 0 and no rows are read.
    Load("Street,City,Zip\nM\xFCnchen,x,y\n");
    EXPECT_NE(list.GetInfo().find("CharsetMessage:  \tfile contains non-Unicode characters\nLineBreak"), std::string::npos);
    EXPECT_NE(list.GetInfo().find("CharCount:  \t0\n"), std::string::npos);
    EXPECT_EQ(list.GetRowCount(), 0U);
}

TEST_F(ListFixture, BinaryFileCountsItsLinesButReadsNoAddresses) {
    using namespace std::string_view_literals;
    // Four line feeds here give a line count of three, while the five of kFourLines give five.
    Load("\xFF\x00" "a\nb\nc\n\n"sv);
    EXPECT_EQ(list.GetJobControl().fileType, "application/octet-stream");
    EXPECT_EQ(list.GetJobControl().lineCount, 3U);
    EXPECT_NE(list.GetJobControlText().find("LineCount=\"3\"\n"), std::string::npos);
    EXPECT_NE(list.GetInfo().find("LineCount:  \t3\n"), std::string::npos);
    EXPECT_EQ(list.GetRowCount(), 0U);
    EXPECT_EQ(list.GetViewText(), "");
}

// GetViewText builds the export from the file on disk at the time Show is called, while cells keep
// the loaded records.
TEST_F(ListFixture, ViewsFollowTheFileOnDisk) {
    Load(kFourLines);
    const std::string before = list.GetViewText();
    list.ShowAll();
    EXPECT_EQ(list.GetViewText(), before);
    // Same number of lines, other content: the export shows the file as it is now.
    std::string changed(kFourLines);
    // The replacement has the same nine bytes, so only content changes, not the line count.
    changed.replace(changed.find("2 Main St"), 9, "9 Side Rd");
    WriteBytes(path, changed);
    list.ShowAll();
    EXPECT_NE(list.GetViewText().find("9 Side Rd"), std::string::npos);
    EXPECT_EQ(list.GetCellText(1, 1), "2 Main St");
    // One line more: the lines no longer pair with the records.
    WriteBytes(path, changed + "x,y,z,1,2\n");
    list.ShowAll();
    // With one line more than records, export text, cells and labels all go empty.
    EXPECT_FALSE(list.HasExportText());
    EXPECT_EQ(list.GetViewText(), "");
    EXPECT_EQ(list.GetCellText(0, 1), "");
    EXPECT_EQ(list.GetRowLabel(0), "");
}

// With no list loaded the block is NoList before any case runs.
TEST_F(ListFixture, ViewExportBlockNamesWhyAViewCannotBeWritten) {
    EXPECT_EQ(FindViewExportBlock(list), ViewExportBlock::NoList);
    struct Case { const char* name; std::string_view bytes; ValidatorView view; ViewExportBlock block; };
    const Case cases[] = {
        {"readable", kFourLines, ValidatorView::Bads, ViewExportBlock::None},
        {"empty view, no header", "1 Main St,Springfield,12345\n", ValidatorView::Duplicates, ViewExportBlock::None},
        {"empty file", "", ValidatorView::All, ViewExportBlock::None},
        // Nothing but a byte-order mark: an empty list, not one in another encoding.
        {"UTF-16LE byte-order mark only", "\xFF\xFE", ValidatorView::All, ViewExportBlock::None},
        {"UTF-16BE byte-order mark only", "\xFE\xFF", ValidatorView::All, ViewExportBlock::None},
        {"UTF-8 byte-order mark only", "\xEF\xBB\xBF", ValidatorView::All, ViewExportBlock::None},
        {"not UTF-8", "Street,City,Zip\nHauptstra\xDF" "e 5,M\xFCnchen,80331\n", ValidatorView::All,
         ViewExportBlock::NotInEncoding},
        {"not text", "Street,City\0,Zip\n\xFF\xFE\xFD,x,1\n"sv, ValidatorView::All, ViewExportBlock::NotText},
    };
    // The second argument of FindViewExportBlock makes it read the file again, so each case sees
    // the bytes it just wrote.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(path, c.bytes);
        list.Load(path, c.view);
        EXPECT_EQ(FindViewExportBlock(list, true), c.block);
    }
    // The description follows the block passed in, here NotInEncoding even though kFourLines is
    // plain ASCII.
    Load(kFourLines);
    EXPECT_EQ(DescribeViewExportBlock(ViewExportBlock::NotInEncoding, list, "a.csv"),
              "a.csv is not valid UTF-8 under the rules in use (file contains non-Unicode characters)");

    // A change after the view change is seen only when the file is read again.
    WriteBytes(path, std::string(kFourLines) + "x,y,z,1,2\n");
    EXPECT_EQ(FindViewExportBlock(list), ViewExportBlock::None);
    EXPECT_EQ(FindViewExportBlock(list, true), ViewExportBlock::FileChanged);
    // At the next view change the lines no longer pair: the change is known without a read.
    list.ShowAll();
    EXPECT_EQ(FindViewExportBlock(list), ViewExportBlock::FileChanged);
}

TEST_F(ListFixture, JobListViewsComeFromControlAndDataFiles) {
    // The records come from the ".job" file itself; every view, the first one included,
    // takes its format from the ".jcf" file and its lines from the ".txt" file.
    WriteBytes(dir.File("list.jcf"), "Separator=\";\"\nLineBreak=\"DOS\"\n");
    WriteBytes(dir.File("list.txt"), "1;2;3\n4;5;6\n");
    WriteBytes(dir.File("list.job"), "a,b,c\nd,e,f\n");
    list.Load(dir.File("list.job"));
    // Separator and CRLF come from the .jcf file, lines from the .txt file, results from the .job
    // records; no line break follows the last line.
    const std::string expected = "1;2;3;INVALID;;;;;;;;;\r\n4;5;6;DUPLICATE;;;;;;;;;";
    EXPECT_EQ(list.GetViewText(), expected);
    list.ShowAll();
    EXPECT_EQ(list.GetViewText(), expected);
}

// A missing file still loads, as an empty list with a zero byte count and a non-empty error text.
TEST_F(ListFixture, UnreadableFileLoadsAsEmptyWithAReason) {
    list.Load(dir.File("missing.csv"));
    EXPECT_FALSE(list.GetLoadError().empty());
    EXPECT_EQ(list.GetRowCount(), 0U);
    EXPECT_NE(list.GetInfo().find("ByteCount:  \t0\n"), std::string::npos);
    // A good load afterwards clears the earlier error.
    Load(kFourLines);
    EXPECT_EQ(list.GetLoadError(), "");
}

// The file is grown to one byte past ListSizeLimit, and the message quotes both numbers.
TEST_F(ListFixture, RefusesAFileLargerThanTheMachineCanHold) {
    Load(kFourLines);
    const std::uint64_t limit = ListSizeLimit();
    ASSERT_GT(limit, 1000U);
    std::filesystem::resize_file(path, limit + 1);  // sparse: costs no disk and nothing is read
    list.Load(path);
    EXPECT_EQ(list.GetLoadError(), "The file is too large to load: " + std::to_string(limit + 1) + " bytes, more than the " +
                                       std::to_string(limit) + " bytes a list can have on this computer");
    EXPECT_EQ(list.GetRowCount(), 0U);
    EXPECT_TRUE(list.GetAddresses().empty());
    EXPECT_NE(list.GetInfo().find("ByteCount:  \t0\n"), std::string::npos);
    EXPECT_EQ(list.GetViewText(), "");
}

// Lines starting with "#", empty lines and lines with no "=" are dropped; the key ends at the
// first "=", so "a=b" stays whole, and only a value quoted at both ends loses its quotes, so x"
// keeps its quote. The empty counts give 0 for each of the three closing lines.
TEST(ValidatorInfoReport, SkipsCommentsAndLinesWithoutEquals) {
    EXPECT_EQ(BuildInfoReport("#Mode=\"i\"\n\nno equals\nKey=\"a=b\"\nOdd=x\"\n", {}),
              "Key:  \ta=b\nOdd:  \tx\"\nBad Addresses:\t0 Lines\nDuplicates:\t0 Lines\nNeed Validate:\t0 Lines\n");
}

}  // namespace
