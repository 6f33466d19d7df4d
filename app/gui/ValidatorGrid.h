#pragma once

#include <wx/grid.h>

#include <vector>

class ValidatorGridTable;

/// The read-only address grid that fills the main window. Tab and Shift+Tab leave the grid
/// instead of moving between cells; Enter moves one row down. Column widths follow the label
/// font and the grid's width and are set again on every resize; they never depend on the
/// data, so a list of any size shows at once. A click on a column title sorts the rows by that
/// column (again: the other way round); the Result cell under the mouse tells why its row has
/// its status in a tooltip.
class ValidatorGrid final : public wxGrid {
public:
    ValidatorGrid(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size, long style,
                  const wxString& name);
    ~ValidatorGrid() override;

    /// Gives the grid a new table (which it owns) and its fixed settings: read-only, rows of
    /// 17 pixels, labels in `labelFont`, whole-row selection, no dragging of sizes.
    void Configure(const wxFont& labelFont);

    ValidatorGridTable& GetAddressTable() const;

    /// Sets the row label and column widths from the label font and the grid's width: Result,
    /// Postal Code and Country as wide as their longest typical text plus 8 pixels, the four
    /// text columns sharing the rest, the row labels as wide as the largest record number; the
    /// groups view's Group and Match columns as wide as a record number and "exact".
    void FitColumns();

    /// The grid rows selected (whole rows, ascending), or the cursor's row when none is.
    std::vector<int> GetChosenRows() const;
    /// Selects grid row `row`, puts the cursor on its cell in `column` and scrolls it into view.
    void GoToCell(int row, int column);

private:
    void OnKeyDown(wxKeyEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnLabelClick(wxGridEvent& event);
    /// Shows the status reason as the tooltip over a Result cell, and no tooltip elsewhere.
    void OnGridMotion(wxMouseEvent& event);
};
