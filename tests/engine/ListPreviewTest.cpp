/*
 * Checks that format detection fills in what the caller leaves open (encoding, separator, header
 * row, column roles) and that preview rows built from the bytes match the grid of the same list
 * when it is fully loaded with the same format. ExpectPreviewShowsTheGrid loads the file through
 * ValidatorAddressList and compares each preview row's label and cells with the grid's. The
 * helpers find fixture files, start formats with extended detection, re-encode UTF-8 as UTF-16 and
 * generate a CRLF list with multi-line quoted fields and repeats. Each test detects first, then
 * previews with the detected format and with one whose roles were changed by hand.
 */
#include "engine/ListPreview.h"

#include "engine/JobControl.h"
#include "engine/ValidatorAddressList.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>

using corvanel::test::ReadBytes;
using corvanel::test::TempDir;
using corvanel::test::TestDataDir;
using corvanel::test::WriteBytes;

namespace {

using Columns = std::array<std::optional<int>, kAllRoleCount>;

std::string Fixture(const std::string& name) { return (TestDataDir() / "formats" / name).string(); }
std::string Sample(const std::string& name) {
    return (TestDataDir().parent_path().parent_path() / "resources" / "samples" / name).string();
}

// Every detection here starts from this format, which has default values except extended
// detection; the first test expects that flag to still be set in the result.
ListFormat Extended() {
    ListFormat format;
    format.extendedDetection = true;
    return format;
}

/// Loads the list at `path` with `format` as the program does and expects the preview of
/// `bytes` (the file's content) read from a prefix of `prefixBytes` to show its first rows.
void ExpectPreviewShowsTheGrid(const std::string& path, std::string_view bytes, const ListFormat& format,
                               std::size_t prefixBytes) {
    SCOPED_TRACE("prefix of " + std::to_string(prefixBytes) + " bytes");
    ValidatorAddressList list;
    ListLoadOptions options;
    options.format = format;
    options.threads = 1;
    ASSERT_TRUE(list.Load(path, options));
    // The grid comes from loading the path and the preview from the bytes in memory, so both must
    // agree on the same content. The expectation holds for every prefix the callers pass, down to
    // one byte, so a prefix too short for the rows must not shorten the preview.
    const std::vector<ListPreviewRow> rows = PreviewListRows(bytes, format, kPreviewRowCount, prefixBytes);
    // A list with fewer rows than kPreviewRowCount is previewed whole.
    ASSERT_EQ(rows.size(), std::min(list.GetRowCount(), kPreviewRowCount));
    for (std::size_t row = 0; row < rows.size(); ++row) {
        SCOPED_TRACE("row " + std::to_string(row));
        EXPECT_EQ(rows[row].label, list.GetRowLabel(row));
        for (std::size_t column = 0; column < ValidatorAddressList::kColumnCount; ++column)
            EXPECT_EQ(rows[row].cells[column], list.GetCellText(row, column)) << "column " << column;
    }
}

/// UTF-8 text (characters of the Basic Multilingual Plane) as UTF-16 in the given byte order.
std::string Utf16(std::string_view text, bool littleEndian) {
    std::string out;
    for (std::size_t at = 0; at < text.size();) {
        // Decodes one UTF-8 sequence per pass. A lead byte of 0xE0 or more starts three bytes and
        // keeps its low four bits; 0xC0 or more starts two bytes and keeps five; anything lower
        // stands alone. Each continuation byte adds six bits, so "ü" (C3 BC) gives (0x03 << 6) |
        // 0x3C = 0xFC, written as FC 00 little-endian or 00 FC big-endian.
        const auto byte = static_cast<unsigned char>(text[at]);
        unsigned code = byte;
        std::size_t length = 1;
        if (byte >= 0xE0) {
            code = byte & 0x0FU;
            length = 3;
        } else if (byte >= 0xC0) {
            code = byte & 0x1FU;
            length = 2;
        }
        for (std::size_t more = 1; more < length; ++more) code = (code << 6) | (static_cast<unsigned char>(text[at + more]) & 0x3FU);
        at += length;
        // No byte order mark is written here; the caller prepends one where the test wants it.
        const char low = static_cast<char>(code & 0xFFU);
        const char high = static_cast<char>(code >> 8);
        out += littleEndian ? low : high;
        out += littleEndian ? high : low;
    }
    return out;
}

/// A list of `records` addresses with CRLF breaks, a header row, a quoted field that spans two
/// lines every fifth record, non-ASCII letters and a repeated record every seventh.
std::string GeneratedList(std::size_t records) {
    std::string list = "Name,Street,Zip,City,Country\r\n";
    for (std::size_t index = 1; index <= records; ++index) {
        // Every seventh record takes the previous record's number, so record 7 repeats record 6
        // exactly. Record 35 takes number 34 but gets the quoted name, so it is not a copy of
        // record 34.
        const std::size_t same = index % 7 == 0 ? index - 1 : index;
        const std::string number = std::to_string(same);
        // Every fifth name is quoted and holds a CRLF, so that record spans two physical lines of
        // the file.
        const std::string name = index % 5 == 0 ? "\"Müller & Sohn\r\nLager " + number + "\"" : "Jürgen " + number;
        list += name + "," + number + " Hauptstraße," + std::to_string(80000 + same) +
                ",München,Deutschland\r\n";
    }
    return list;
}

TEST(ListPreview, DetectionCompletesTheFormatFromWhatIsGiven) {
    // Each case gives a file, the format fixed by the caller, and the encoding, separator, header
    // flag, column roles and column names that detection must settle on.
    struct Case {
        std::string path;
        ListFormat given;
        std::string encoding;
        char separator;
        bool header;
        Columns columns;
        std::vector<std::string> columnNames;
    };
    ListFormat semicolon = Extended();
    semicolon.separator = ';';
    ListFormat byHand = Extended();
    // Roles are given by hand: the first address line at column 0 and the city at -1. The third
    // case expects both to be kept while the other roles are still detected.
    byHand.columns[JobControl::Address1Column] = 0;
    byHand.columns[JobControl::CityColumn] = -1;
    const std::vector<std::string> fiveColumns = {"Column 1", "Column 2", "Column 3", "Column 4", "Column 5"};
    const std::vector<Case> cases = {
        {Fixture("windows-1252.csv"), Extended(), "windows-1252", ',', true, {1, -1, 3, 2, -1, -1, -1, -1, -1, -1, -1},
         {"Name", "Street", "City", "Zip"}},
        // A given separator that splits nothing: one field, no header row, no roles by names.
        {Fixture("windows-1252.csv"), semicolon, "windows-1252", ';', false, {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
         {"Column 1"}},
        {Fixture("windows-1252.csv"), byHand, "windows-1252", ',', true, {0, -1, 3, -1, -1, -1, -1, -1, -1, -1, -1},
         {"Name", "Street", "City", "Zip"}},
        {Fixture("no-header.csv"), Extended(), "utf-8", ',', false, {1, -1, 4, 2, 3, -1, -1, -1, -1, -1, -1}, fiveColumns},
        {Fixture("title-lines.csv"), Extended(), "utf-8", ',', true, {1, -1, 2, 3, -1, -1, -1, -1, -1, -1, -1},
         {"Name", "Street", "Zip", "City"}},
        {Sample("customers-utf16.csv"), Extended(), "utf-16le", ',', true, {2, 3, 4, 5, 6, 7, -1, -1, -1, -1, -1},
         {"CustomerNo", "Name", "Street", "Street 2", "Zip", "City", "State", "Country"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const ListFormatFindings findings = DetectListFormat(ReadBytes(c.path), c.given);
        EXPECT_EQ(findings.format.encoding, c.encoding);
        EXPECT_EQ(findings.format.separator, c.separator);
        EXPECT_EQ(findings.format.header, c.header);
        EXPECT_EQ(findings.format.columns, c.columns);
        EXPECT_TRUE(findings.format.extendedDetection);
        EXPECT_EQ(findings.columnNames, c.columnNames);
        // Whatever was given, the report is not empty and its first finding concerns the encoding.
        ASSERT_FALSE(findings.report.empty());
        EXPECT_EQ(findings.report.findings[0].item, "encoding");
    }
}

TEST(ListPreview, RowsAreTheGridsFirstRowsForTheFixtures) {
    const std::vector<std::string> paths = {Fixture("windows-1252.csv"), Fixture("no-header.csv"),
                                            Fixture("title-lines.csv"),  Fixture("excel-sep.csv"),
                                            Fixture("stray-quote.csv"),  Sample("customers-utf16.csv"),
                                            Sample("customers.csv")};
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        const std::string bytes = ReadBytes(path);
        const ListFormatFindings findings = DetectListFormat(bytes, Extended());
        // Roles chosen by hand: the street read as city and the city as first address line.
        ListFormat byHand = findings.format;
        // Swapping keeps both columns in use but moves their cells, so the preview must place
        // cells by the roles it is given.
        std::swap(byHand.columns[JobControl::Address1Column], byHand.columns[JobControl::CityColumn]);
        for (const ListFormat& format : {findings.format, byHand}) {
            ASSERT_FALSE(PreviewListRows(bytes, format).empty());
            // The prefixes cut the file at different points, from inside the first field up to
            // kPreviewPrefixBytes.
            for (const std::size_t prefix : {std::size_t{1}, std::size_t{40}, std::size_t{97}, kPreviewPrefixBytes})
                ExpectPreviewShowsTheGrid(path, bytes, format, prefix);
        }
    }
}

TEST(ListPreview, ACutAnywhereInTheFileLeavesTheRowsAsTheGridShowsThem) {
    const TempDir dir;
    const std::string utf8 = GeneratedList(60);
    // UTF-16LE gets the FF FE byte order mark and UTF-16BE gets none; detection must name each
    // encoding either way.
    const std::vector<std::pair<std::string, std::string>> lists = {
        {"utf-8", utf8},
        {"utf-16le", "\xFF\xFE" + Utf16(utf8, true)},
        {"utf-16be", Utf16(utf8, false)},
    };
    for (const auto& [name, bytes] : lists) {
        SCOPED_TRACE(name);
        const std::string path = dir.File(name + ".csv");
        WriteBytes(path, bytes);
        const ListFormatFindings findings = DetectListFormat(bytes, Extended());
        ASSERT_EQ(findings.format.encoding, name);
        ListFormat byHand = findings.format;
        // Column 0 now also fills the second address line, so one field feeds two roles.
        byHand.columns[JobControl::Address2Column] = 0;
        for (const ListFormat& format : {findings.format, byHand}) {
            const std::vector<ListPreviewRow> rows = PreviewListRows(bytes, format);
            ASSERT_EQ(rows.size(), kPreviewRowCount);
            // Row 6 holds record 7, the repeat of record 6, so its first cell reads "Duplicate".
            EXPECT_EQ(rows[6].cells[0], "Duplicate");
            // The step of 29 is odd, so in UTF-16 every other cut falls between the two bytes of a
            // code unit. Other cuts split CRLFs, two-byte UTF-8 letters and quoted fields. The
            // cuts stop at half the file.
            for (std::size_t prefix = 1; prefix < bytes.size() / 2; prefix += 29)
                ExpectPreviewShowsTheGrid(path, bytes, format, prefix);
        }
    }
}

TEST(ListPreview, FewerRecordsThanAskedForAreAllShown) {
    const std::string bytes = "Street,City,Zip\n1 Main St,Springfield,12345\n2 Oak Ave,Shelbyville,54321\n";
    const ListFormatFindings findings = DetectListFormat(bytes, Extended());
    // Five rows are asked for from an eight-byte prefix that ends inside the header row; both
    // records still come back, and no more.
    const std::vector<ListPreviewRow> rows = PreviewListRows(bytes, findings.format, 5, 8);
    ASSERT_EQ(rows.size(), 2U);
    // Labels count records from 1, and cells follow the grid's columns: the street is in cell 1
    // and the city in cell 4.
    EXPECT_EQ(rows[1].label, "2");
    EXPECT_EQ(rows[1].cells[1], "2 Oak Ave");
    EXPECT_EQ(rows[1].cells[4], "Shelbyville");
    EXPECT_TRUE(PreviewListRows("", findings.format).empty());
}

}  // namespace
