#pragma once

#include "engine/ValidatorAddressList.h"

#include <array>
#include <cstdint>
#include <string_view>

/// One view of the list as the program offers it: its command (a radio item of the View menu
/// and a radio tool), the engine's view, and the names it goes by. The View menu, the view
/// tools, their handler, the save dialog's title and the status line all read this table, so
/// another view is one more row (and its pictures).
struct ProgramView {
    std::int32_t command;
    ValidatorView view;
    /// The command's name, also the stem of its pictures ("ShowBads": "showbads16x16", ...).
    std::string_view name;
    std::string_view label;
    std::string_view shortHelp;
    std::string_view longHelp;
    std::string_view accelerator;
    /// Ends the save dialog's title: "Save Address List - Bad Addresses".
    std::string_view saveName;
    /// Ends the status line: "...; showing Bad Addresses, 31 rows".
    std::string_view statusName;
    /// Ends the file name the save dialog suggests: "customers-bad-addresses.csv".
    std::string_view fileNamePart;
};

/// The views in the order of the View menu and the toolbar.
extern const std::array<ProgramView, 5> kProgramViews;

/// The row of the view command `command`, or null when it is no view command.
const ProgramView* FindViewByCommand(std::int32_t command);
/// The row of `view`; every ValidatorView has one.
const ProgramView& FindView(ValidatorView view);
