/*
 * Tests ValidatorGridTable through a real wxGrid in a shown frame, where the grid owns the table
 * and Load or Replace hand it a loaded ValidatorAddressList. The checks cover the seven column
 * titles before any load, cells and row labels of the sample list including non-ASCII text, each
 * view's rows and record numbers, and the single shared cell attribute. The last test builds
 * street lines from separate house-letter and addition columns.
 */
#include "app/gui/ValidatorGridTable.h"
#include "framework/wx/WxText.h"
#include "tests/gui/support/GuiTestApplication.h"
#include "tests/gui/support/ProgramFixture.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/grid.h>

#include <array>

using namespace corvanel::test;

namespace {

// Converts back to UTF-8 so that the non-ASCII expected strings compare byte for byte.
std::string Cell(wxGrid& grid, int row, int col) { return FromWx(grid.GetCellValue(row, col)); }
std::string RowLabel(wxGrid& grid, int row) { return FromWx(grid.GetRowLabelValue(row)); }

/// A table shown in a real grid, as the main window has it.
class GridTableTest : public testing::Test {
protected:
    // The grid is a child of the frame, so destroying the frame also removes the grid.
    GridTableTest() : frame(new wxFrame(nullptr, wxID_ANY, "grid")), grid(new wxGrid(frame, wxID_ANY)) {
        table = new ValidatorGridTable();
        // With true the grid takes ownership of the table, so the raw table pointer stays usable
        // only while the grid lives.
        grid->SetTable(table, true);
        frame->Show();
    }
    // Destroy removes the frame and its child grid, and with it the owned table.
    ~GridTableTest() override { frame->Destroy(); }

    // An ASSERT failure inside this void helper only leaves Load. The test goes on with no list,
    // and its own row-count ASSERT then stops it.
    void Load(const std::string& path) {
        auto list = std::make_unique<ValidatorAddressList>();
        ASSERT_TRUE(list->Load(path));
        // Both a true result and an empty error text are required before the list reaches the
        // table.
        ASSERT_EQ(list->GetLoadError(), "");
        // Replace takes ownership of the list.
        table->Replace(std::move(list));
    }

    wxFrame* frame;
    wxGrid* grid;
    ValidatorGridTable* table;
};

}  // namespace

TEST_F(GridTableTest, BeforeAnyLoadShowsSevenTitledColumnsAndNoRows) {
    EXPECT_EQ(grid->GetNumberRows(), 0);
    EXPECT_EQ(grid->GetNumberCols(), 7);
    const char* titles[] = {"Result", "Address 1", "Address 2", "Postal Code", "City", "State", "Country"};
    for (int col = 0; col < 7; ++col) EXPECT_EQ(FromWx(table->GetColLabelValue(col)), titles[col]);
    // Column indexes outside 0 to 6, here 7 and -1, give "<unknown>" rather than failing.
    EXPECT_EQ(FromWx(table->GetColLabelValue(7)), "<unknown>");
    EXPECT_EQ(FromWx(table->GetColLabelValue(-1)), "<unknown>");
    EXPECT_TRUE(table->GetViewText().empty());
}

TEST_F(GridTableTest, LoadedListFillsTheGridWithCellsLabelsAndNonAsciiTexts) {
    Load(SampleList());
    // Stopping here keeps the cell reads below within the row count.
    ASSERT_EQ(grid->GetNumberRows(), 44);
    // Row 1 holds customer 10002: "Königsallee 27", "3. OG", Düsseldorf, Germany -> DE.
    const char* expected[] = {"Need Online Validate", "Königsallee 27", "3. OG", "40212", "Düsseldorf", "", "DE"};
    for (int col = 0; col < 7; ++col) {
        SCOPED_TRACE(col);
        EXPECT_EQ(Cell(*grid, 1, col), expected[col]);
    }
    // Row labels are one-based record numbers, so row index 1 shows "2".
    EXPECT_EQ(RowLabel(*grid, 1), "2");
    // The empty State cell counts as empty; the City cell with text does not.
    EXPECT_TRUE(table->IsEmptyCell(1, 5));
    EXPECT_FALSE(table->IsEmptyCell(1, 4));
    // Cells offer only string values, never numbers.
    EXPECT_TRUE(table->CanGetValueAs(0, 0, wxGRID_VALUE_STRING));
    EXPECT_FALSE(table->CanGetValueAs(0, 0, wxGRID_VALUE_NUMBER));
    EXPECT_EQ(Cell(*grid, 7, 0), "Invalid");
    EXPECT_EQ(Cell(*grid, 10, 0), "Duplicate");
    // Setting a value changes nothing: the grid is read-only.
    table->SetValue(1, 1, "changed");
    EXPECT_EQ(Cell(*grid, 1, 1), "Königsallee 27");
}

