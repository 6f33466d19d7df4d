/*
 * Adapts a ValidatorAddressList to wxGridTableBase: each grid row passes through an optional sort
 * order to a row of the list's current view, and the list supplies that row's text, label and
 * record index. Replace, Show and SortBy each rebuild the order with ApplySort and then call
 * SyncRows, which tells the attached grid how its rows and columns changed. rowCount and
 * columnCount hold what the grid was last told, and GetNumberRows and GetNumberCols report them.
 * In the Duplicate Groups view, two columns after the list's own come from the list's duplicate
 * groups, and find, copy and sorting read them like the others.
 */
#include "app/gui/ValidatorGridTable.h"

#include "engine/DuplicateGroups.h"
#include "engine/GroupsView.h"
#include "engine/RowSort.h"
#include "engine/RowsText.h"
#include "framework/wx/WxText.h"

#include <algorithm>
#include <array>

namespace {

// The list's own columns come first, so any column index at or past this count is a group column.
constexpr auto kAddressColumns = static_cast<int>(ValidatorAddressList::kColumnCount);
constexpr std::array<std::string_view, 2> kGroupColumnTitles = {"Group", "Match"};

}  // namespace

// StatusReasons is built over *list, so list must exist before reasons; the header declares them
// in that order, which makes this initializer order hold.
ValidatorGridTable::ValidatorGridTable()
    : list(std::make_unique<ValidatorAddressList>()),
      reasons(std::make_unique<StatusReasons>(*list)),
      cellAttr(new wxGridCellAttr()) {
    cellAttr->SetAlignment(wxALIGN_LEFT, wxALIGN_CENTRE_VERTICAL);
}

ValidatorGridTable::~ValidatorGridTable() = default;

// A cell is empty exactly when its text is, so group cells outside the Groups view and rows
// without a record both count as empty.
bool ValidatorGridTable::IsEmptyCell(int row, int col) { return GetValue(row, col).empty(); }

wxString ValidatorGridTable::GetValue(int row, int col) {
    // Negative coordinates return empty text before the size_t casts below, where -1 would become
    // a huge index.
    if (row < 0 || col < 0) return {};
    // Columns past the list's own are the group columns, which the list knows nothing of.
    if (col >= kAddressColumns) return ToWx(GroupCellText(row, col));
    return ToWx(list->GetCellText(ViewRow(row), static_cast<std::size_t>(col)));
}

void ValidatorGridTable::SetValue(int, int, const wxString&) {}

bool ValidatorGridTable::CanGetValueAs(int, int, const wxString& typeName) { return typeName == wxGRID_VALUE_STRING; }

wxString ValidatorGridTable::GetRowLabelValue(int row) {
    if (row < 0) return {};
    return ToWx(list->GetRowLabel(ViewRow(row)));
}

wxString ValidatorGridTable::GetColLabelValue(int col) {
    // Only the two group columns take their titles from kGroupColumnTitles; every other index goes
    // to the list's title lookup.
    if (col >= kAddressColumns && col < columnCount)
        return ToWx(kGroupColumnTitles[static_cast<std::size_t>(col - kAddressColumns)]);
    return ToWx(ValidatorAddressList::GetColumnTitle(col));
}

// Text is empty when the view row has no record or the view has no group columns, so the groups
// are never indexed in any other view.
std::string ValidatorGridTable::GroupCellText(int row, int col) const {
    const std::optional<std::size_t> record = list->GetRecordIndex(ViewRow(row));
    const ExtraColumns extra = ExtraColumnsOfView();
    const auto column = static_cast<std::size_t>(col - kAddressColumns);
    return record && column < extra.Count() ? extra.cellOf(*record, column) : std::string();
}

ExtraColumns ValidatorGridTable::ExtraColumnsOfView() const {
    const DuplicateGroups* groups = list->GetDuplicateGroups();
    // There are group columns only while the Groups view is shown and the list has groups;
    // otherwise an empty ExtraColumns gives callers none.
    if (shownView != ValidatorView::Groups || groups == nullptr) return {};
    // The group is named by the row number of its first record, as the row labels count.
    return {{kGroupColumnTitles.begin(), kGroupColumnTitles.end()}, [groups](std::size_t record, std::size_t column) {
                // A record past the groups' arrays gets empty text instead of being read out of
                // range.
                if (record >= groups->match.size()) return std::string();
                // Group indices are zero-based and shown one-based: a group index of 0 shows as
                // "1".
                if (column == 0) return std::to_string(std::size_t{groups->group[record]} + 1);
                return std::string(MatchName(groups->match[record]));
            }};
}

