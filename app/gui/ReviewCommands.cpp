// The main window's commands for reviewing the shown rows: why the selected row has its
// status, Copy, Find and Find Next.

#include "app/gui/MainWindow.h"
#include "app/gui/ValidatorGrid.h"
#include "app/gui/ValidatorGridTable.h"
#include "framework/base/FWTextDecoding.h"
#include "framework/wx/WxText.h"
#include "framework/wx/wxGUIApplication.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/textdlg.h>
#include <wx/utils.h>

#include <algorithm>
#include <charconv>
#include <string>

namespace {

// The status bar field that shows the reason for the selected row's status.
constexpr int kReasonField = 1;

}  // namespace

void MainWindow::OnSelectCell(wxGridEvent& event) {
    // Skipping lets the grid move its cursor as usual; the reason is only shown alongside it.
    event.Skip();
    ShowRowReason(event.GetRow());
}

void MainWindow::ShowRowReason(int row) {
    SetStatusText(ToWx(grid->GetAddressTable().GetStatusReason(row)), kReasonField);
}

void MainWindow::OnCopy(wxCommandEvent&) {
    const std::vector<int> rows = grid->GetChosenRows();
    if (rows.empty()) return;
    // The clipboard stays open while the locker lives, until this method returns, so SetData below
    // writes to an open clipboard.
    const wxClipboardLocker clipboard;
    if (!clipboard) {
        ShowMessage("The clipboard cannot be opened, so nothing was copied.", wxOK | wxICON_WARNING, this);
        return;
    }
    const wxBusyCursor busy;  // all rows of a long list take seconds
    // The clipboard takes ownership of the data object, which is why it is created with new and
    // never freed here.
    wxTheClipboard->SetData(new wxTextDataObject(ToWx(grid->GetAddressTable().GetRowsText(rows))));
}

void MainWindow::OnFind(wxCommandEvent&) {
    wxTextEntryDialog dialog(this, "Find in the cells of the shown rows:", "Find", ToWx(findText));
    if (dialog.ShowModal() != wxID_OK) return;
    // The text is kept for Find Next and comes back as this dialog's default the next time.
    findText = FromWx(dialog.GetValue());
    FindNext();
}

void MainWindow::OnFindNext(wxCommandEvent& event) {
    if (findText.empty()) {
        // With nothing searched yet, Find Next first asks for the text, as Find does.
        OnFind(event);
        return;
    }
    FindNext();
}

void MainWindow::FindNext() {
    if (findText.empty()) return;
    // From the row after a selected row (the last one found), else from the cursor's row itself.
    const int cursor = grid->GetGridCursorRow();
    const bool atCursor = cursor >= 0 && cursor < grid->GetNumberRows();
    // Example: with the cursor on row 5 and a row selected, as after a find, the search starts at
    // row 6, so the same cell is not found again. With no row selected it starts at row 5. With no
    // valid cursor it starts at row 0.
    const int start = atCursor ? cursor + (grid->GetSelectedRowBlocks().empty() ? 0 : 1) : 0;
    std::optional<FoundCell> found;
    {
        const wxBusyCursor busy;  // a million rows take most of a second
        found = grid->GetAddressTable().Find(start, findText);
    }
    if (!found) {
        ShowMessage("\"" + findText + "\" is in none of the shown rows.", wxOK | wxICON_INFORMATION, this);
        return;
    }
    const int row = static_cast<int>(found->row);
    grid->GoToCell(row, static_cast<int>(found->column));
    ShowRowReason(row);
    // The match lies above the start row because the table's search went on from the first row.
    if (found->wrapped)
        ShowMessage("No more rows below hold \"" + findText + "\"; found again from the first row.",
                    wxOK | wxICON_INFORMATION, this);
}

void MainWindow::OnGoToRow(wxCommandEvent&) {
    const ValidatorGridTable& table = grid->GetAddressTable();
    // This counts the records of the whole list, not the rows of the view, so the offered range
    // covers every record.
    const std::size_t records = table.GetList().GetAddresses().size();
    if (records == 0) {
        ShowMessage("No list is shown, so there is no row to go to.", wxOK | wxICON_INFORMATION, this);
        return;
    }
    wxTextEntryDialog dialog(this, ToWx("Go to row (1 to " + std::to_string(records) + "):"), "Go to Row");
    if (dialog.ShowModal() != wxID_OK) return;
    const std::string typed = Trim(FromWx(dialog.GetValue()));
    std::size_t number = 0;
    const auto [end, failure] = std::from_chars(typed.data(), typed.data() + typed.size(), number);
    // Example with 4,812 records: "12" is accepted. "12a", "0", "4813" and an empty entry are
    // refused, as is a number too large for size_t.
    if (failure != std::errc() || end != typed.data() + typed.size() || number == 0 || number > records) {
        ShowMessage("\"" + typed + "\" is no row number: type one from 1 to " + std::to_string(records) + ".",
                    wxOK | wxICON_WARNING, this);
        return;
    }
    // Typed numbers count records from 1. The current view may not hold that record, and then
    // there is no grid row for it.
    const std::optional<int> row = table.RowOfRecord(number - 1);
    if (!row) {
        ShowMessage("Row " + std::to_string(number) + " is not among the rows of this view; \"Show All\" shows it.",
                    wxOK | wxICON_INFORMATION, this);
        return;
    }
    // The cursor's column is kept, and a negative column, when there is no cursor, becomes the
    // first one.
    grid->GoToCell(*row, std::max(0, grid->GetGridCursorCol()));
    ShowRowReason(*row);
}
