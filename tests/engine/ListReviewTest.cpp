// What the desktop program's grid asks of a loaded list while a user reviews it: why a row has
// its status, the rows in the order of a column, a text searched in the cells, and rows as
// tab-separated text.

#include "engine/DuplicateGroups.h"
#include "engine/RecordLines.h"
#include "engine/RowSearch.h"
#include "engine/RowSort.h"
#include "engine/RowsText.h"
#include "engine/StatusReasons.h"
#include "engine/ValidatorAddressList.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using corvanel::test::TempDir;
using corvanel::test::WriteBytes;

namespace {

// Records 0 and 1 fail the local check, record 3 takes two lines of the file (a quoted line
// break), records 4 and 6 repeat records 2 and 3.
constexpr std::string_view kReviewList =
    "Street,Street 2,City,Zip,Country\n"
    ",,Springfield,12345,US\n"
    "2 Main St,,,,DE\n"
    "1 Main St,,Springfield,12345,DE\n"
    "\"5 Oak\nRd\",,Springfield,12345,US\n"
    "1 Main St,,Springfield,12345,DE\n"
    ",,,,\n"
    "\"5 Oak\nRd\",,Springfield,12345,US\n";

// Each test writes its list to list.csv in a fresh temporary directory and loads it. Load asserts
// success, so a list that fails to load ends the test there.
struct ReviewFixture : testing::Test {
    TempDir dir;
    // Initialised from dir, which works because dir is declared first and so is constructed first.
    std::string path = dir.File("list.csv");
    ValidatorAddressList list;
    // The default format is used unless a test passes one, as the sep= test does to turn on
    // extended detection.
    void Load(std::string_view bytes, const ListFormat& format = {}) {
        WriteBytes(path, bytes);
        ListLoadOptions options;
        options.format = format;
        ASSERT_TRUE(list.Load(path, options));
    }
};

// Sets mode, street, postal code, city and country as given, and leaves the three other fields
// empty.
ValidatorAddress Address(std::string_view mode, std::string_view street, std::string_view postalCode,
                         std::string_view city, std::string_view country) {
    ValidatorAddress address;
    address.Set(mode, street, "", postalCode, city, "", country, "");
    return address;
}

}  // namespace

TEST(StatusReason, NamesTheRuleOrTheStatusInWords) {
    struct Case { ValidatorAddress address; std::int32_t status; const char* reason; };
    // The status-0 cases show the local checks and the mode limits. A missing street and a missing
    // postal code and city each make the address invalid, and both are joined in one reason. Modes
    // d, n and u each allow only their countries, and a missing country is reported as naming
    // none.
    Case cases[] = {
        {Address("", "", "12345", "Springfield", "US"), 0, "Invalid: no street line"},
        {Address("", "1 Main St", "", "", "US"), 0, "Invalid: neither postal code nor city"},
        {Address("", "", "", "", "US"), 0, "Invalid: no street line, and neither postal code nor city"},
        {Address("", "1 Main St", "", "Springfield", ""), 0,
         "Need Online Validate: the local checks found nothing missing"},
        {Address("d", "Rue 1", "75001", "Paris", "FR"), 0,
         "Restricted: mode d validates addresses in Germany, Austria and Switzerland only; this one is in FR"},
        {Address("n", "1 Main St", "", "Mexico", ""), 0,
         "Restricted: mode n validates addresses in the United States and Canada only; this one names no country"},
        {Address("u", "1 Main St", "", "Toronto", "CA"), 0,
         "Restricted: mode u validates addresses in the United States only; this one is in CA"},
        // Statuses that only the online validation sets keep their names.
        {Address("", "1 Main St", "", "Springfield", ""), kStatusValid, "VALID: status 200 from the online validation"},
        {Address("", "1 Main St", "", "Springfield", ""), kStatusSuspect, "SUSPECT: status 300 from the online validation"},
        {Address("", "1 Main St", "", "Springfield", ""), kStatusInvalid, "Invalid: rejected by the online validation"},
        {Address("", "1 Main St", "", "Springfield", ""), 123, "Status 123"},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.reason);
        // A status of 0 means SetStatus is not called, so the reason rests on the address as set.
        // Other statuses, including the unknown 123, are set before the address is described.
        if (c.status != 0) c.address.SetStatus(c.status);
        EXPECT_EQ(DescribeStatus(c.address), c.reason);
    }
}

