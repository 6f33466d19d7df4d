#pragma once

#include <wx/defs.h>

#include <cstdint>

class wxCommandTable;

/// Ids of the program's commands and menus. Exit and About are wxWidgets' standard ids.
enum wxProgramCommandId : std::int32_t {
    kCommandExit = wxID_EXIT,
    kCommandAbout = wxID_ABOUT,
    kCommandCheckForUpdates = 6000,
    kCommandLoadList = 6001,
    kCommandSaveList = 6002,
    kCommandUploadPage = 6003,
    kCommandShowAll = 6004,
    kCommandShowBads = 6005,
    kCommandShowDuplicates = 6006,
    kCommandShowNeedValidate = 6007,
    kMenuFile = 6008,
    kMenuView = 6009,
    kMenuHelp = 6010,
    kCommandLoadListWithFormat = 6011,
    kCommandStandardDetectionOnly = 6012,
    kCommandForgetFormat = 6013,
    kCommandCheckAgain = 6014,
    kCommandShowInformation = 6015,
    /// The numbered items of the recent lists in the File menu: the newest is kCommandRecentList,
    /// the next one kCommandRecentList + 1, and so on.
    kCommandRecentList = 6016,
    // 6016 to 6016 + ValidatorPreferences::kRecentListCount - 1 are the recent lists.
    kCommandCopy = 6030,
    kCommandFind = 6031,
    kCommandFindNext = 6032,
    kMenuEdit = 6033,
    kCommandShowGroups = 6034,
    kCommandCountNearDuplicates = 6035,
    kCommandGoToRow = 6036,
};

/// Adds the program's commands (the views' from the view table) and four menus to `table`
/// (entries already present stay).
void RegisterCommands(wxCommandTable& table);
