#pragma once

#include <string>

/// The start-up steps before the main window exists: the shared converter's time format, then
/// the per-user data folder, created with its parents and made the current directory. Throws
/// the failure that creating the folder recorded.
void PrepareProcess();

/// The message shown instead of a window when no display can be opened.
std::string NoDisplayMessage();