// A duplicate names the row it repeats as the grid numbers rows, and the file's line where
// that differs (a header row, title lines, line breaks inside quotes).
TEST(StatusReason, DuplicateNamesTheRowItRepeatsAndANearOneItsDifference) {
    // The second argument holds the repeated row, the file line and a difference. The line is
    // named only when it differs from the row, and a non-empty difference turns "Duplicate" into
    // "Near duplicate" with the difference listed first.
    ValidatorAddress duplicate = Address("", "1 Main St", "", "Springfield", "");
    duplicate.SetStatus(kStatusDuplicate);
    EXPECT_EQ(DescribeStatus(duplicate, {17, 18, ""}), "Duplicate of row 17 (line 18 of the file)");
    EXPECT_EQ(DescribeStatus(duplicate, {17, 17, ""}), "Duplicate of row 17");
    EXPECT_EQ(DescribeStatus(duplicate, {17, 18, "street spelled differently"}),
              "Near duplicate of row 17 (street spelled differently; line 18 of the file)");
    EXPECT_EQ(DescribeStatus(duplicate, {17, 17, "street spelled differently"}),
              "Near duplicate of row 17 (street spelled differently)");
}

TEST(RecordLinesTest, CountsTheLinesAboveTheHeaderAndTheBreaksInsideQuotes) {
    // "above" counts lines before the header, and "header" says whether the first record is a
    // header row; LineOf gives the 1-based file line where a record starts.
    struct Case { const char* name; std::string_view text; std::uint64_t above; bool header; std::vector<std::uint64_t> lines; };
    const Case cases[] = {
        {"one line each", "a\nb\nc\n", 0, false, {1, 2, 3}},
        {"header", "h\na\nb", 0, true, {2, 3}},
        {"lines above and header", "h\na\nb\n", 2, true, {4, 5}},
        {"quoted breaks", "a\n\"b\nc\nd\"\ne\n\"f\ng\"\nh\n", 0, false, {1, 2, 5, 6, 8}},
        {"quoted break in the header", "\"h\nh\"\na\n", 0, true, {3}},
        {"carriage returns are no breaks", "a\r\nb\r\n", 0, false, {1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RecordLines lines(c.text, c.above, c.header);
        for (std::size_t record = 0; record < c.lines.size(); ++record) EXPECT_EQ(lines.LineOf(record), c.lines[record]);
    }
}

TEST_F(ReviewFixture, ReasonsNameTheFileLineOfTheFirstRecordWithTheSameContent) {
    Load(kReviewList);
    ASSERT_EQ(list.GetAddresses().size(), 7U);
    StatusReasons reasons(list);
    const char* expected[] = {
        "Invalid: no street line",
        "Invalid: neither postal code nor city",
        "Need Online Validate: the local checks found nothing missing",
        "Need Online Validate: the local checks found nothing missing",
        "Duplicate of row 3 (line 4 of the file)",
        "Invalid: no street line, and neither postal code nor city",
        "Duplicate of row 4 (line 5 of the file)",
    };
    for (std::size_t record = 0; record < std::size(expected); ++record) {
        SCOPED_TRACE(record);
        EXPECT_EQ(reasons.Explain(record), expected[record]);
    }
    // A record past the end gets an empty reason.
    EXPECT_EQ(reasons.Explain(7), "");
    // FirstWithSameKey gives the earliest record with the same content; for a record without an
    // earlier copy, that is the record itself.
    EXPECT_EQ(reasons.FirstWithSameKey(4), 2U);
    EXPECT_EQ(reasons.FirstWithSameKey(3), 3U);
    EXPECT_EQ(reasons.LineOf(5), 8U);
}

TEST_F(ReviewFixture, ReasonsCountTheLinesAboveTheList) {
    ListFormat format;
    format.extendedDetection = true;
    Load("sep=,\nStreet,City,Zip\n1 Main St,Springfield,12345\n1 Main St,Springfield,12345\n", format);
    ASSERT_EQ(list.GetJobControl().formatReport.skippedLines, 1U);
    StatusReasons reasons(list);
    EXPECT_EQ(reasons.Explain(1), "Duplicate of row 1 (line 3 of the file)");
}

TEST_F(ReviewFixture, NearCopiesCountedAsDuplicatesNameTheirGroupsFirstLineAndGoBackWhenNoLonger) {
    Load("Street,City,Zip\nLindenstraße 5,Berlin,10115\nLindnstraße 5,Berlin,10115\nLindenstraße 7,Berlin,10115\n");
    list.Show(ValidatorView::Groups);
    // Before groups are set, the groups view shows no rows.
    EXPECT_EQ(list.GetRowCount(), 0U) << "no record before the list has its groups";
    const auto groups = std::make_shared<const DuplicateGroups>(FindDuplicateGroups(list.GetAddresses(), 1));
    list.SetDuplicateGroups(groups);
    list.Show(ValidatorView::Groups);
    // Records 0 and 1 differ by one letter of the street and form a group; record 2, with another
    // house number, is not shown.
    EXPECT_EQ(list.GetVisibleRows(), (std::vector<std::uint32_t>{0, 1}));

    const std::string info = list.GetInfo();
    const std::string notCounted = "Need Online Validate: the local checks found nothing missing";
    StatusReasons reasons(list);
    // Until marking, a near copy keeps its local status. Only ExplainInGroups tells of the group,
    // and for the group's first record it gives the plain reason.
    EXPECT_EQ(reasons.Explain(1), notCounted);
    EXPECT_EQ(reasons.ExplainInGroups(1), "Near copy of row 1 (not counted as duplicate; street spelled differently; line 2 of the file)");
    EXPECT_EQ(reasons.ExplainInGroups(0), notCounted);
    // Marking changes the record's status and the list's info. The StatusReasons object built
    // earlier reads the list as it is now, so its reasons follow the change.
    list.MarkNearDuplicates(*groups);
    EXPECT_TRUE(list.HasNearDuplicatesMarked());
    EXPECT_EQ(reasons.Explain(1), "Near duplicate of row 1 (street spelled differently; line 2 of the file)");
    EXPECT_EQ(reasons.ExplainInGroups(1), reasons.Explain(1));
    EXPECT_NE(list.GetInfo(), info);

    // Given back: the statuses and the report are as before the marking.
    list.UnmarkNearDuplicates();
    EXPECT_FALSE(list.HasNearDuplicatesMarked());
    EXPECT_EQ(reasons.Explain(1), notCounted);
    // Unmarking restores the info text exactly.
    EXPECT_EQ(list.GetInfo(), info);
}

// A load that finds the groups itself gives what grouping after the load gives, and its
// first view may be the groups view.
TEST_F(ReviewFixture, GroupsFoundByTheLoadAreThoseFoundAfterIt) {
    const std::string_view bytes = "Street,City,Zip\nLindenstraße 5,Berlin,10115\nLindnstraße 5,Berlin,10115\nLindenstraße 7,Berlin,10115\n";
    Load(bytes);
    const DuplicateGroups after = FindDuplicateGroups(list.GetAddresses(), 1);
    list.MarkNearDuplicates(after);
    const std::string countedInfo = list.GetInfo();

    // Find only builds the groups; FindAndCount also marks near copies, which shows in the status,
    // the info and HasNearDuplicatesMarked.
    for (const DuplicateGrouping grouping : {DuplicateGrouping::Find, DuplicateGrouping::FindAndCount}) {
        ValidatorAddressList grouped;
        ListLoadOptions options;
        options.grouping = grouping;
        // The third argument opens the list in the groups view, which must already show the
        // group's two rows.
        ASSERT_TRUE(grouped.Load(path, options, ValidatorView::Groups));
        ASSERT_NE(grouped.GetDuplicateGroups(), nullptr);
        EXPECT_EQ(grouped.GetDuplicateGroups()->group, after.group);
        EXPECT_EQ(grouped.GetDuplicateGroups()->match, after.match);
        EXPECT_EQ(grouped.GetVisibleRows(), (std::vector<std::uint32_t>{0, 1}));
        const bool counted = grouping == DuplicateGrouping::FindAndCount;
        EXPECT_EQ(grouped.HasNearDuplicatesMarked(), counted);
        // The info and record 1's status match those of the list marked after loading only when
        // the load counted.
        EXPECT_EQ(grouped.GetInfo() == countedInfo, counted);
        EXPECT_EQ(grouped.GetAddresses()[1].GetStatus() == list.GetAddresses()[1].GetStatus(), counted);
    }
}

TEST_F(ReviewFixture, CellViewsAreTheCellTexts) {
    Load(std::string(kReviewList) + "1 Elm St,,Paris,75001,Deutschland\n");
    for (std::size_t row = 0; row < list.GetRowCount(); ++row) {
        const ValidatorAddress& address = list.GetAddresses()[*list.GetRecordIndex(row)];
        // Checks column indices up to and including kColumnCount against CellView, a static that
        // works from the address alone.
        for (std::size_t column = 0; column <= ValidatorAddressList::kColumnCount; ++column)
            EXPECT_EQ(ValidatorAddressList::CellView(address, column), list.GetCellText(row, column)) << row << ',' << column;
    }
    // In the duplicates view only records 4 and 6 remain, so row 1 maps to record 6 and a row past
    // the view maps to nothing.
    list.ShowDuplicates();
    EXPECT_EQ(list.GetRecordIndex(1), 6U);
    EXPECT_EQ(list.GetRecordIndex(2), std::nullopt);
}

TEST_F(ReviewFixture, SortsByAColumnStablyInEitherDirection) {
    Load("Street,City,Zip\n"
         "b St,berlin,1\n"
         "A St,Aachen,2\n"
         "c St,Berlin,3\n"
         "a St,Köln,4\n"
         "B St,Berlin,5\n"
         "d St,,6\n"
         "E St,,\n");
    struct Case { std::size_t column; bool descending; std::vector<std::uint32_t> rows; };
    const Case cases[] = {
        // Street: letters in either case alike, and the same text in the view's order either way.
        {1, false, {1, 3, 0, 4, 2, 5, 6}},
        {1, true, {6, 5, 2, 0, 4, 1, 3}},
        // City: "berlin" and "Berlin" twice, and the empty ones, keep their order either way;
        // empty sorts first.
        {4, false, {5, 6, 1, 0, 2, 4, 3}},
        {4, true, {3, 0, 2, 4, 1, 5, 6}},
        // Result: one "Invalid", the others alike in the view's order.
        {0, false, {6, 0, 1, 2, 3, 4, 5}},
        {0, true, {0, 1, 2, 3, 4, 5, 6}},
    };
    // For the street, ascending puts "A St" (1) before "a St" (3) and "b St" (0) before "B St"
    // (4), as in the view. Descending reverses the letters but keeps those pairs in view order,
    // giving 6, 5, 2, 0, 4, 1, 3.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.column << (c.descending ? " descending" : " ascending"));
        EXPECT_EQ(SortedRows(list, c.column, c.descending), c.rows);
    }
    // With only the bad row left, sorting returns position 0, which is its position in the view
    // rather than its record index 6.
    list.ShowBads();
    EXPECT_EQ(SortedRows(list, 1, false), (std::vector<std::uint32_t>{0}));
}

// Letters beyond ASCII stand where the language puts them, not after Z by their bytes.
TEST_F(ReviewFixture, SortOrdersLettersAsTheLanguageDoes) {
    Load("Street,City,Zip\n"
         "1 A St,Zürich,1\n"
         "2 A St,İstanbul,2\n"
         "3 A St,Sydney,3\n"
         "4 A St,São Paulo,4\n"
         "5 A St,Ankara,5\n"
         "6 A St,izmir,6\n"
         "7 A St,Izmir,7\n");
    // By bytes, "Sydney" would precede "São Paulo" and "İstanbul" would follow every ASCII name.
    // Here İstanbul follows Ankara, São Paulo precedes Sydney, and izmir and Izmir tie and keep
    // their order in both directions.
    EXPECT_EQ(SortedRows(list, 4, false), (std::vector<std::uint32_t>{4, 1, 5, 6, 3, 2, 0}));
    EXPECT_EQ(SortedRows(list, 4, true), (std::vector<std::uint32_t>{0, 2, 3, 5, 6, 1, 4}));
}

TEST_F(ReviewFixture, SortComparesWholeTextsBeyondTheirFirstBytes) {
    Load("Street,City,Zip\n"
         "Hauptstrasse 10,x,1\n"
         "hauptstrasse 1,x,2\n"
         "Hauptstrasse 2,x,3\n"
         "Hauptstrasse 1,x,4\n"
         "Am Langen Weg in der Au 12 Hinterhaus,x,5\n"
         "Am Langen Weg in der Au 12,x,6\n"
         "am langen weg in der au 12 Hinterhaus,x,7\n"
         "Am Langen Weg in der Au 12 Haus B,x,8\n");
    // Digits compare as text, so "Hauptstrasse 10" comes before "Hauptstrasse 2". The longer "Am
    // Langen Weg" streets share "Am Langen Weg in der Au 12 H" and are told apart only after it,
    // with "Haus B" before "Hinterhaus" and the two Hinterhaus spellings tied.
    EXPECT_EQ(SortedRows(list, 1, false), (std::vector<std::uint32_t>{5, 7, 4, 6, 1, 3, 0, 2}));
    EXPECT_EQ(SortedRows(list, 1, true), (std::vector<std::uint32_t>{2, 0, 1, 3, 4, 6, 7, 5}));
}

TEST_F(ReviewFixture, FindsTextInTheCellsFromAStartRowAndWraps) {
    Load("Street,City,Zip\n"
         "1 Main St,Springfield,12345\n"
         "Hauptstraße 5,München,80331\n"
         "2 main st,Shelbyville,12345\n"
         ",,\n");
    // The start row is searched first; the search runs to the end of the view, then wraps to the
    // top and reports that it wrapped. Matching ignores case beyond ASCII too, so "STRASSE" finds
    // "Hauptstraße". The Result column is searched as well, and an empty text finds nothing.
    struct Case { const char* text; std::size_t start; std::optional<std::size_t> row; std::size_t column; bool wrapped; };
    const Case cases[] = {
        {"MAIN", 0, 0, 1, false},
        {"MAIN", 1, 2, 1, false},
        {"main", 3, 0, 1, true},
        {"12345", 1, 2, 3, false},
        {"STRASSE", 0, 1, 1, false},
        {"münchen", 0, 1, 4, false},
        {"MÜNCHEN", 2, 1, 4, true},
        {"Invalid", 0, 3, 0, false},
        {"Ogdenville", 0, std::nullopt, 0, false},
        {"", 0, std::nullopt, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text << " from " << c.start);
        const std::optional<FoundCell> found = FindCell(list, {}, c.start, c.text);
        ASSERT_EQ(found.has_value(), c.row.has_value());
        if (!found) continue;
        EXPECT_EQ(found->row, *c.row);
        EXPECT_EQ(found->column, c.column);
        EXPECT_EQ(found->wrapped, c.wrapped);
    }
    // In a sorted order the positions are searched in that order.
    const std::vector<std::uint32_t> order = {3, 2, 1, 0};
    const std::optional<FoundCell> found = FindCell(list, order, 0, "main");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->row, 1U);
}

