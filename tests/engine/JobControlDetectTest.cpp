/*
 * Checks how JobControl detects a list's encoding, line break, separator, header and column roles,
 * and how it then parses the records. Each case loads bytes through LoadedList and checks the
 * resulting jobControl fields and the addresses with their statuses. Parse runs after Detect and
 * fills the addresses from the file as it is at that moment, so a file that was emptied or removed
 * in between gives no records.
 */
#include "engine/JobControl.h"
#include "tests/engine/EngineTestSupport.h"

#include <gtest/gtest.h>

#include <string>

using namespace std::literals;
using corvanel::test::LoadedList;

namespace {

// Builds a role vector with every column -1 except street, city and postal code. The arguments
// come in the order street, city, postal code, which differs from the order of the role indices.
std::vector<std::int32_t> Columns(std::int32_t address1, std::int32_t city, std::int32_t postalCode) {
    std::vector<std::int32_t> columns(kAllRoleCount, -1);
    columns[JobControl::Address1Column] = address1;
    columns[JobControl::PostalCodeColumn] = postalCode;
    columns[JobControl::CityColumn] = city;
    return columns;
}

TEST(JobControlDetect, Utf8WithBomCrLfAndHeader) {
    // The three byte order mark bytes count in byteCount. The header line "Street,City,Zip\r\n" is
    // 17 bytes and the record line is 29, so 3 + 17 + 29 gives 49.
    const LoadedList list("\xEF\xBB\xBFStreet,City,Zip\r\n1 Main St,Springfield,12345\r\n");
    const JobControl& job = list.jobControl;
    // The charset describes the text after the byte order mark. All-ASCII text gives us-ascii,
    // while the single non-ASCII letter in the file checked below gives utf-8.
    EXPECT_EQ(job.fileType, "text/csv; charset=us-ascii");
    EXPECT_EQ(job.lineBreak, "\r\n");
    EXPECT_TRUE(job.header);
    EXPECT_EQ(job.columns, Columns(0, 1, 2));
    EXPECT_EQ(job.lineCount, 2U);
    EXPECT_EQ(job.byteCount, 49U);
    EXPECT_EQ(job.separator, ',');
    ASSERT_EQ(list.addresses.size(), 1U);
    EXPECT_EQ(list.addresses[0].GetCity(), "Springfield");
    // A record with street, city and postal code starts with status 100.
    EXPECT_EQ(list.addresses[0].GetStatus(), 100);

    EXPECT_EQ(LoadedList("Street,City,Zip\r\n1 Main St,Zürich,12345\r\n").jobControl.fileType, "text/csv; charset=utf-8");
}

TEST(JobControlDetect, WithoutHeaderEveryAddressIsEmpty) {
    const LoadedList list("1 Main St,Springfield,12345\r\n");
    EXPECT_FALSE(list.jobControl.header);
    // Without a header no column gets a role, so the record's address is empty and its status is
    // 400.
    EXPECT_EQ(list.jobControl.columns, std::vector<std::int32_t>(kAllRoleCount, -1));
    ASSERT_EQ(list.addresses.size(), 1U);
    EXPECT_EQ(list.addresses[0].GetStatus(), 400);
}

TEST(JobControlDetect, SeparatorAndHeaderRules) {
    struct Case {
        std::string bytes;
        char separator;
        std::string_view fileTypeStart;
        std::vector<std::int32_t> columns;
    };
    // Traced for the tab case, read by role index (street, second line, postal code, city, state,
    // country code, locale): "Street 2" becomes the second line (1), "Country Code" the country
    // code (2), "LOCALE" the locale (3) and "Province" the state (4), and "Name" gets no role. In
    // "Address,Street,City", "Street" takes the street role and "Address" stays unused. Two comma
    // fields per line give no separator and text/plain.
    const Case cases[] = {
        // 3, 3 and 4 comma fields, but always 5 semicolon fields.
        {"a,b;c;d;e\nf;g,h;i;j\nk;l;m,n,o;p\n", ';', "text/csv", std::vector<std::int32_t>(kAllRoleCount, -1)},
        {"Street,City\n1 Main St,Springfield\n", 0, "text/plain", std::vector<std::int32_t>(kAllRoleCount, -1)},
        {"Ship Address;Ship_City;ZIP / Postal Code\nx;y;z\n", ';', "text/csv", Columns(0, 1, 2)},
        {"Address,Street,City\nx,y,z\n", ',', "text/csv", Columns(1, 2, -1)},
        {"\"Smith, John\",1 Main St,Springfield\n", ',', "text/csv", std::vector<std::int32_t>(kAllRoleCount, -1)},
        {"Name\tStreet 2\tCountry Code\tLOCALE\tProvince\nA\tB\tC\tD\tE\n", '\t', "text/csv",
         {-1, 1, -1, -1, 4, 2, 3, -1, -1, -1, -1}},
        // A blank line takes no part in the separator test, but stays a line.
        {"Street,City,Zip\n\n1 Main St,Springfield,12345\n", ',', "text/csv", Columns(0, 1, 2)},
        {"\n\n", 0, "text/plain", std::vector<std::int32_t>(kAllRoleCount, -1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        const LoadedList list(c.bytes);
        EXPECT_EQ(list.jobControl.separator, c.separator);
        EXPECT_TRUE(list.jobControl.fileType.starts_with(c.fileTypeStart)) << list.jobControl.fileType;
        EXPECT_EQ(list.jobControl.columns, c.columns);
    }
}

TEST(JobControlDetect, EmptyLinesInsideStayAddressesAndTrailingOnesAreDropped) {
    const LoadedList list("Street,City,Zip\n1 Main St,Springfield,12345\n\n2 Main St,Springfield,12345\n\n\n");
    // The header, the two records and the blank line between them make four lines. The three
    // trailing blank lines are not counted.
    EXPECT_EQ(list.jobControl.lineCount, 4U);
    ASSERT_EQ(list.addresses.size(), 3U);
    // The inner blank line keeps its place as record 1 with status 400, so record indices still
    // follow the file's lines.
    EXPECT_EQ(list.addresses[1].GetStatus(), 400);
    EXPECT_EQ(list.addresses[2].GetStatus(), 100);
}

TEST(JobControlDetect, Utf16LittleEndianCrLfIsJudgedOnTheDecodedText) {
    std::string bytes = "\xFF\xFE"s;
    // Putting a zero byte after each ASCII byte gives the UTF-16 little-endian form of the text,
    // which follows the FF FE byte order mark.
    for (const char byte : "Street,City,Zip\r\n1 Main St,Springfield,12345\r\n"sv) bytes += std::string{byte, '\0'};
    const LoadedList list(bytes);
    EXPECT_EQ(list.jobControl.fileType, "text/csv; charset=utf-16");
    EXPECT_EQ(list.jobControl.lineBreak, "\r\n");
    ASSERT_EQ(list.addresses.size(), 1U);
    EXPECT_EQ(list.addresses[0].GetPostalCode(), "12345");

    // A code unit holding the byte 0x0D (U+0D0A here) must not decide the line break.
    std::string tricky = "\xFF\xFE"s + "\x0A\x0D"s + std::string("a\0,\0b\0,\0c\0\n\0", 12);
    // The explicit twelve-byte length keeps the zero bytes that a C string would end at. Decoded,
    // the only line break in the text is the \n after "a,b,c".
    EXPECT_EQ(LoadedList(tricky).jobControl.lineBreak, "\n");
}

TEST(JobControlDetect, Windows1252GivesNoAddresses) {
    const LoadedList list("Street,City,Zip\n1 Hauptstra\xDF" "e,M\xFCnchen,80331\n");
    // Bytes that are not valid UTF-8 leave charCount at 0 and give no records, and fileType
    // carries no charset.
    EXPECT_EQ(list.jobControl.charCount, 0U);
    EXPECT_EQ(list.jobControl.fileType, "text/csv");
    EXPECT_TRUE(list.addresses.empty());
    // A short non-UTF-8 text without separated lines gives text/plain, and the bytes FF 00 01 give
    // application/octet-stream. The s suffix keeps the zero byte inside the string.
    EXPECT_EQ(LoadedList("M\xFC").jobControl.fileType, "text/plain");
    EXPECT_EQ(LoadedList("\xFF\x00\x01"s).jobControl.fileType, "application/octet-stream");
}

TEST(JobControlRecords, RepeatedAddressesAreDuplicatesValuesTrimmedAndAHeaderAloneGivesNone) {
    const LoadedList list("Street,City,Zip\n1 Main St,,\n1 Main St,,\n1 Main St,,\nx,y, 12345 \n");
    ASSERT_EQ(list.addresses.size(), 4U);
    // The first of the repeated lines keeps its own status, 400 here with city and postal code
    // empty. Each later copy gets 316.
    EXPECT_EQ(list.addresses[0].GetStatus(), 400);
    EXPECT_EQ(list.addresses[1].GetStatus(), 316);
    EXPECT_EQ(list.addresses[2].GetStatus(), 316);
    // Cells are trimmed, so " 12345 " reads as 12345.
    EXPECT_EQ(list.addresses[3].GetPostalCode(), "12345");
    EXPECT_TRUE(LoadedList("Street,City,Zip\r\n").addresses.empty());
}

TEST(JobControlRecords, QuotedValuesAreUnquotedAndDoubledQuotesMadeSingle) {
    const LoadedList list("Street,City,Zip\n\"1 \"\"Old\"\" Mill\",\" Springfield \",\"123\"\n");
    ASSERT_EQ(list.addresses.size(), 1U);
    // Doubled quotes inside a quoted cell become one quote. Spaces inside the quotes, as around
    // Springfield, are trimmed as well.
    EXPECT_EQ(list.addresses[0].GetAddress1(), "1 \"Old\" Mill");
    EXPECT_EQ(list.addresses[0].GetCity(), "Springfield");
    EXPECT_EQ(list.addresses[0].GetPostalCode(), "123");
}

TEST(JobControlRecords, AFileEmptiedOrGoneSinceDetectionGivesNone) {
    corvanel::test::TempDir dir;
    const std::string path = dir.File("a.csv");
    corvanel::test::WriteBytes(path, "Street,City,Zip\nx,y,z\n");
    JobControl job;
    job.Detect(path);
    // The five placeholder records show that Parse replaces the vector instead of appending to it.
    std::vector<ValidatorAddress> addresses(5);
    std::string text;
    // The file is emptied after Detect, so Parse reads bytes other than the ones detection
    // measured.
    corvanel::test::WriteBytes(path, "");
    job.Parse(path, addresses, text);
    EXPECT_TRUE(addresses.empty());
    // A missing file also leaves the vector empty.
    job.Parse(dir.File("missing.csv"), addresses, text);
    EXPECT_TRUE(addresses.empty());
}

TEST(JobControlDetect, AMissingFileReadsAsAnEmptyListWithItsError) {
    JobControl job;
    std::string error;
    // ReadFileBytes reports a failure through the error string and returns no bytes.
    EXPECT_EQ(JobControl::ReadFileBytes("/nonexistent/x.csv", &error), "");
    EXPECT_FALSE(error.empty());
    job.Detect("/nonexistent/x.csv");
    // Detect on a missing file gives the same file type and line count as on an empty file.
    EXPECT_EQ(job.fileType, "text/plain; charset=us-ascii");
    EXPECT_EQ(job.lineCount, 0U);
}

}  // namespace
