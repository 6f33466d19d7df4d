#pragma once

#include "engine/ExtraColumns.h"
#include "engine/RowSearch.h"
#include "engine/StatusReasons.h"
#include "engine/ValidatorAddressList.h"

#include <wx/grid.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

/// The grid's view of the loaded address list: adapts a ValidatorAddressList, which holds
/// the records, the current view and every text, to wxGridTableBase. Each load and each view
/// change tells the attached grid how its number of rows changed and repaints it.
///
/// The rows may be shown sorted by a column. The order is the display's alone: the list's view
/// (and so what is saved) keeps the file's order, and each row's label stays its record number.
/// Rows of the grid are positions in the shown order; the table maps them to the view's rows.
/// The Duplicate Groups view shows its rows group by group (each original before its copies)
/// and two more columns: the group's first line and how the record matches it, which find,
/// copy and sorting read as they read the others.
/// Main thread only.
class ValidatorGridTable final : public wxGridTableBase {
public:
    ValidatorGridTable();
    ~ValidatorGridTable() override;

    int GetNumberRows() override { return rowCount; }
    int GetNumberCols() override { return columnCount; }
    bool IsEmptyCell(int row, int col) override;
    wxString GetValue(int row, int col) override;
    /// The grid is read-only: does nothing.
    void SetValue(int row, int col, const wxString& value) override;
    /// Cells are plain strings.
    bool CanGetValueAs(int row, int col, const wxString& typeName) override;
    /// The row's record number in the whole list, so filtered views keep the list's numbers.
    wxString GetRowLabelValue(int row) override;
    wxString GetColLabelValue(int col) override;
    /// One shared left-aligned, vertically centred attribute for every cell.
    wxGridCellAttr* GetAttr(int row, int col, wxGridCellAttr::wxAttrKind kind) override;

    /// Puts a loaded list in place of the current one and shows its current view in the file's
    /// order.
    void Replace(std::unique_ptr<ValidatorAddressList> loaded);
    /// Shows `view` of the loaded list, sorted as the view before it was; the Duplicate Groups
    /// view group by group.
    void Show(ValidatorView view);
    /// Gives the shown list its duplicate groups (for the Duplicate Groups view, the near
    /// copies' reasons and counting them as duplicates).
    void SetDuplicateGroups(std::shared_ptr<const DuplicateGroups> groups);
    /// Counts the near copies of the shown list's groups as duplicates, or no more (needs the
    /// groups when `counted`). The rows show the old statuses' view until the next Show.
    void CountNearDuplicates(bool counted);

    /// Sorts the rows by `column`: ascending, or the other way round when they are sorted by
    /// it already. Shows the sort indicator on its title. The Group column sorts the groups
    /// by their first line, each original still before its copies.
    void SortBy(int column);
    /// The column the rows are sorted by, if any, and whether ascending.
    std::optional<int> GetSortColumn() const { return sortColumn; }
    bool IsSortAscending() const { return !sortDescending; }

    /// Why the record in grid row `row` has its status, in words; empty for no record.
    std::string GetStatusReason(int row);
    /// FindCell over the grid's rows in the shown order, from grid row `start` on.
    std::optional<FoundCell> Find(int start, const std::string& text) const;
    /// The grid row that shows record `record` (an index into the list's records) in the view
    /// as it is sorted, if the view shows it.
    std::optional<int> RowOfRecord(std::size_t record) const;
    /// The grid rows `rows` (ascending) as tab-separated text with the column titles.
    std::string GetRowsText(const std::vector<int>& rows) const;

    const ValidatorAddressList& GetList() const { return *list; }
    /// The shown list, shared: whoever holds it (a save waiting for its file dialog) keeps it
    /// alive even when a finished load puts another list in its place meanwhile.
    std::shared_ptr<const ValidatorAddressList> ShareList() const { return list; }
    /// The information report of the last load.
    const std::string& GetInfo() const { return list->GetInfo(); }
    /// The export text of the current view; empty without a loaded list, and when the list
    /// file changed on disk since it was loaded.
    const std::string& GetViewText() const { return list->GetViewText(); }

private:
    /// Tells the attached grid the new number of rows and repaints it.
    void SyncRows();
    /// Orders the rows by the sort column (the view's order without one) and marks it.
    void ApplySort();
    /// The view's row shown in grid row `row`.
    std::size_t ViewRow(int row) const;
    /// The text of the group columns (the group's first line, the match) of grid row `row`.
    std::string GroupCellText(int row, int col) const;
    /// The columns the shown view has after the list's own: the group columns in the
    /// Duplicate Groups view, none in the others.
    ExtraColumns ExtraColumnsOfView() const;
    /// The number of columns the shown view has.
    int ColumnsOfView() const;

    std::shared_ptr<ValidatorAddressList> list;
    /// The reasons of the shown list's records; made again for each list.
    std::unique_ptr<StatusReasons> reasons;
    /// The view's rows in the shown order; empty while the view's own order is shown.
    std::vector<std::uint32_t> order;
    std::optional<int> sortColumn;
    bool sortDescending = false;
    // The number of rows and columns the grid was last told of.
    int rowCount = 0;
    int columnCount = static_cast<int>(ValidatorAddressList::kColumnCount);
    ValidatorView shownView = ValidatorView::All;
    wxGridCellAttrPtr cellAttr;
};