TEST_F(ReviewFixture, RowsAsTabTextWithTitlesAndBlanksForTabsAndBreaks) {
    Load("Street\tStreet 2\tCity\tZip\n"
         "1 Main St\t\"Apt\n4\"\tSpringfield\t12345\n"
         "\"2 Oak\r\nRd\"\t\tSpringfield\t12345\n"
         "\t\t\t\n");
    const std::string titles = "Result\tAddress 1\tAddress 2\tPostal Code\tCity\tState\tCountry\n";
    // Rows come in the order given, and a row past the view (9) adds nothing; the all-empty row
    // reads "Invalid".
    EXPECT_EQ(RowsAsTabText(list, {2, 0, 9}), titles +
                                                  "Invalid\t\t\t\t\t\t\n"
                                                  "Need Online Validate\t1 Main St\tApt 4\t12345\tSpringfield\t\t\n");
    // Each line-break character in a cell becomes a space, so the CRLF in "2 Oak\r\nRd" leaves two
    // spaces.
    EXPECT_EQ(RowsAsTabText(list, {1}), titles + "Need Online Validate\t2 Oak  Rd\t\t12345\tSpringfield\t\t\n");
    // With no rows, only the title line remains.
    EXPECT_EQ(RowsAsTabText(list, {}), titles);
}

