/*
 * Opens the first dropped file through OpenListSoon, so loading starts after the drop returns.
 */
#include "app/gui/ListDropTarget.h"

#include "app/gui/MainWindow.h"
#include "framework/wx/WxText.h"

bool ListDropTarget::OnDropFiles(wxCoord, wxCoord, const wxArrayString& files) {
    if (files.empty()) return false;
    target.OpenListSoon(PathFromWx(files.front()));
    return true;
}
