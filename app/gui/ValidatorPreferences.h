#pragma once

#include "framework/core/FWObject.h"
#include "framework/core/FWString.h"
#include "framework/core/FWVariable.h"

#include <array>
#include <cstddef>
#include <string_view>

/// The settings the program keeps per user between runs, read and written by member name
/// through reflection ("CheckForUpdatesProxy", "FilePath", "MainFormHeight", "MainFormLeft",
/// "MainFormTop", "MainFormWidth", "RecentList1".."RecentList8", "SaveWithByteOrderMark",
/// "StandardDetectionOnly", "CountNearDuplicates", "State", "TipIndex"). A new object holds the
/// defaults of this run: the environment's proxy, the desktop folder, a 640 x 496 window
/// centred on the screen, no recent lists, exports without byte-order mark, extended
/// detection, near duplicates not counted as duplicates, no state and tip 0.
/// Members left at their defaults are not written, so files of earlier versions read the same.
class ValidatorPreferences final : public FWTypedObject<ValidatorPreferences> {
public:
    static constexpr std::string_view kClassName = "ValidatorPreferences";
    static constexpr std::size_t kRecentListCount = 8;

    ValidatorPreferences();

    FWString checkForUpdatesProxy;
    FWString filePath;
    FWVariable<int> mainFormHeight{496};
    FWVariable<int> mainFormWidth{640};
    FWVariable<int> state;
    FWVariable<int> tipIndex{0};
    /// The window's position on the screen; null: centred.
    FWVariable<int> mainFormLeft;
    FWVariable<int> mainFormTop;
    /// The lists checked last, the newest first; empty entries are unused.
    std::array<FWString, kRecentListCount> recentLists;
    /// 1: saved views start with a UTF-8 byte-order mark (which Excel needs to read UTF-8).
    FWVariable<int> saveWithByteOrderMark{0};
    /// 1: lists are read by the standard detection rules alone.
    FWVariable<int> standardDetectionOnly{0};
    /// 1: the later records of a group of near duplicates count as duplicates.
    FWVariable<int> countNearDuplicates{0};

    bool operator==(const ValidatorPreferences& other) const = default;
};

/// Registers the class and its members with the class registry. Call it once, at
/// start-up, before the preferences store is first used; a second call throws FWEInternal.
void RegisterPreferencesClass();