TEST_F(GridTableTest, EveryViewTellsTheGridItsRowsAndKeepsTheListsRecordNumbers) {
    Load(SampleList());
    struct Case { ValidatorView view; int rows; const char* firstLabel; const char* lastLabel; const char* result; };
    // Labels are the list's record numbers, not view indexes; for example, Bads shows 4 rows
    // labelled 8 to 40. Duplicates comes again after All to check that switching back gives the
    // same rows.
    for (const Case& c : {Case{ValidatorView::Bads, 4, "8", "40", "Invalid"},
                          Case{ValidatorView::Duplicates, 4, "11", "44", "Duplicate"},
                          Case{ValidatorView::NeedValidate, 36, "1", "43", "Need Online Validate"},
                          Case{ValidatorView::All, 44, "1", "44", "Need Online Validate"},
                          Case{ValidatorView::Duplicates, 4, "11", "44", "Duplicate"}}) {
        SCOPED_TRACE(static_cast<int>(c.view));
        table->Show(c.view);
        ASSERT_EQ(grid->GetNumberRows(), c.rows);
        EXPECT_EQ(RowLabel(*grid, 0), c.firstLabel);
        EXPECT_EQ(RowLabel(*grid, c.rows - 1), c.lastLabel);
        EXPECT_EQ(Cell(*grid, 0, 0), c.result);
    }
}

TEST_F(GridTableTest, EveryCellSharesOneLeftAlignedAttribute) {
    // Different coordinates and different kinds, Any and Cell, must return the very same pointer.
    wxGridCellAttr* any = table->GetAttr(0, 0, wxGridCellAttr::Any);
    wxGridCellAttr* cell = table->GetAttr(3, 4, wxGridCellAttr::Cell);
    ASSERT_NE(any, nullptr);
    EXPECT_EQ(any, cell);
    int horizontal = 0;
    int vertical = 0;
    any->GetAlignment(&horizontal, &vertical);
    EXPECT_EQ(horizontal, wxALIGN_LEFT);
    EXPECT_EQ(vertical, wxALIGN_CENTRE_VERTICAL);
    // GetAttr adds a reference for each caller, so both returned pointers are released.
    any->DecRef();
    cell->DecRef();
    // Every other kind of attribute is null, so the shared attribute answers only Any and Cell.
    for (const auto kind : {wxGridCellAttr::Default, wxGridCellAttr::Row, wxGridCellAttr::Col, wxGridCellAttr::Merged})
        EXPECT_EQ(table->GetAttr(0, 0, kind), nullptr);
}

// The parts of a delivery point in columns of their own show in the grid's street lines, as
// the desktop program reads lists with extended detection: a house letter beside its number,
// an addition in the second line; two letters of one house are two addresses.
TEST_F(GridTableTest, TheGridShowsTheLettersAndAdditionsOfAHouseInItsLines) {
    auto list = std::make_unique<ValidatorAddressList>();
    ListLoadOptions options;
    options.format.extendedDetection = true;
    // The list is read with extended detection, which puts the separate letter and addition
    // columns into the street lines.
    ASSERT_TRUE(list->Load((TestDataDir() / "cli" / "units.csv").string(), options));
    table->Replace(std::move(list));
    ASSERT_EQ(grid->GetNumberRows(), 6);
    // Row 4 repeats row 0 and is a Duplicate. Row 5 differs only in letter case and still needs
    // validating, so the match here keeps case apart.
    const std::array<std::array<const char*, 3>, 6> expected = {{
        {"Need Online Validate", "Dorpsstraat 12a", ""},
        {"Need Online Validate", "Dorpsstraat 12b", ""},
        {"Need Online Validate", "Dorpsstraat 12", ""},
        {"Need Online Validate", "Dorpsstraat 12", "2"},
        {"Duplicate", "Dorpsstraat 12a", ""},
        {"Need Online Validate", "dorpsstraat 12A", ""},
    }};
    for (int row = 0; row < 6; ++row) {
        SCOPED_TRACE(row);
        // std::array is indexed with an unsigned size, so the int loop counters are cast.
        const auto& cells = expected[static_cast<std::size_t>(row)];
        for (int col = 0; col < 3; ++col) EXPECT_EQ(Cell(*grid, row, col), cells[static_cast<std::size_t>(col)]);
    }
}
