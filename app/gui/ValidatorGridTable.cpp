#include "app/gui/ValidatorGridTable.h"

#include "framework/wx/WxText.h"

ValidatorGridTable::ValidatorGridTable()
    : list(std::make_unique<ValidatorAddressList>()), cellAttr(new wxGridCellAttr()) {
    cellAttr->SetAlignment(wxALIGN_LEFT, wxALIGN_CENTRE_VERTICAL);
}

ValidatorGridTable::~ValidatorGridTable() = default;

bool ValidatorGridTable::IsEmptyCell(int row, int col) { return GetValue(row, col).empty(); }

wxString ValidatorGridTable::GetValue(int row, int col) {
    if (row < 0 || col < 0) return {};
    return ToWx(list->GetCellText(static_cast<std::size_t>(row), static_cast<std::size_t>(col)));
}

void ValidatorGridTable::SetValue(int, int, const wxString&) {}

bool ValidatorGridTable::CanGetValueAs(int, int, const wxString& typeName) { return typeName == wxGRID_VALUE_STRING; }

wxString ValidatorGridTable::GetRowLabelValue(int row) {
    if (row < 0) return {};
    return ToWx(list->GetRowLabel(static_cast<std::size_t>(row)));
}

wxString ValidatorGridTable::GetColLabelValue(int col) { return ToWx(ValidatorAddressList::GetColumnTitle(col)); }

wxGridCellAttr* ValidatorGridTable::GetAttr(int, int, wxGridCellAttr::wxAttrKind kind) {
    if (kind != wxGridCellAttr::Any && kind != wxGridCellAttr::Cell) return nullptr;
    cellAttr->IncRef();
    return cellAttr.get();
}

void ValidatorGridTable::Replace(std::unique_ptr<ValidatorAddressList> loaded) {
    list = std::move(loaded);
    SyncRows();
}

void ValidatorGridTable::Show(ValidatorView view) {
    list->Show(view);
    SyncRows();
}

void ValidatorGridTable::SyncRows() {
    wxGrid* grid = GetView();
    if (grid == nullptr) return;
    const int newCount = static_cast<int>(list->GetRowCount());
    grid->BeginBatch();
    // Selected rows are positions in the view: in another view they would be other records.
    grid->ClearSelection();
    if (newCount > rowCount) {
        wxGridTableMessage appended(this, wxGRIDTABLE_NOTIFY_ROWS_APPENDED, newCount - rowCount);
        grid->ProcessTableMessage(appended);
    } else if (newCount < rowCount) {
        wxGridTableMessage deleted(this, wxGRIDTABLE_NOTIFY_ROWS_DELETED, 0, rowCount - newCount);
        grid->ProcessTableMessage(deleted);
    }
    rowCount = newCount;
    grid->EndBatch();
    // Row-count messages repaint nothing when the count stays, and a request to re-read the
    // values does nothing in wxWidgets 3.2: repaint every visible cell from the new view.
    grid->ForceRefresh();
}
