/*
 * Lists the five views, each with its command id, view value and texts, and finds a row by command
 * or by view. RegisterCommands builds the View menu's radio items from this table.
 */
#include "app/gui/ProgramViews.h"

#include "app/gui/ProgramCommands.h"
#include "framework/base/FWException.h"

#include <string>

// Each row holds a command, a view, a name, a menu label, a short help, a long help and an
// accelerator (Ctrl+1 to Ctrl+5 in table order), then three further texts.
const std::array<ProgramView, 5> kProgramViews = {{
    {kCommandShowAll, ValidatorView::All, "ShowAll", "Show &All", "Show all addresses", "Show complete address list",
     "Ctrl+1", "Complete", "All Addresses", "all-addresses"},
    {kCommandShowBads, ValidatorView::Bads, "ShowBads", "Show &Bad Addresses", "Show bad addresses",
     "Show bad addresses only", "Ctrl+2", "Bad Addresses", "Bad Addresses", "bad-addresses"},
    {kCommandShowDuplicates, ValidatorView::Duplicates, "ShowDuplicates", "Show &Duplicates",
     "Show duplicate addresses", "Show duplicate addresses only", "Ctrl+3", "Duplicates", "Duplicates",
     "duplicates"},
    {kCommandShowNeedValidate, ValidatorView::NeedValidate, "ShowNeedValidate", "Show Need &Validate",
     "Show validate addresses", "Show only addresses that require online validation", "Ctrl+4",
     "Validate Addresses", "Addresses To Validate", "to-validate"},
    {kCommandShowGroups, ValidatorView::Groups, "ShowGroups", "Show Duplicate &Groups", "Show duplicate groups",
     "Show the groups of the same address, each original followed by its copies", "Ctrl+5", "Duplicate Groups",
     "Duplicate Groups", "duplicate-groups"},
}};

// A linear search over five rows. It returns nullptr for a command that is not a view, e.g.
// kCommandCopy.
const ProgramView* FindViewByCommand(std::int32_t command) {
    for (const ProgramView& row : kProgramViews)
        if (row.command == command) return &row;
    return nullptr;
}

const ProgramView& FindView(ValidatorView view) {
    for (const ProgramView& row : kProgramViews)
        if (row.view == view) return row;
    // Reached only for a view not in the table; the message carries the view's numeric value.
    throw FWEInternal(__FILE__, __LINE__, "view " + std::to_string(static_cast<int>(view)));
}