// This must agree with ExtraColumnsOfView: the list's columns, plus two in the Groups view when
// groups are set; SyncRows compares it with columnCount to add or drop columns.
int ValidatorGridTable::ColumnsOfView() const {
    const bool withGroups = shownView == ValidatorView::Groups && list->GetDuplicateGroups() != nullptr;
    return kAddressColumns + (withGroups ? static_cast<int>(kGroupColumnTitles.size()) : 0);
}

wxGridCellAttr* ValidatorGridTable::GetAttr(int, int, wxGridCellAttr::wxAttrKind kind) {
    // Only the Any and Cell kinds get the shared attribute; row and column kinds get nullptr,
    // meaning no attribute of that kind.
    if (kind != wxGridCellAttr::Any && kind != wxGridCellAttr::Cell) return nullptr;
    // The grid DecRefs each attribute it receives, so every return adds one reference and cellAttr
    // keeps its own.
    cellAttr->IncRef();
    return cellAttr.get();
}

void ValidatorGridTable::Replace(std::unique_ptr<ValidatorAddressList> loaded) {
    // The reasons refer to the list they were made for: they go first.
    reasons.reset();
    list = std::move(loaded);
    reasons = std::make_unique<StatusReasons>(*list);
    // A new list starts in the All view, unsorted, so ApplySort clears the order and the grid's
    // sort indicator.
    shownView = ValidatorView::All;
    sortColumn.reset();
    // ApplySort runs before SyncRows so that the repaint reads rows through an order built for the
    // new list, not indices into the old one.
    ApplySort();
    SyncRows();
}

void ValidatorGridTable::Show(ValidatorView view) {
    shownView = view;
    // The groups view's order is its point: it starts unsorted. The other views lack its columns.
    if (view == ValidatorView::Groups || (sortColumn && *sortColumn >= kAddressColumns)) sortColumn.reset();
    // The list switches its view before ApplySort, because the order is built over the newly
    // visible rows.
    list->Show(view);
    ApplySort();
    SyncRows();
}

void ValidatorGridTable::SetDuplicateGroups(std::shared_ptr<const DuplicateGroups> groups) {
    // Nothing is re-sorted or repainted here: the grid learns of the group columns at the next
    // SyncRows, through Show, Replace or SortBy.
    list->SetDuplicateGroups(std::move(groups));
}

void ValidatorGridTable::CountNearDuplicates(bool counted) {
    // Each call starts with all marks cleared, so when counted is false, or there are no groups,
    // no marks remain.
    list->UnmarkNearDuplicates();
    if (counted && list->GetDuplicateGroups() != nullptr) list->MarkNearDuplicates(*list->GetDuplicateGroups());
}

void ValidatorGridTable::SortBy(int column) {
    // Columns outside the shown view are ignored, so a group column cannot be sorted outside the
    // Groups view.
    if (column < 0 || column >= ColumnsOfView()) return;
    // Sorting by the column already sorted flips the direction, and a new column starts ascending:
    // sorting by 2, then 2 again, then 3 gives ascending, then descending, then ascending.
    sortDescending = sortColumn == column && !sortDescending;
    sortColumn = column;
    ApplySort();
    SyncRows();
}

void ValidatorGridTable::ApplySort() {
    // An empty order means the view's own order; the branches below fill it only when a sort
    // applies.
    order.clear();
    const DuplicateGroups* groups = shownView == ValidatorView::Groups ? list->GetDuplicateGroups() : nullptr;
    if (groups != nullptr && (!sortColumn || *sortColumn == kAddressColumns)) {
        // The group column's numbers are lines: the groups' own order, not their texts'.
        order = GroupOrder(list->GetVisibleRows(), *groups, sortColumn && sortDescending);
    } else if (sortColumn) {
        // Any other column, including Match, sorts by its text; ExtraColumnsOfView supplies the
        // group columns' text.
        order = SortedRows(*list, static_cast<std::size_t>(*sortColumn), sortDescending, ExtraColumnsOfView());
    }
    // The header's indicator follows sortColumn; without an attached grid there is nothing to
    // mark.
    if (wxGrid* grid = GetView()) {
        if (sortColumn) {
            grid->SetSortingColumn(*sortColumn, !sortDescending);
        } else {
            grid->UnsetSortingColumn();
        }
    }
}

