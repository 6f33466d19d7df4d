// Format detection and the record parse as units: what they take from a decoded text and its
// survey, when the survey's counts and cuts stop holding for the text, and where the parse
// notes the starts of the blocks an export works on.
#include "engine/JobControl.h"
#include "engine/ListFormatDetection.h"
#include "engine/ListRecordParse.h"
#include "engine/ListTextSurvey.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr std::string_view kPlainType = "text/plain; charset=utf-8";

struct DetectionCase {
    const char* name;
    std::string text;
    bool extended;
    /// Parts of the survey the standard separator test runs on.
    unsigned surveyParts;
    char separator;
    bool header;
    std::uint64_t lineCount;
    bool textChanged;
    std::size_t skippedLines;
};

TEST(ListFormatDetection, FindsTheFormatAndSaysWhetherTheSurveyStillHolds) {
    // Lines of three fields with one of two in its last third: a survey in three parts must not
    // let the part that holds it hide it.
    std::string mixedAtTheEnd;
    for (int line = 0; line < 30; ++line) mixedAtTheEnd += "Main St " + std::to_string(line) + ",12345,Springfield\n";
    mixedAtTheEnd += "Main St 99,12345\n";
    const DetectionCase cases[] = {
        {"standard rules, header row", "street,zip,city\nMain St 1,12345,Springfield\n", false, 1, ',', true, 2, false, 0},
        {"standard rules, no separator", "one line\nanother line\n", false, 1, 0, false, 2, false, 0},
        {"standard rules on three parts, one short line", mixedAtTheEnd, false, 3, 0, false, 31, false, 0},
        {"extended, Excel sep line", "sep=;\nstreet;zip;city\nMain St 1;12345;Springfield\n", true, 1, ';', true, 2, true, 1},
        {"extended, empty lines above the header",
         "\n\nstreet,zip,city\nMain St 1,12345,Springfield\n", true, 1, ',', true, 2, true, 2},
    };
    for (const DetectionCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = c.text;
        const ListTextSurvey survey = SurveyListText(text, c.surveyParts);
        ASSERT_EQ(survey.cuts.size() + 1, c.surveyParts);
        ListFormat format;
        format.extendedDetection = c.extended;
        const DetectedFormat found = DetectListFormat(text, survey, format, std::string(kPlainType));
        EXPECT_EQ(found.separator, c.separator);
        EXPECT_EQ(found.header, c.header);
        EXPECT_EQ(found.lineCount, c.lineCount);
        EXPECT_EQ(found.textChanged, c.textChanged);
        EXPECT_EQ(found.report.skippedLines, c.skippedLines);
        EXPECT_EQ(found.fileType.find("csv") != std::string::npos, c.separator != 0);
        // The standard rules alone report nothing; extended detection explains every finding.
        EXPECT_EQ(found.report.empty(), !c.extended);
        EXPECT_EQ(text == c.text, !c.textChanged);
    }
}

TEST(ListFormatDetection, ADetectionKeepsNothingOfTheOneBefore) {
    // A job control reused for another list: the findings and the language that extended
    // detection took from German header names must not stay with a list read by the rules.
    JobControl job;
    job.format.extendedDetection = true;
    std::string german = "Straße;Hausnummer;PLZ;Ort\nHauptstraße;12;10115;Berlin\nLindenweg;3;20095;Hamburg\n";
    job.DetectBytes(german);
    ASSERT_FALSE(job.formatReport.empty());
    job.format = ListFormat();
    std::string plain = "street,zip,city\nMain St 1,12345,Springfield\n";
    job.DetectBytes(plain);
    EXPECT_TRUE(job.formatReport.empty());
    EXPECT_EQ(job.listLanguage, "");
    EXPECT_EQ(job.columns[JobControl::HouseNumberColumn], -1);
}

TEST(ListRecordParse, NotesTheLineOfEveryBlocksFirstRecordOnAnyNumberOfThreads) {
    const std::string header = "street,zip,city\n";
    const std::string line = "Main St 1,12345,Springfield\n";
    const std::size_t records = 2 * kRecordBlock + 3;
    std::string text = header;
    for (std::size_t record = 0; record < records; ++record) text += line;
    RecordLayout layout;
    layout.separator = ',';
    layout.header = true;
    layout.columns.fill(-1);
    layout.columns[JobControl::Address1Column] = 0;
    layout.columns[JobControl::PostalCodeColumn] = 1;
    layout.columns[JobControl::CityColumn] = 2;
    layout.lineCount = records + 1;
    for (const unsigned threads : {1U, 3U}) {
        SCOPED_TRACE(threads);
        const ListTextSurvey survey = SurveyListText(text, threads);
        std::vector<ValidatorAddress> addresses;
        std::vector<std::size_t> blockStarts;
        ASSERT_TRUE(ParseListRecords(text, layout, addresses, blockStarts, nullptr, threads, survey.cuts));
        ASSERT_EQ(addresses.size(), records);
        ASSERT_EQ(blockStarts.size(), 3U);
        for (std::size_t block = 0; block < blockStarts.size(); ++block)
            EXPECT_EQ(blockStarts[block], header.size() + block * kRecordBlock * line.size());
        EXPECT_EQ(addresses.back().GetCity(), "Springfield");
        EXPECT_EQ(addresses.back().GetStatus(), kStatusDuplicate);
    }
}

}  // namespace
