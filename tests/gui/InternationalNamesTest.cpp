#include "app/gui/MainWindow.h"
#include "app/gui/ValidatorGrid.h"
#include "framework/wx/WxText.h"
#include "tests/gui/support/GuiTestApplication.h"
#include "tests/gui/support/ProgramFixture.h"
#include "tests/gui/support/Screenshot.h"

#include <gtest/gtest.h>

using namespace corvanel::test;

namespace {

class InternationalNamesTest : public ProgramTest {};

}  // namespace

// Names and streets in Chinese characters, Japanese kana, Korean Hangul, Cyrillic and Greek
// reach the grid unchanged; the screenshot is for a person to check that every glyph shows
// (a missing font draws boxes, which no assertion can see).
TEST_F(InternationalNamesTest, EveryScriptReachesTheGrid) {
    OpenWindow();
    CheckList((TestDataDir() / "gui" / "international.csv").string());
    ValidatorGrid& grid = window->GetGrid();
    ASSERT_EQ(grid.GetNumberRows(), 4);
    std::string cells;
    for (int row = 0; row < grid.GetNumberRows(); ++row)
        for (int col = 0; col < grid.GetNumberCols(); ++col) cells += FromWx(grid.GetCellValue(row, col)) + "|";
    for (const char* text : {"東京都千代田区丸の内1-1", "Тверская улица 7", "Москва", "Οδός Ερμού 10", "Αθήνα",
                             "서울특별시 중구 세종대로 110"}) {
        EXPECT_NE(cells.find(text), std::string::npos) << text << " in " << cells;
    }
    window->SetSize(wxSize(1000, 400));
    PumpEvents(std::chrono::milliseconds(100));
    SaveScreenshot(window, "international-names");
}