TEST_F(ReviewFixture, ExtraColumnsAreFoundCopiedAndSortedAfterTheListsOwn) {
    Load("Street,City,Zip\n"
         "1 Main St,Springfield,12345\n"
         "2 Oak Rd,Springfield,12345\n"
         "3 Elm Ave,Springfield,12345\n");
    const std::vector<std::string> tags = {"near", "first", "exact"};
    // The extra column is titled "Tag" and its cells come from the record index; the lambda's
    // second parameter, the extra column's index, is not used here.
    const ExtraColumns extra{{"Tag"}, [&tags](std::size_t record, std::size_t) { return tags[record]; }};

    const std::optional<FoundCell> found = FindCell(list, {}, 0, "EXACT", extra);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->row, 2U);
    // Extra columns are numbered right after the list's own columns, so the first one is
    // kColumnCount.
    EXPECT_EQ(found->column, ValidatorAddressList::kColumnCount);
    // Without the extra columns the same search finds nothing, since "exact" is in no cell of the
    // list.
    EXPECT_FALSE(FindCell(list, {}, 0, "exact").has_value()) << "without the extra column";

    // The extra column's title and cell are appended after the seven list columns.
    EXPECT_EQ(RowsAsTabText(list, {1}, extra),
              "Result\tAddress 1\tAddress 2\tPostal Code\tCity\tState\tCountry\tTag\n"
              "Need Online Validate\t2 Oak Rd\t\t12345\tSpringfield\t\t\tfirst\n");

    // Sorting by the tag gives "exact", "first", "near", which is records 2, 1, 0; descending
    // gives the reverse.
    EXPECT_EQ(SortedRows(list, ValidatorAddressList::kColumnCount, false, extra), (std::vector<std::uint32_t>{2, 1, 0}));
    EXPECT_EQ(SortedRows(list, ValidatorAddressList::kColumnCount, true, extra), (std::vector<std::uint32_t>{0, 1, 2}));
}
