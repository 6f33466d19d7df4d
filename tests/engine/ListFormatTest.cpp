#include "engine/ListFormatFile.h"
#include "engine/ValidatorAddressList.h"
#include "engine/ValidatorAddressSelector.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>

using corvanel::test::ReadBytes;
using corvanel::test::TempDir;
using corvanel::test::TestDataDir;
using corvanel::test::WriteBytes;

namespace {

/// The columns of the roles the job control text knows.
using Columns = std::array<std::int32_t, kServiceRoleCount>;
constexpr Columns kNoColumns = {-1, -1, -1, -1, -1, -1, -1};

std::string Fixture(const std::string& name) { return (TestDataDir() / "formats" / name).string(); }

ListLoadOptions WithFormat(const ListFormat& format) {
    ListLoadOptions options;
    options.format = format;
    return options;
}

Columns ColumnsOf(const JobControl& job) {
    Columns columns{};
    std::copy_n(job.columns.begin(), columns.size(), columns.begin());
    return columns;
}

ListFormat Auto() {
    ListFormat format;
    format.extendedDetection = true;
    return format;
}

TEST(GivenFormat, WhatIsGivenIsUsedAndTheRestDetected) {
    struct Case {
        std::string fixture;
        ListFormat format;
        std::string fileType;
        char separator;
        bool header;
        Columns columns;
        std::size_t addresses;
    };
    ListFormat windows;
    windows.encoding = "windows-1252";
    ListFormat latin;
    latin.encoding = "latin1";
    ListFormat comma;
    comma.separator = ',';
    ListFormat none;
    none.separator = '\0';
    ListFormat noHeader;
    noHeader.header = false;
    ListFormat roles;
    roles.columns[JobControl::Address1Column] = 1;
    roles.columns[JobControl::CityColumn] = 2;
    roles.columns[JobControl::PostalCodeColumn] = 4;
    ListFormat headerWithoutSeparator;
    headerWithoutSeparator.header = true;
    const std::vector<Case> cases = {
        {"windows-1252.csv", {}, "text/csv", ',', true, {1, -1, 3, 2, -1, -1, -1}, 0},
        {"windows-1252.csv", windows, "text/csv; charset=windows-1252", ',', true, {1, -1, 3, 2, -1, -1, -1}, 2},
        {"windows-1252.csv", latin, "text/csv; charset=iso-8859-1", ',', true, {1, -1, 3, 2, -1, -1, -1}, 2},
        // Two columns: the rules find no separator, a given one is used (and then the header).
        {"two-columns.csv", {}, "text/plain; charset=us-ascii", 0, false, kNoColumns, 3},
        {"two-columns.csv", comma, "text/csv; charset=us-ascii", ',', true, {0, -1, -1, 1, -1, -1, -1}, 2},
        {"german-header.csv", none, "text/plain; charset=utf-8", 0, false, kNoColumns, 3},
        {"excel-sep.csv", noHeader, "text/plain; charset=us-ascii", 0, false, kNoColumns, 4},
        {"no-header.csv", roles, "text/csv; charset=us-ascii", ',', false, {1, -1, 4, 2, -1, -1, -1}, 3},
        {"two-columns.csv", headerWithoutSeparator, "text/plain; charset=us-ascii", 0, true, kNoColumns, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture + " " + c.fileType);
        ValidatorAddressList list;
        list.Load(Fixture(c.fixture), WithFormat(c.format));
        const JobControl& job = list.GetJobControl();
        EXPECT_EQ(job.fileType, c.fileType);
        EXPECT_EQ(job.separator, c.separator);
        EXPECT_EQ(job.header, c.header);
        EXPECT_EQ(ColumnsOf(job), c.columns);
        EXPECT_EQ(list.GetAddresses().size(), c.addresses);
        EXPECT_EQ(list.GetViewText().empty(), c.addresses == 0);
    }
}

TEST(GivenFormat, ACodePageIsDecodedAndExportedAsUtf8) {
    ListFormat format;
    format.encoding = "windows-1252";
    ValidatorAddressList list;
    list.Load(Fixture("windows-1252.csv"), WithFormat(format));
    ASSERT_EQ(list.GetAddresses().size(), 2U);
    EXPECT_EQ(list.GetAddresses()[0].GetAddress1(), "Hauptstraße 5");
    EXPECT_EQ(list.GetAddresses()[0].GetCity(), "München");
    EXPECT_EQ(list.GetViewText(), ReadBytes(Fixture("windows-1252.export")));
    EXPECT_NE(list.GetJobControlText().find("FileType=\"text/csv; charset=windows-1252\"\n"), std::string::npos);
    EXPECT_EQ(list.GetJobControlText().find("CharsetMessage"), std::string::npos);

    // Bytes that are not valid in the given code page make the text unreadable, as invalid
    // UTF-8 does under the rules.
    const TempDir dir;
    WriteBytes(dir.File("bad.csv"), "Street,City,Zip\n\xFF\xFF Main St,Springfield,12345\n");
    format.encoding = "shift_jis";
    list.Load(dir.File("bad.csv"), WithFormat(format));
    EXPECT_EQ(list.GetJobControl().charCount, 0U);
    EXPECT_TRUE(list.GetAddresses().empty());
    EXPECT_NE(list.GetJobControlText().find("CharsetMessage"), std::string::npos);
}

TEST(GivenFormat, AJobControlFileCarriesTheFormatOfARecurringList) {
    ListFormat format;
    ASSERT_TRUE(ReadFormatFile(Fixture("windows-1252.jcf"), format));
    EXPECT_EQ(format.encoding, "windows-1252");
    EXPECT_EQ(format.separator, ',');
    EXPECT_EQ(format.header, true);
    const decltype(format.columns) columns = {1, -1, 3, 2, -1, -1, -1, -1, -1, -1, -1};
    EXPECT_EQ(format.columns, columns);

    // A ".job" list exports the lines of its ".txt" data file in the code page its ".jcf" names.
    const TempDir dir;
    WriteBytes(dir.File("list.txt"), ReadBytes(Fixture("windows-1252.csv")));
    WriteBytes(dir.File("list.jcf"), ReadBytes(Fixture("windows-1252.jcf")));
    ValidatorAddressList list;
    list.Load(dir.File("list.txt"), WithFormat(format));
    EXPECT_EQ(JobControl().BuildView(list.GetAddresses(), ValidatorAddressStatusSelector(), dir.File("list.job")),
              ReadBytes(Fixture("windows-1252.export")));

    // A file that names no key gives nothing; an unreadable one fails.
    WriteBytes(dir.File("empty.jcf"), "#Separator=\",\"\n");
    ListFormat nothing;
    EXPECT_TRUE(ReadFormatFile(dir.File("empty.jcf"), nothing));
    EXPECT_TRUE(nothing.IsDefault());
    EXPECT_FALSE(ReadFormatFile(dir.File("missing.jcf"), nothing));
}

TEST(GivenFormat, AStoredFormatKeepsAHouseNumberColumnUnderAKeyOfItsOwn) {
    const TempDir dir;
    const std::string path = dir.File("list.jcf");
    WriteBytes(path, "Separator=\",\"\nAddress1Column=\"2\"\nHouseNumberColumn=\"3\"\n");
    ListFormat format;
    ASSERT_TRUE(ReadFormatFile(path, format));
    EXPECT_EQ(format.columns[JobControl::Address1Column], 1);
    EXPECT_EQ(format.columns[JobControl::HouseNumberColumn], 2);
    EXPECT_EQ(format.columns[JobControl::CityColumn], -1);

    // A file written before the house number was known names none.
    WriteBytes(path, "Separator=\",\"\nAddress1Column=\"2\"\n");
    ListFormat older;
    ASSERT_TRUE(ReadFormatFile(path, older));
    EXPECT_EQ(older.columns[JobControl::Address1Column], 1);
    EXPECT_EQ(older.columns[JobControl::HouseNumberColumn], -1);

    // The job control text of a list read with it never holds the key.
    JobControl job;
    ASSERT_TRUE(job.ReadControlFile(path));
    job.columns[JobControl::HouseNumberColumn] = 2;
    EXPECT_EQ(job.ToText().find("HouseNumber"), std::string::npos);
}

TEST(ExtendedDetection, GuessesWhatTheRulesMissAndNeverReadsWorse) {
    struct Case {
        std::string fixture;
        std::string fileType;
        char separator;
        std::size_t skippedLines;
        bool header;
        Columns columns;
        std::size_t addresses;
        std::string firstAddress1;
    };
    const std::vector<Case> cases = {
        {"windows-1252.csv", "text/csv; charset=windows-1252", ',', 0, true, {1, -1, 3, 2, -1, -1, -1}, 2, "Hauptstraße 5"},
        {"excel-sep.csv", "text/csv; charset=us-ascii", ';', 1, true, {1, -1, 2, 3, -1, -1, -1}, 2, "1 Main St"},
        {"two-columns.csv", "text/csv; charset=us-ascii", ',', 0, true, {0, -1, -1, 1, -1, -1, -1}, 2, "1 Main St"},
        {"german-header.csv", "text/csv; charset=utf-8", ';', 0, true, {1, -1, 2, 3, -1, 4, -1}, 2, "Hauptstraße 5"},
        {"french-header.csv", "text/csv; charset=us-ascii", ',', 0, true, {1, -1, 2, 3, -1, 4, -1}, 2, "12 rue de la Paix"},
        {"unknown-header.csv", "text/csv; charset=us-ascii", ',', 0, true, {1, -1, 2, -1, -1, -1, -1}, 3, "1 Main St"},
        {"stray-quote.csv", "text/csv; charset=us-ascii", ',', 0, true, {1, -1, -1, 2, -1, -1, -1}, 3, "1 Main St"},
        {"title-lines.csv", "text/csv; charset=us-ascii", ',', 3, true, {1, -1, 2, 3, -1, -1, -1}, 2, "1 Main St"},
        {"no-header.csv", "text/csv; charset=us-ascii", ',', 0, false, {1, -1, 4, 2, 3, -1, -1}, 3, "4600 Silver Hill Rd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        ValidatorAddressList rules;
        rules.Load(Fixture(c.fixture));
        ValidatorAddressList list;
        list.Load(Fixture(c.fixture), WithFormat(Auto()));
        const JobControl& job = list.GetJobControl();
        EXPECT_EQ(job.fileType, c.fileType);
        EXPECT_EQ(job.separator, c.separator);
        EXPECT_EQ(job.formatReport.skippedLines, c.skippedLines);
        EXPECT_EQ(job.header, c.header);
        EXPECT_EQ(ColumnsOf(job), c.columns);
        ASSERT_EQ(list.GetAddresses().size(), c.addresses);
        EXPECT_EQ(list.GetAddresses()[0].GetAddress1(), c.firstAddress1);
        for (const ValidatorAddress& address : list.GetAddresses()) EXPECT_NE(address.GetStatus(), kStatusInvalid);
        // What the rules found stays; the view exports every record and none of the skipped lines.
        const JobControl& ruled = rules.GetJobControl();
        if (ruled.separator != 0) {
            EXPECT_EQ(job.separator, ruled.separator);
        }
        for (std::size_t role = 0; role < kAllRoleCount; ++role) {
            if (ruled.columns[role] >= 0) {
                EXPECT_EQ(job.columns[role], ruled.columns[role]);
            }
        }
        EXPECT_EQ(std::count(list.GetViewText().begin(), list.GetViewText().end(), '\n'),
                  static_cast<std::ptrdiff_t>(c.addresses + (c.header ? 1 : 0) - 1));
        EXPECT_EQ(list.GetViewText().find("sep="), std::string::npos);
        EXPECT_EQ(list.GetViewText().find("exported"), std::string::npos);
    }
}

TEST(ExtendedDetection, ExplainsEachFindingAndTheRulesAloneExplainNothing) {
    ValidatorAddressList list;
    list.Load(Fixture("windows-1252.csv"));
    EXPECT_TRUE(list.GetJobControl().formatReport.empty());

    list.Load(Fixture("windows-1252.csv"), WithFormat(Auto()));
    const std::vector<FormatFinding>& findings = list.GetJobControl().formatReport.findings;
    ASSERT_FALSE(findings.empty());
    EXPECT_EQ(findings[0].item, "encoding");
    EXPECT_EQ(findings[0].value, "windows-1252");
    EXPECT_EQ(findings[0].source, FindingSource::Guessed);
    EXPECT_TRUE(findings[0].why.starts_with("the bytes are not valid UTF-8; ICU's charset detector names")) << findings[0].why;

    list.Load(Fixture("no-header.csv"), WithFormat(Auto()));
    const auto& guesses = list.GetJobControl().formatReport.findings;
    const auto postal = std::find_if(guesses.begin(), guesses.end(), [](const FormatFinding& f) { return f.item == "postalcode"; });
    ASSERT_NE(postal, guesses.end());
    EXPECT_EQ(postal->value, "column 5");
    EXPECT_EQ(postal->why, "100% of its values have the shape of a postal code");
}

TEST(ExtendedDetection, GivenPartsWinOverGuesses) {
    ListFormat format = Auto();
    format.separator = ';';
    format.header = false;
    format.columns[JobControl::CityColumn] = 0;
    ValidatorAddressList list;
    list.Load(Fixture("excel-sep.csv"), WithFormat(format));
    const JobControl& job = list.GetJobControl();
    EXPECT_EQ(job.separator, ';');
    EXPECT_FALSE(job.header);
    EXPECT_EQ(job.formatReport.skippedLines, 1U);
    EXPECT_EQ(job.columns[JobControl::CityColumn], 0);
    EXPECT_EQ(list.GetAddresses().size(), 3U);
    EXPECT_EQ(list.GetAddresses()[0].GetCity(), "Name");
}

TEST(ExtendedDetection, EmptyLinesAboveTheHeaderRowAreSkipped) {
    const TempDir dir;
    for (const std::string leading : {"\n", "\n\n", "\r\n"}) {
        SCOPED_TRACE(leading.size());
        const std::string path = dir.File("list.csv");
        WriteBytes(path, leading + "Name,Street,City,Zip\nAnn,1 Main St,Springfield,12345\nBob,2 Oak St,Shelbyville,54321\n");
        ValidatorAddressList list;
        list.Load(path, WithFormat(Auto()));
        const JobControl& job = list.GetJobControl();
        EXPECT_TRUE(job.header);
        EXPECT_EQ(job.formatReport.skippedLines, leading == "\n\n" ? 2U : 1U);
        ASSERT_EQ(list.GetAddresses().size(), 2U);
        EXPECT_EQ(list.GetAddresses()[0].GetAddress1(), "1 Main St");
        EXPECT_EQ(list.GetViewText().find("Street,City"), 5U) << list.GetViewText();
    }
}

}  // namespace
