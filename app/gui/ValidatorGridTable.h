#pragma once

#include "engine/ValidatorAddressList.h"

#include <wx/grid.h>

#include <memory>
#include <string>

/// The grid's view of the loaded address list: adapts a ValidatorAddressList, which holds
/// the records, the current view and every text, to wxGridTableBase. Each load and each view
/// change tells the attached grid how its number of rows changed and repaints it.
/// Main thread only.
class ValidatorGridTable final : public wxGridTableBase {
public:
    ValidatorGridTable();
    ~ValidatorGridTable() override;

    int GetNumberRows() override { return rowCount; }
    int GetNumberCols() override { return static_cast<int>(ValidatorAddressList::kColumnCount); }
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

    /// Puts a loaded list in place of the current one and shows its current view.
    void Replace(std::unique_ptr<ValidatorAddressList> loaded);
    /// Shows `view` of the loaded list.
    void Show(ValidatorView view);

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

    std::shared_ptr<ValidatorAddressList> list;
    // The number of rows the grid was last told of.
    int rowCount = 0;
    wxGridCellAttrPtr cellAttr;
};
