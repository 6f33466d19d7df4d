#include "app/gui/ValidatorGrid.h"

#include "app/gui/ProgramCommands.h"
#include "app/gui/ValidatorGridTable.h"
#include "framework/wx/WxText.h"

#include <wx/dcclient.h>
#include <wx/utils.h>
#include <wx/settings.h>

#include <algorithm>
#include <string>

namespace {

constexpr int kRowHeight = 17;
constexpr int kDefaultColumnWidth = 64;
constexpr int kTextMargin = 8;
// Row numbers are measured at least this wide.
constexpr std::size_t kMinimumLabelDigits = 6;
constexpr int kTextColumnCount = 4;

}  // namespace

ValidatorGrid::ValidatorGrid(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size,
                             long style, const wxString& name)
    : wxGrid(parent, id, position, size, style, name) {
    SetCellHighlightPenWidth(0);
    Bind(wxEVT_KEY_DOWN, &ValidatorGrid::OnKeyDown, this);
    Bind(wxEVT_SIZE, &ValidatorGrid::OnSize, this);
    Bind(wxEVT_GRID_LABEL_LEFT_CLICK, &ValidatorGrid::OnLabelClick, this);
    GetGridWindow()->Bind(wxEVT_MOTION, &ValidatorGrid::OnGridMotion, this);
}

ValidatorGrid::~ValidatorGrid() = default;

void ValidatorGrid::Configure(const wxFont& labelFont) {
    SetTable(new ValidatorGridTable(), true, wxGridSelectCells);
    EnableEditing(false);
    SetCellHighlightPenWidth(0);
    SetDefaultColSize(kDefaultColumnWidth, false);
    SetDefaultRowSize(kRowHeight, false);
    SetColLabelAlignment(wxALIGN_LEFT, wxALIGN_CENTRE);
    SetColLabelSize(kRowHeight);
    SetLabelFont(labelFont);
    SetRowLabelAlignment(wxALIGN_RIGHT, wxALIGN_CENTRE);
    SetRowLabelSize(kDefaultColumnWidth);
    EnableDragColSize(false);
    EnableDragGridSize(false);
    EnableDragRowSize(false);
    SetScrollLineX(1);
    SetScrollLineY(kRowHeight);
    SetSelectionMode(wxGridSelectRows);
}

ValidatorGridTable& ValidatorGrid::GetAddressTable() const { return *static_cast<ValidatorGridTable*>(GetTable()); }

void ValidatorGrid::OnKeyDown(wxKeyEvent& event) {
    switch (event.GetKeyCode()) {
        case WXK_TAB:
            Navigate(event.ShiftDown() ? wxNavigationKeyEvent::IsBackward : wxNavigationKeyEvent::IsForward);
            return;
        case WXK_RETURN:
        case WXK_NUMPAD_ENTER:
            DisableCellEditControl();
            MoveCursorDown(event.ShiftDown());
            return;
        case 'C':
            // Ctrl+C is the program's Copy, as the menu says, with the column titles; wxGrid's
            // own copy of the bare cells never runs.
            if (event.GetModifiers() == wxMOD_CONTROL) {
                wxCommandEvent copy(wxEVT_MENU, kCommandCopy);
                copy.SetEventObject(this);
                ProcessWindowEvent(copy);
                return;
            }
            event.Skip();
            return;
        default:
            event.Skip();
    }
}

void ValidatorGrid::OnSize(wxSizeEvent& event) {
    DisableCellEditControl();
    SetScrollLineX(1);
    FitColumns();
    event.Skip();
}

void ValidatorGrid::FitColumns() {
    wxClientDC dc(this);
    const wxFont labelFont = GetLabelFont();
    dc.SetFont(labelFont.IsOk() ? labelFont : wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
    const auto widthOf = [&dc](const wxString& text) { return dc.GetTextExtent(text).GetWidth() + kTextMargin; };

    // Row labels show the record's number in the whole list; a list of a million lines needs
    // seven digits.
    const std::size_t recordCount = GetTable() != nullptr ? GetAddressTable().GetList().GetAddresses().size() : 0;
    const std::size_t digits = std::max(kMinimumLabelDigits, std::to_string(recordCount).size());
    SetRowLabelSize(widthOf(wxString(digits, '9')));

    // Result, postal code and country are as wide as their longest typical text. The four
    // free-text columns share the rest of the grid's width (room for a vertical scroll bar
    // kept free), so that every column shows at the window's minimum size and a wider window
    // shows more of each address; none gets narrower than the widest of their titles.
    const int resultWidth = widthOf("Need Online Validate");
    const int postalCodeWidth = widthOf("Postal Code");
    const int countryWidth = widthOf("Country");
    // The groups view's Group (a line number, as wide as a row label) and Match columns.
    const int groupWidth = std::max(widthOf("Group"), widthOf(wxString(digits, '9')));
    const int matchWidth = widthOf("exact");
    const bool groupColumns = GetNumberCols() > static_cast<int>(ValidatorAddressList::kColumnCount);
    const int spare = GetClientSize().GetWidth() - wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this) -
                      GetRowLabelSize() - resultWidth - postalCodeWidth - countryWidth -
                      (groupColumns ? groupWidth + matchWidth : 0);
    const int textWidth = std::max(spare / kTextColumnCount, widthOf("Address 1"));
    const int widths[] = {resultWidth, textWidth,    textWidth,  postalCodeWidth, textWidth,
                          textWidth,   countryWidth, groupWidth, matchWidth};
    BeginBatch();
    for (int column = 0; column < GetNumberCols() && column < static_cast<int>(std::size(widths)); ++column)
        SetColSize(column, widths[column]);
    EndBatch();
}

void ValidatorGrid::OnLabelClick(wxGridEvent& event) {
    // A click on a column title sorts; one on a row label or the corner selects as before.
    if (event.GetRow() >= 0 || event.GetCol() < 0) {
        event.Skip();
        return;
    }
    wxBusyCursor busy;
    const int cursorColumn = GetGridCursorCol();
    GetAddressTable().SortBy(event.GetCol());
    // The rows moved: the first one is where the reader starts again.
    if (GetNumberRows() > 0) GoToCell(0, std::max(cursorColumn, 0));
}

void ValidatorGrid::OnGridMotion(wxMouseEvent& event) {
    event.Skip();
    const wxGridCellCoords cell = XYToCell(CalcUnscrolledPosition(event.GetPosition()));
    wxWindow* cells = GetGridWindow();
    const std::string reason = cell.GetCol() == 0 ? GetAddressTable().GetStatusReason(cell.GetRow()) : std::string();
    if (reason.empty()) {
        cells->UnsetToolTip();
    } else if (FromWx(cells->GetToolTipText()) != reason) {
        cells->SetToolTip(ToWx(reason));
    }
}

std::vector<int> ValidatorGrid::GetChosenRows() const {
    std::vector<int> rows;
    for (const wxGridBlockCoords& block : GetSelectedRowBlocks())
        for (int row = block.GetTopRow(); row <= block.GetBottomRow(); ++row) rows.push_back(row);
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    if (rows.empty() && GetGridCursorRow() >= 0 && GetGridCursorRow() < GetNumberRows())
        rows.push_back(GetGridCursorRow());
    return rows;
}

void ValidatorGrid::GoToCell(int row, int column) {
    ClearSelection();
    SetGridCursor(row, column);
    SelectRow(row);
    MakeCellVisible(row, column);
}
