#include "app/gui/MainWindow.h"

// The Help menu's commands and the automatic update check.

void MainWindow::OnAbout(wxCommandEvent&) {}

void MainWindow::OnCheckForUpdates(wxCommandEvent&) {}

void MainWindow::OnIdle(wxIdleEvent& event) { event.Skip(); }
