// Loading on several threads must give exactly what loading on one gives: records, report,
// job control text, duplicate groups and the export of every view, byte for byte.
#include "engine/DuplicateFilter.h"
#include "engine/GroupsView.h"
#include "engine/ListTextSurvey.h"
#include "engine/ValidatorAddressList.h"
#include "framework/base/FWFieldScanner.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>

using corvanel::test::TempDir;
using corvanel::test::WriteBytes;

namespace {

/// Everything a load produces, as text.
std::string Everything(ValidatorAddressList& list) {
    std::string all = list.GetLoadError() + "\n" + list.GetJobControlText() + "\n" + list.GetInfo() + "\n";
    for (const ValidatorAddress& address : list.GetAddresses()) {
        all += std::to_string(address.GetStatus()) + "|" + std::string(address.GetAddress1()) + "|" +
               std::string(address.GetAddress2()) + "|" + std::string(address.GetPostalCode()) + "|" +
               std::string(address.GetCity()) + "|" + std::string(address.GetState()) + "|" +
               std::string(address.GetCountry()) + "|" + std::string(address.GetLocale()) + "\n";
    }
    for (const ValidatorView view : {ValidatorView::All, ValidatorView::Bads, ValidatorView::Duplicates,
                                     ValidatorView::NeedValidate}) {
        list.Show(view);
        all += "view\n";
        EXPECT_TRUE(list.WriteViewText([&](std::string_view piece) {
            all.append(piece);
            return true;
        }));
        all += "\nbuilt\n" + list.GetViewText();
    }
    list.Show(ValidatorView::Groups);
    all += "groups\n";
    EXPECT_TRUE(WriteGroupsExport(list, *list.GetDuplicateGroups(), [&](std::string_view piece) {
        all.append(piece);
        return true;
    }));
    return all;
}

/// Empty when the texts are equal, else where they first differ with a little context (the
/// texts are megabytes: printing them whole would bury the difference).
std::string FirstDifference(const std::string& left, const std::string& right) {
    if (left == right) return {};
    const auto at = static_cast<std::size_t>(std::mismatch(left.begin(), left.end(), right.begin(), right.end()).first - left.begin());
    const std::size_t from = at < 40 ? 0 : at - 40;
    return "at byte " + std::to_string(at) + ": " + testing::PrintToString(left.substr(from, 80)) + " vs " +
           testing::PrintToString(right.substr(from, 80));
}

std::string Loaded(const std::string& path, unsigned threads) {
    ListLoadOptions options;
    options.threads = threads;
    options.grouping = DuplicateGrouping::Find;
    ValidatorAddressList list;
    EXPECT_TRUE(list.Load(path, options));
    return Everything(list);
}

/// Random list text: rows of a few fields drawn from values that repeat (so duplicates
/// occur), with quotes holding separators and line breaks, stray quotes, CR LF or LF, blanks,
/// empty lines and non-ASCII bytes.
/// `clean` lists keep every row at three fields and stay valid UTF-8, so that their format
/// is found and their addresses read.
std::string FuzzedList(std::mt19937& random, std::size_t rows, bool clean = false) {
    static const std::vector<std::string> values = {
        "1 Main St", "Springfield", "12345", "DE", "Germany", "\"a,b\"", "\"x\ny\"", "\"q\"\"q\"", " pad ",
        "Z\xC3\xBCrich", "", "US", "840", "Street", "City", "Zip", "\"", "\xFF"};
    const std::size_t choices = values.size() - (clean ? 2 : 0);
    const char separator = ",;\t"[random() % 3];
    const std::string lineBreak = random() % 2 == 0 ? "\r\n" : "\n";
    std::string text = clean || random() % 2 == 0 ? std::string("Street") + separator + "City" + separator + "Zip" + lineBreak : "";
    for (std::size_t row = 0; row < rows; ++row) {
        const auto fields = 3 + (!clean && random() % 8 == 0 ? random() % 3 : 0);
        for (unsigned field = 0; field < fields; ++field) {
            if (field != 0) text += separator;
            text += values[random() % choices];
        }
        text += random() % 25 == 0 ? lineBreak + lineBreak : lineBreak;
    }
    return text;
}

TEST(ParallelLoading, SameResultsAsOneThreadOnTheCorpus) {
    CORVANEL_REQUIRE_CORPUS();
    for (const auto& entry : std::filesystem::directory_iterator(corvanel::test::CorpusDir())) {
        const std::string path = entry.path().string();
        SCOPED_TRACE(path);
        const std::string one = Loaded(path, 1);
        for (const unsigned threads : {2U, 3U}) ASSERT_EQ(FirstDifference(Loaded(path, threads), one), "") << threads << " threads";
    }
}

TEST(ParallelLoading, SameResultsAsOneThreadOnFuzzedLists) {
    const TempDir dir;
    const std::string path = dir.File("list.csv");
    std::mt19937 random(2026);
    for (int round = 0; round < 300; ++round) {
        const std::string text = FuzzedList(random, random() % 200);
        SCOPED_TRACE(testing::PrintToString(text));
        WriteBytes(path, text);
        const std::string one = Loaded(path, 1);
        for (const unsigned threads : {2U, 4U}) ASSERT_EQ(FirstDifference(Loaded(path, threads), one), "") << threads << " threads";
    }
}

/// The starts of the records of `text`, as FWRecordScanner walks them.
std::vector<std::size_t> RecordStarts(std::string_view text) {
    std::vector<std::size_t> starts;
    FWRecordScanner scanner(text);
    std::string_view record;
    for (std::size_t start = 0; scanner.Next(record); start = scanner.Position()) starts.push_back(start);
    return starts;
}

// Pieces of the text are counted apart, each not knowing whether it starts inside quotes or
// inside a UTF-8 sequence; together they must count what one walk over the text counts.
TEST(ParallelLoading, SurveyInPartsCountsAsOneWalkAndCutsBetweenRecords) {
    std::vector<std::string> texts = {"", "\n", "\n\n", "a", "a\n", "a\n\n\n", "\"a\n\n\"", "\"a\n\nb\n",
                                      "x,\"1\n2\",y\nz\n\"\"\n", "Z\xC3\xBCrich\n\xF0\x9F\x8F\xA0\n\xE6\x97\xA5",
                                      "ok\n\xFF\n", "\xC3\n", "a\n\xBC\xBC\xBC\xBC\xBC\n"};
    // Random texts of the bytes that matter: quotes, line feeds, sequences cut anywhere.
    std::mt19937 random(7);
    const std::vector<std::string> pieces = {"a", ",", "\"", "\n", "\xC3\xBC", "\xE6\x97\xA5", "\xF0\x9F\x8F\xA0", "\xC3", "\xBC"};
    for (int round = 0; round < 400; ++round) {
        std::string text;
        for (auto length = random() % 40; length > 0; --length) text += pieces[random() % (round % 2 == 0 ? 7 : pieces.size())];
        texts.push_back(text);
    }
    for (const std::string& text : texts) {
        SCOPED_TRACE(testing::PrintToString(text));
        const std::vector<std::size_t> starts = RecordStarts(text);
        for (unsigned parts = 1; parts <= 6; ++parts) {
            SCOPED_TRACE(parts);
            const ListTextSurvey survey = SurveyListText(text, parts);
            EXPECT_EQ(survey.charCount, CountCharacters(text));
            EXPECT_EQ(survey.recordCount, CountRecords(text));
            ASSERT_LT(survey.cuts.size(), parts);
            for (std::size_t cut = 0; cut < survey.cuts.size(); ++cut) {
                const RecordCut& at = survey.cuts[cut];
                ASSERT_LT(at.record, starts.size());
                EXPECT_EQ(at.offset, starts[at.record]);
                EXPECT_GT(at.offset, cut == 0 ? 0 : survey.cuts[cut - 1].offset);
            }
        }
    }
}

// One part of a parallel duplicate search may get far more keys than its share.
TEST(ParallelLoading, DuplicateTableGrowsBeyondItsExpectedSize) {
    std::vector<ValidatorAddress> addresses(3000);
    for (std::size_t index = 0; index < addresses.size(); ++index)
        addresses[index].Set("", std::to_string(index % 1000), "", "1", "c", "", "", "");
    DuplicateFilter filter(4);
    for (std::uint32_t index = 0; index < addresses.size(); ++index) {
        SCOPED_TRACE(index);
        ASSERT_EQ(filter.Insert(addresses, index), index < 1000);
    }
}

TEST(ParallelLoading, FingerprintInPartsEqualsTheWholeFilesFingerprint) {
    const TempDir dir;
    std::string bytes(13U << 20, '\0');
    std::mt19937 random(5);
    for (char& byte : bytes) byte = static_cast<char>(random());
    WriteBytes(dir.File("bytes"), bytes);
    ListFingerprint ofFile;
    ASSERT_TRUE(ListFingerprint::OfFile(dir.File("bytes"), ofFile));
    for (const unsigned threads : {1U, 2U, 3U}) {
        SCOPED_TRACE(threads);
        EXPECT_EQ(ListFingerprint::Of(bytes, threads), ofFile);
    }
    bytes[9U << 20] ^= 1;
    EXPECT_NE(ListFingerprint::Of(bytes, 2), ofFile);
}

// Long enough for the export to be prepared in blocks on several threads.
TEST(ParallelLoading, SameResultsAsOneThreadOnLongFuzzedLists) {
    const TempDir dir;
    const std::string path = dir.File("list.csv");
    std::mt19937 random(15);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        std::string text = FuzzedList(random, 40000 + random() % 1000, true);
        // The last round without its header row: every address is then incomplete.
        if (round == 2) text.erase(0, text.find('\n') + 1);
        WriteBytes(path, text);
        const std::string one = Loaded(path, 1);
        ASSERT_NE(one.find(round == 2 ? "INVALID" : "UNKNOWN"), std::string::npos);
        for (const unsigned threads : {0U, 2U, 3U}) ASSERT_EQ(FirstDifference(Loaded(path, threads), one), "") << threads << " threads";
    }
}

TEST(ParallelLoading, CancelOnAHelperThreadStopsTheLoad) {
    const TempDir dir;
    std::string text = "Street,City,Zip\n";
    for (int row = 0; row < 50000; ++row) text += std::to_string(row) + " Main St,Springfield," + std::to_string(row % 977) + "\n";
    WriteBytes(dir.File("list.csv"), text);
    std::atomic<bool> cancel = false;
    ListLoadOptions options;
    options.threads = 2;
    options.cancel = &cancel;
    options.progress = [&](LoadPhase phase, double fraction) {
        if (phase == LoadPhase::Checking && fraction > 0.2) cancel = true;
    };
    ValidatorAddressList list;
    EXPECT_FALSE(list.Load(dir.File("list.csv"), options));
    EXPECT_EQ(list.GetJobControlText(), "no file loaded");
    cancel = false;
    options.progress = nullptr;
    EXPECT_TRUE(list.Load(dir.File("list.csv"), options));
    EXPECT_EQ(list.GetAddresses().size(), 50000U);
    EXPECT_EQ(list.GetAddresses()[49999].GetAddress1(), "49999 Main St");
}

}  // namespace
