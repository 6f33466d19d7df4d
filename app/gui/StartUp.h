#pragma once

#include <string>

/// The start-up steps before the main window exists: the shared converter's time format, then
/// the per-user data folder, created with its parents and made the current directory. Never
/// throws: when the folder cannot be created the current directory stays as it is.
void PrepareProcess();

/// A list path given on the command line, made absolute against the current directory; the
/// start-up changes the current directory before the list is opened.
std::string AbsoluteListPath(const std::string& argument);

/// The message shown instead of a window when no display can be opened.
std::string NoDisplayMessage();
