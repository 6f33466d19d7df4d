#pragma once

#include <wx/dnd.h>

class MainWindow;

/// Opens a list file dropped on the main window as "Check List..." would. Of several files
/// dropped at once only the first is opened. The list opens after the drop has finished, so
/// the information dialog never runs inside the drag-and-drop exchange.
class ListDropTarget final : public wxFileDropTarget {
public:
    explicit ListDropTarget(MainWindow& window) : target(window) {}

    bool OnDropFiles(wxCoord x, wxCoord y, const wxArrayString& files) override;

private:
    MainWindow& target;
};
