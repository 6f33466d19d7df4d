/*
 * Registers the program's commands and menus in a command table. The fixed commands come from a
 * local array of id and info pairs. The view commands are built from kProgramViews, so each view's
 * name, label, help and accelerator are written only in the view table. The four menus (File,
 * Edit, View, Help) are added last, each with a name, a label and a boolean.
 */
#include "app/gui/ProgramCommands.h"

#include "app/gui/ProgramViews.h"
#include "framework/wx/wxCommandTable.h"

#include <string>

void RegisterCommands(wxCommandTable& table) {
    // Each wxCommandInfo is given, in order: a name, the menu label (with '&' before the mnemonic
    // letter), a short help, a long help, an accelerator (empty for none), a boolean, and the item
    // kind. StandardDetectionOnly and CountNearDuplicates are check items; every other command
    // here is a normal item.
    struct Command { wxProgramCommandId id; wxCommandInfo info; };
    const Command commands[] = {
        {kCommandExit, {"Exit", "E&xit", "Exit", "Exit", "Alt-X", false, wxITEM_NORMAL}},
        {kCommandAbout, {"About", "&About...", "Show about dialog", "Show about dialog", "", false, wxITEM_NORMAL}},
        {kCommandCheckForUpdates, {"CheckForUpdates", "&Check For Updates", "Check for updates",
                                   "Check for updates", "", false, wxITEM_NORMAL}},
        {kCommandLoadList, {"LoadList", "&Check List...", "Check List", "Load and check address list", "Ctrl+O",
                            false, wxITEM_NORMAL}},
        {kCommandLoadListWithFormat, {"LoadListWithFormat", "Check List &With Format...", "Check List With Format",
                                      "Choose the encoding, separator, header and columns of a list, then check it",
                                      "Ctrl+Shift+O", true, wxITEM_NORMAL}},
        {kCommandStandardDetectionOnly, {"StandardDetectionOnly", "Standard &Detection Only",
                                         "Standard detection only",
                                         "Read lists by the standard rules alone (UTF-8 or UTF-16, comma, "
                                         "semicolon or tab, English header names)",
                                         "", true, wxITEM_CHECK}},
        {kCommandCountNearDuplicates, {"CountNearDuplicates", "Count &Near Duplicates as Duplicates",
                                       "Count near duplicates as duplicates",
                                       "Count the later records of a group of the same address written differently "
                                       "as duplicates, so that they are not sent to validation",
                                       "", true, wxITEM_CHECK}},
        {kCommandForgetFormat, {"ForgetFormat", "&Forget Chosen Format", "Forget the chosen format",
                                "Check this list with detection again instead of the format chosen for it", "",
                                true, wxITEM_NORMAL}},
        {kCommandCheckAgain, {"CheckAgain", "Check &Again", "Check the list again",
                              "Load and check the shown list again, read as it was read before", "F5", true,
                              wxITEM_NORMAL}},
        {kCommandShowInformation, {"ShowInformation", "Show List &Information...", "Show list information",
                                   "Show the information about the shown list again", "Ctrl+I", true,
                                   wxITEM_NORMAL}},
        {kCommandSaveList, {"SaveList", "&Save View As List...", "Save View As List",
                            "Save selection to a new address list", "Ctrl+S", false, wxITEM_NORMAL}},
        {kCommandUploadPage, {"UploadPage", "Go To List &Upload", "Go To List Upload Page",
                              "Open list upload page in web browser", "", false, wxITEM_NORMAL}},
        {kCommandCopy, {"Copy", "&Copy", "Copy the selected rows",
                        "Copy the selected rows with the column titles as tab-separated text", "Ctrl+C", true,
                        wxITEM_NORMAL}},
        {kCommandFind, {"Find", "&Find...", "Find in the shown rows", "Find a text in the cells of the shown rows",
                        "Ctrl+F", true, wxITEM_NORMAL}},
        {kCommandFindNext, {"FindNext", "Find &Next", "Find the next row",
                            "Find the text again in the rows after the selected one", "F3", true, wxITEM_NORMAL}},
        {kCommandGoToRow, {"GoToRow", "&Go to Row...", "Go to a row", "Go to the row of a record number, as the row labels count",
                           "Ctrl+G", true, wxITEM_NORMAL}},
    };
    // Commands are added in array order. Ids are the enum values, so the recent-list ids between
    // kCommandRecentList and kCommandCopy are not registered here.
    for (const Command& command : commands) {
        table.AddCommand(command.id, command.info);
    }
    // Each view's string_view fields are copied into std::string for wxCommandInfo. All five are
    // radio items: in wxWidgets, radio items placed next to each other in a menu form one group,
    // where checking one unchecks the rest.
    for (const ProgramView& view : kProgramViews) {
        table.AddCommand(view.command, {std::string(view.name), std::string(view.label), std::string(view.shortHelp),
                                        std::string(view.longHelp), std::string(view.accelerator), false,
                                        wxITEM_RADIO});
    }
    // Menus are registered after the commands. Their labels use '&' for the mnemonic, e.g. "&File"
    // gives Alt+F on platforms that show mnemonics.
    table.AddMenu(kMenuFile, {"FileMenu", "&File", false});
    table.AddMenu(kMenuEdit, {"EditMenu", "&Edit", false});
    table.AddMenu(kMenuView, {"ViewMenu", "&View", false});
    table.AddMenu(kMenuHelp, {"HelpMenu", "&Help", false});
}
