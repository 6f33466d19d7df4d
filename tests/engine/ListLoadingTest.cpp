// Loading as the desktop program's worker does it: progress, cancel, moving the loaded list,
// and the view export built on demand.
#include "engine/ListFileReading.h"
#include "engine/ValidatorAddressList.h"
#include "engine/ValidatorAddressSelector.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <thread>

using corvanel::test::TempDir;
using corvanel::test::WriteBytes;

namespace {

/// A list of `rows` lines with quoted cells, non-ASCII text, repeated and incomplete
/// addresses, ended by CR LF.
std::string MakeList(std::size_t rows) {
    std::string list = "Name,Street,City,Zip,Country\r\n";
    for (std::size_t row = 0; row < rows; ++row) {
        const std::string number = std::to_string(row % 997);
        list += "\"Smith, J" + number + "\",";
        list += row % 50 == 0 ? "," : number + " Main St,";
        list += row % 3 == 0 ? "\"Z\xC3\xBCrich\"," : "Springfield,";
        list += row % 70 == 0 ? "," : "\"\"\"" + number + "\"\"\",";
        list += row % 2 == 0 ? "DE\r\n" : "Germany\r\n";
    }
    return list;
}

const ValidatorView kViews[] = {ValidatorView::All, ValidatorView::Bads, ValidatorView::Duplicates,
                                ValidatorView::NeedValidate};

/// The export of `view` as the view filter used to build it: straight from the file on disk.
std::string ExportFromDisk(const ValidatorAddressList& list, ValidatorView view) {
    const ValidatorAddressStatusSelector all;
    const ValidatorAddressBadAddressSelector bad;
    const ValidatorAddressDuplicateSelector duplicates;
    const ValidatorAddressStatusSelector needValidate({StatusCategory::NeedValidate});
    const std::map<ValidatorView, const ValidatorAddressSelector*> selectors = {
        {ValidatorView::All, &all}, {ValidatorView::Bads, &bad}, {ValidatorView::Duplicates, &duplicates},
        {ValidatorView::NeedValidate, &needValidate}};
    return JobControl().BuildView(list.GetAddresses(), *selectors.at(view), list.GetPath());
}

std::string WrittenInPieces(const ValidatorAddressList& list, std::size_t* pieces = nullptr) {
    std::string out;
    EXPECT_TRUE(list.WriteViewText([&](std::string_view piece) {
        out.append(piece);
        if (pieces != nullptr) ++*pieces;
        return true;
    }));
    return out;
}

struct LoadingFixture : testing::Test {
    TempDir dir;
    std::string path = dir.File("list.csv");
};

TEST_F(LoadingFixture, ExportBuiltOnDemandEqualsTheExportFromDisk) {
    // Big enough for the written export to come in several pieces.
    WriteBytes(path, MakeList(40000));
    ValidatorAddressList list;
    ASSERT_TRUE(list.Load(path));
    for (const ValidatorView view : kViews) {
        SCOPED_TRACE(static_cast<int>(view));
        list.Show(view);
        EXPECT_TRUE(list.HasExportText());
        const std::string expected = ExportFromDisk(list, view);
        ASSERT_FALSE(expected.empty());
        std::size_t pieces = 0;
        EXPECT_EQ(WrittenInPieces(list, &pieces), expected);
        EXPECT_TRUE(view != ValidatorView::All || pieces > 1U) << pieces;
        EXPECT_EQ(list.GetViewText(), expected);
        EXPECT_EQ(WrittenInPieces(list), expected);
    }
    // A sink that fails stops the export.
    std::size_t calls = 0;
    list.ShowAll();
    EXPECT_FALSE(list.WriteViewText([&](std::string_view) { return ++calls > 5; }));
    EXPECT_EQ(calls, 1U);
}

TEST_F(LoadingFixture, NoExportTextWithoutPairingLinesOrRows) {
    struct Case {
        std::string bytes;
        ValidatorView view;
        bool hasExport;
    };
    const Case cases[] = {
        {"a,b,c\nd,e,f\n", ValidatorView::All, true},
        {"a,b,c\nd,e,f\n", ValidatorView::NeedValidate, false},  // no header, no rows: empty text
        {"Street,City,Zip\n", ValidatorView::All, true},         // the header line alone
        {"Street,City,Zip\nM\xFCnchen,x,y\n", ValidatorView::All, false},
        {"", ValidatorView::All, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        WriteBytes(path, c.bytes);
        ValidatorAddressList list;
        list.Load(path, c.view);
        EXPECT_EQ(list.HasExportText(), c.hasExport);
        EXPECT_EQ(list.GetViewText(), ExportFromDisk(list, c.view));
        EXPECT_EQ(list.GetViewText().empty(), !c.hasExport);
        EXPECT_EQ(WrittenInPieces(list), list.GetViewText());
    }
    const ValidatorAddressList empty;
    EXPECT_FALSE(empty.HasExportText());
    EXPECT_EQ(WrittenInPieces(empty), "");
}

TEST_F(LoadingFixture, ProgressRisesPerPhaseAndEndsAtOne) {
    WriteBytes(path, MakeList(30000));
    std::vector<std::pair<LoadPhase, double>> reports;
    ListLoadOptions options;
    options.progress = [&](LoadPhase phase, double fraction) { reports.emplace_back(phase, fraction); };
    ValidatorAddressList list;
    ASSERT_TRUE(list.Load(path, options));
    ASSERT_FALSE(reports.empty());
    EXPECT_LE(reports.size(), 300U);
    const LoadPhase order[] = {LoadPhase::Reading, LoadPhase::Decoding, LoadPhase::Detecting, LoadPhase::Checking,
                               LoadPhase::FindingDuplicates};
    std::size_t next = 0;
    for (const LoadPhase phase : order) {
        SCOPED_TRACE(static_cast<int>(phase));
        double last = -1;
        ASSERT_LT(next, reports.size());
        for (; next < reports.size() && reports[next].first == phase; ++next) {
            EXPECT_GE(reports[next].second, 0.0);
            EXPECT_GE(reports[next].second, last);
            last = reports[next].second;
        }
        EXPECT_EQ(last, 1.0);
    }
    EXPECT_EQ(next, reports.size());
    // Checking a list of this size is worth more than its first and last report.
    EXPECT_GT(std::count_if(reports.begin(), reports.end(),
                            [](const auto& report) { return report.first == LoadPhase::Checking; }),
              5);
}

TEST_F(LoadingFixture, CancelInAnyPhaseLeavesTheListAsItWas) {
    const std::string first = "Street,City,Zip\n1 Main St,Springfield,12345\n1 Main St,Springfield,12345\n";
    WriteBytes(path, first);
    ValidatorAddressList list;
    ASSERT_TRUE(list.Load(path, ValidatorView::Duplicates));
    const std::string info = list.GetInfo();
    const std::string view = list.GetViewText();
    const std::string other = dir.File("other.csv");
    WriteBytes(other, MakeList(20000));
    for (const LoadPhase phase : {LoadPhase::Reading, LoadPhase::Decoding, LoadPhase::Detecting, LoadPhase::Checking,
                                  LoadPhase::FindingDuplicates}) {
        SCOPED_TRACE(static_cast<int>(phase));
        std::atomic<bool> cancel = false;
        ListLoadOptions options;
        options.cancel = &cancel;
        options.progress = [&](LoadPhase reported, double fraction) {
            if (reported == phase && fraction > 0) cancel = true;
        };
        EXPECT_FALSE(list.Load(other, options));
        EXPECT_EQ(list.GetPath(), path);
        EXPECT_EQ(list.GetInfo(), info);
        EXPECT_EQ(list.GetAddresses().size(), 2U);
        EXPECT_EQ(list.GetVisibleRows(), (std::vector<std::uint32_t>{1}));
        EXPECT_EQ(list.GetCellText(0, 1), "1 Main St");
        EXPECT_EQ(list.GetViewText(), view);
    }
}

TEST_F(LoadingFixture, LoadedListMovesToAnotherObjectAndThread) {
    WriteBytes(path, MakeList(500));
    ValidatorAddressList loaded;
    std::thread worker([&] { loaded.Load(path, ValidatorView::Bads); });
    worker.join();
    const std::string expected = ExportFromDisk(loaded, ValidatorView::Bads);
    const std::string cell = loaded.GetCellText(0, 3);

    ValidatorAddressList shown(std::move(loaded));
    EXPECT_EQ(shown.GetViewText(), expected);
    EXPECT_EQ(shown.GetCellText(0, 3), cell);
    // The moved-from list is empty and can load again.
    EXPECT_EQ(loaded.GetRowCount(), 0U);  // NOLINT(bugprone-use-after-move): reading it is the point
    EXPECT_FALSE(loaded.HasExportText());
    EXPECT_EQ(loaded.GetViewText(), "");
    EXPECT_EQ(loaded.GetJobControlText(), "no file loaded");
    EXPECT_TRUE(loaded.Load(path));
    EXPECT_EQ(loaded.GetRowCount(), 500U);

    ValidatorAddressList assigned;
    assigned = std::move(shown);
    assigned.ShowAll();
    EXPECT_EQ(assigned.GetViewText(), ExportFromDisk(assigned, ValidatorView::All));
    EXPECT_EQ(assigned.GetRowCount(), 500U);
}

}  // namespace

namespace {

TEST(ListMemory, AListOfShortLinesIsRefusedBeforeItsRecordsAreMade) {
    // At the file size limit (a quarter of the memory) a list of two-byte lines needs many
    // times the memory for its records.
    constexpr std::uint64_t kMemory = std::uint64_t{8} << 30;
    const std::uint64_t size = kMemory / 4;
    EXPECT_NE(RecordsTooLarge(size, size / 2, kMemory), "");
    EXPECT_EQ(RecordsTooLarge(size, size / 1000, kMemory), "");
    EXPECT_GE(RecordMemoryBytes(), sizeof(ValidatorAddress));

    const TempDir dir;
    const std::string path = dir.File("short.csv");
    std::string list = "Street,City,Zip\n";
    for (int row = 0; row < 1000; ++row) list += "a,b," + std::to_string(row) + "\n";
    WriteBytes(path, list);
    ListLoadOptions options;
    options.memoryBytes = list.size() * 2 + 500 * RecordMemoryBytes();
    ValidatorAddressList refused;
    ASSERT_TRUE(refused.Load(path, options));
    EXPECT_TRUE(refused.GetLoadError().starts_with("The file is too large to load")) << refused.GetLoadError();
    EXPECT_NE(refused.GetLoadError().find("1001 lines"), std::string::npos) << refused.GetLoadError();
    EXPECT_TRUE(refused.GetAddresses().empty());

    options.memoryBytes = list.size() * 2 + 1001 * RecordMemoryBytes();
    ValidatorAddressList loaded;
    ASSERT_TRUE(loaded.Load(path, options));
    EXPECT_EQ(loaded.GetLoadError(), "");
    EXPECT_EQ(loaded.GetAddresses().size(), 1000U);
}

}  // namespace
