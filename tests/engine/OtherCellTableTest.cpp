#include "engine/OtherCells.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The flat table gives back each record's first evidence cells as they were added, empty
// ones where a line has fewer, whatever the records before it held.
TEST(OtherCellTableTest, GivesEachRecordItsFirstCells) {
    const std::vector<OtherCells> records = {
        {"John", "Smith", "19710412", "4839201", "ignored"},
        {},
        {"", " Mary ", ""},
        {"x"},
    };
    const OtherCellTable table(records);
    ASSERT_EQ(table.Records(), records.size());
    const EvidenceCells expected[] = {
        {"John", "Smith", "19710412", "4839201"},
        {"", "", "", ""},
        {"", " Mary ", "", ""},
        {"x", "", "", ""},
    };
    for (std::size_t record = 0; record < records.size(); ++record) EXPECT_EQ(table.Of(record), expected[record]) << record;
    // The table decides as the cells themselves do.
    EXPECT_EQ(OtherCellsAgree(table.Of(0), table.Of(0)), OtherCellsAgree(records[0], records[0]));
    EXPECT_EQ(SignatureOf(table.Of(2)), SignatureOf(records[2]));
}

}  // namespace
