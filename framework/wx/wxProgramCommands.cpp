/*
 * Registers every program command in the given table, in one call, with its name, texts, shortcut
 * and menu item kind, then registers the File, View and Help menus.
 */
#include "framework/wx/wxProgramCommands.h"

#include "framework/wx/wxCommandTable.h"

void RegisterCommands(wxCommandTable& table) {
    // Pairs each command id with its description so that the whole set can be written as one
    // table.
    struct Command { wxProgramCommandId id; wxCommandInfo info; };
    // Only Exit and Check List With Format carry shortcuts, and the & in each menu label marks its
    // mnemonic letter. The four Show entries are radio items and Standard Detection Only is a
    // check item; all the others are plain items.
    const Command commands[] = {
        {kCommandExit, {"Exit", "E&xit", "Exit", "Exit", "Alt-X", false, wxITEM_NORMAL}},
        {kCommandAbout, {"About", "&About...", "Show about dialog", "Show about dialog", "", false, wxITEM_NORMAL}},
        {kCommandCheckForUpdates, {"CheckForUpdates", "&Check For Updates", "Check for updates",
                                   "Check for updates", "", false, wxITEM_NORMAL}},
        {kCommandLoadList, {"LoadList", "&Check List...", "Check List", "Load and check address list", "",
                            false, wxITEM_NORMAL}},
        {kCommandLoadListWithFormat, {"LoadListWithFormat", "Check List &With Format...", "Check List With Format",
                                      "Choose the encoding, separator, header and columns of a list, then check it",
                                      "Ctrl+Shift+O", true, wxITEM_NORMAL}},
        {kCommandStandardDetectionOnly, {"StandardDetectionOnly", "Standard &Detection Only",
                                         "Standard detection only",
                                         "Read lists by the standard rules alone (UTF-8 or UTF-16, comma, "
                                         "semicolon or tab, English header names)",
                                         "", true, wxITEM_CHECK}},
        {kCommandForgetFormat, {"ForgetFormat", "&Forget Chosen Format", "Forget the chosen format",
                                "Check this list with detection again instead of the format chosen for it", "",
                                true, wxITEM_NORMAL}},
        {kCommandSaveList, {"SaveList", "&Save View As List...", "Save View As List",
                            "Save selection to a new address list", "", false, wxITEM_NORMAL}},
        {kCommandUploadPage, {"UploadPage", "Go To List &Upload", "Go To List Upload Page",
                              "Open list upload page in web browser", "", false, wxITEM_NORMAL}},
        {kCommandShowAll, {"ShowAll", "Show &All", "Show all addresses", "Show complete address list", "",
                           false, wxITEM_RADIO}},
        {kCommandShowBads, {"ShowBads", "Show &Bad Addresses", "Show bad addresses", "Show bad addresses only",
                            "", false, wxITEM_RADIO}},
        {kCommandShowDuplicates, {"ShowDuplicates", "Show &Duplicates", "Show duplicate addresses",
                                  "Show duplicate addresses only", "", false, wxITEM_RADIO}},
        {kCommandShowNeedValidate, {"ShowNeedValidate", "Show Need &Validate", "Show validate addresses",
                                    "Show only addresses that require online validation", "", false,
                                    wxITEM_RADIO}},
    };
    // Commands are added in the order of the array, each under its own id.
    for (const Command& command : commands) {
        table.AddCommand(command.id, command.info);
    }
    // The menus are registered after every command; each gets an id, a name and a label with its
    // mnemonic.
    table.AddMenu(kMenuFile, {"FileMenu", "&File", false});
    table.AddMenu(kMenuView, {"ViewMenu", "&View", false});
    table.AddMenu(kMenuHelp, {"HelpMenu", "&Help", false});
}
