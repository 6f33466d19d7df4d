/*
 * Checks how a JobControl is written as text and how a control file is read back into one. ToText
 * writes one Key="value" line per setting, and column numbers in it are one-based. Settings that
 * neither detection nor the caller has set are written as commented defaults starting with '#'.
 * ReadControlFile parses such lines, ignores the measured counts, and reads column numbers as
 * one-based or zero-based depending on the file's modification time.
 */
#include "engine/JobControl.h"
#include "tests/engine/EngineTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

using corvanel::test::LoadedList;
using corvanel::test::TempDir;
using corvanel::test::WriteBytes;

namespace {

TEST(JobControlToText, EmptyFileAndNothingDetected) {
    // A JobControl that has detected nothing writes only "no file loaded".
    EXPECT_EQ(JobControl().ToText(), "no file loaded");
    // An empty file writes its counts as zero and every unset setting and column as a commented
    // default, numbered from one.
    EXPECT_EQ(LoadedList("").jobControl.ToText(),
              "FileType=\"text/plain; charset=us-ascii\"\n"
              "LineBreak=\"Unix\"\n"
              "Header=\"false\"\n"
              "ByteCount=\"0\"\n"
              "CharCount=\"0\"\n"
              "LineCount=\"0\"\n"
              "#CountryCode=\"US\"\n"
              "#Locale=\"en\"\n"
              "#Mode=\"i\"\n"
              "#Separator=\",\"\n"
              "#Address1Column=\"1\"\n"
              "#Address2Column=\"2\"\n"
              "#PostalCodeColumn=\"3\"\n"
              "#CityColumn=\"4\"\n"
              "#StateColumn=\"5\"\n"
              "#CountryCodeColumn=\"6\"\n"
              "#LocaleColumn=\"7\"\n");
}

TEST(JobControlToText, DetectedListWithColumnsSettingsAndLargeCounts) {
    JobControl job = LoadedList("Name\tStreet\tCity\tZip\tCountry\r\nA\tB\tC\tD\tE\r\n").jobControl;
    const std::string text = job.ToText();
    // In the tab list, Street at index 1 is written as Address1Column 2, City at 2 as 3, Zip at 3
    // as 4 and Country at 4 as 5. Address2, State and Locale stay commented defaults.
    EXPECT_NE(text.find("FileType=\"text/csv; charset=us-ascii\"\nLineBreak=\"DOS\"\nHeader=\"true\"\n"), std::string::npos);
    EXPECT_NE(text.find("Separator=\"<TAB>\"\nAddress1Column=\"2\"\n#Address2Column=\"2\"\nPostalCodeColumn=\"4\"\n"
                        "CityColumn=\"3\"\n#StateColumn=\"5\"\nCountryCodeColumn=\"5\"\n#LocaleColumn=\"7\"\n"),
              std::string::npos);
    // 3000000000 is larger than a 32-bit signed int, and the text below holds all ten digits, so
    // the count is written at its full width.
    job.byteCount = 3000000000ULL;
    job.countryCode = "DE";
    job.mode = "d";
    job.separator = ' ';
    job.lineBreak = "\r";
    const std::string changed = job.ToText();
    EXPECT_NE(changed.find("ByteCount=\"3000000000\"\n"), std::string::npos);
    // Setting the country code and the mode removes the '#' from their keys, while the untouched
    // Locale stays commented. A space separator is written as it is, unlike a tab, which is
    // written as <TAB>.
    EXPECT_NE(changed.find("CountryCode=\"DE\"\n#Locale=\"en\"\nMode=\"d\"\nSeparator=\" \"\n"), std::string::npos);
    // A lone "\r" is named Mac, just as "\r\n" is DOS and "\n" is Unix.
    EXPECT_NE(changed.find("LineBreak=\"Mac\""), std::string::npos);

    const std::string latin = LoadedList("M\xFCnchen").jobControl.ToText();
    // Bytes that are not Unicode text add a CharsetMessage line right after the file type.
    EXPECT_NE(latin.find("FileType=\"text/plain\"\nCharsetMessage=\"file contains non-Unicode characters\"\n"),
              std::string::npos);
}

// Sets the file's modification time to a local time in the given year. tm_mon counts from zero,
// and tm_isdst -1 lets mktime work out whether summer time applies.
void SetModified(const std::string& path, int year) {
    std::tm moment{};
    moment.tm_year = year - 1900;
    moment.tm_mon = 5;
    moment.tm_mday = 1;
    moment.tm_isdst = -1;
    // mktime reads local time. The result goes through the system clock into the file clock that
    // last_write_time expects.
    const auto when = std::chrono::system_clock::from_time_t(std::mktime(&moment));
    std::filesystem::last_write_time(path, std::chrono::file_clock::from_sys(when));
}

TEST(JobControlReadControlFile, SettingsKeysAndColumnNumbering) {
    TempDir dir;
    const std::string path = dir.File("a.jcf");
    WriteBytes(path,
               "# comment\n"
               "Header=\"1\"\n"
               "  Separator=;\n"
               "Separator= ; \n"
               "LineBreak=\"DOS\"\r\n"
               "CountryCode=\"DE\"\n"
               "Mode=dach\n"
               "PostalCodeColumn=\"4\"\n"
               "CityColumn=\"0\"\n"
               "LocaleColumn=\"-1\"\n"
               "ByteCount=\"12\"\n");
    // With the newer modification time PostalCodeColumn "4" reads as index 3, and with the older
    // one as index 4. So column numbers are one-based only in newer files, while "0" and "-1" read
    // the same either way.
    const struct {
        int year;
        std::int32_t postalCode;
    } cases[] = {{2016, 3}, {2014, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.year);
        SetModified(path, c.year);
        JobControl job;
        ASSERT_TRUE(job.ReadControlFile(path));
        EXPECT_TRUE(job.header);
        // Both Separator lines give ';': spaces before a key and spaces around an unquoted value
        // are ignored.
        EXPECT_EQ(job.separator, ';');
        EXPECT_EQ(job.lineBreak, "\r\n");  // the value is trimmed, CR included
        EXPECT_EQ(job.countryCode, "DE");
        // An unquoted value is taken as it stands, so Mode holds all four letters.
        EXPECT_EQ(job.mode, "dach");
        EXPECT_EQ(job.columns, (std::vector<std::int32_t>{-1, -1, c.postalCode, 0, -1, -1, -1, -1, -1, -1, -1}));
        // ByteCount is a measured value and is not taken from a control file, so it stays 0.
        EXPECT_EQ(job.byteCount, 0U);
    }
}

TEST(JobControlReadControlFile, ValuesOfSingleKeys) {
    struct Case {
        std::string line;
        bool header;
        char separator;
    };
    // Header is set by "true" or "1" but not by "yes". "<TAB>" turns back into a tab, an empty
    // separator leaves 0, and the FileType value shown sets header.
    const Case cases[] = {
        {"Header=\"yes\"\n", false, 0},       {"Header=\"true\"\n", true, 0},
        {"Separator=\"<TAB>\"\n", false, '\t'}, {"Separator=\"\"\n", false, 0},
        {"FileType=\"text/plain with header row\"\n", true, 0},
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        WriteBytes(dir.File("a.jcf"), c.line);
        JobControl job;
        ASSERT_TRUE(job.ReadControlFile(dir.File("a.jcf")));
        EXPECT_EQ(job.header, c.header);
        EXPECT_EQ(job.separator, c.separator);
    }
    WriteBytes(dir.File("empty.jcf"), "");
    // Both an empty file and a missing file make ReadControlFile return false.
    EXPECT_FALSE(JobControl().ReadControlFile(dir.File("empty.jcf")));
    EXPECT_FALSE(JobControl().ReadControlFile(dir.File("missing.jcf")));
}

}  // namespace