std::size_t ValidatorGridTable::ViewRow(int row) const {
    const auto position = static_cast<std::size_t>(row);
    // Positions past the order's end map to themselves, and so does every position while the order
    // is empty. Example: with order {2,0,1}, grid row 0 shows view row 2; with an empty order it
    // shows view row 0. Callers pass non-negative rows.
    return position < order.size() ? order[position] : position;
}

std::string ValidatorGridTable::GetStatusReason(int row) {
    if (row < 0) return {};
    const std::optional<std::size_t> record = list->GetRecordIndex(ViewRow(row));
    if (!record) return {};
    // The Groups view explains a record with ExplainInGroups and the other views with Explain.
    return shownView == ValidatorView::Groups ? reasons->ExplainInGroups(*record) : reasons->Explain(*record);
}

std::optional<int> ValidatorGridTable::RowOfRecord(std::size_t record) const {
    // A linear scan through ViewRow over the list's rows, so the result is the sorted position;
    // nullopt when the view does not show the record.
    for (int row = 0; row < static_cast<int>(list->GetRowCount()); ++row)
        if (list->GetRecordIndex(ViewRow(row)) == record) return row;
    return std::nullopt;
}

std::optional<FoundCell> ValidatorGridTable::Find(int start, const std::string& text) const {
    // A negative start is clamped to 0, and order is passed along so that the search runs in the
    // shown order.
    return FindCell(*list, order, static_cast<std::size_t>(std::max(start, 0)), text, ExtraColumnsOfView());
}

std::string ValidatorGridTable::GetRowsText(const std::vector<int>& rows) const {
    std::vector<std::size_t> viewRows;
    viewRows.reserve(rows.size());
    // Negative rows are dropped, and the rest map to view rows in the order given, so the text
    // follows the shown sort.
    for (const int row : rows)
        if (row >= 0) viewRows.push_back(ViewRow(row));
    return RowsAsTabText(*list, viewRows, ExtraColumnsOfView());
}

void ValidatorGridTable::SyncRows() {
    wxGrid* grid = GetView();
    // Without an attached grid, the counts stay as last told and the next SyncRows with a grid
    // catches up.
    if (grid == nullptr) return;
    const int newCount = static_cast<int>(list->GetRowCount());
    const int newColumns = ColumnsOfView();
    // Batching holds back the grid's redraws from the messages below until EndBatch.
    grid->BeginBatch();
    if (newColumns > columnCount) {
        wxGridTableMessage appended(this, wxGRIDTABLE_NOTIFY_COLS_APPENDED, newColumns - columnCount);
        // columnCount is updated before the message, so GetNumberCols already returns the new
        // count while the grid processes it.
        columnCount = newColumns;
        grid->ProcessTableMessage(appended);
    } else if (newColumns < columnCount) {
        // Columns are removed from position newColumns onward, which are the group columns at the
        // end.
        wxGridTableMessage deleted(this, wxGRIDTABLE_NOTIFY_COLS_DELETED, newColumns, columnCount - newColumns);
        columnCount = newColumns;
        grid->ProcessTableMessage(deleted);
    }
    // Selected rows are positions in the view: in another view they would be other records.
    grid->ClearSelection();
    if (newCount > rowCount) {
        wxGridTableMessage appended(this, wxGRIDTABLE_NOTIFY_ROWS_APPENDED, newCount - rowCount);
        grid->ProcessTableMessage(appended);
    } else if (newCount < rowCount) {
        // Rows are deleted from position 0; which positions go does not matter, because every row
        // is repainted from the new view below.
        wxGridTableMessage deleted(this, wxGRIDTABLE_NOTIFY_ROWS_DELETED, 0, rowCount - newCount);
        grid->ProcessTableMessage(deleted);
    }
    rowCount = newCount;
    grid->EndBatch();
    // Row-count messages repaint nothing when the count stays, and a request to re-read the
    // values does nothing in wxWidgets 3.2: repaint every visible cell from the new view.
    grid->ForceRefresh();
}
