#pragma once

#include "framework/core/FWObject.h"
#include "framework/core/FWString.h"
#include "framework/core/FWVariable.h"

#include <string_view>

/// The settings the program keeps per user between runs, read and written by member name
/// through reflection ("CheckForUpdatesProxy", "FilePath", "MainFormHeight", "MainFormWidth",
/// "State", "TipIndex"). A new object holds the defaults of this run: the environment's
/// proxy, the desktop folder, a 640 x 496 window, no state and tip 0.
class ValidatorPreferences final : public FWTypedObject<ValidatorPreferences> {
public:
    static constexpr std::string_view kClassName = "ValidatorPreferences";

    ValidatorPreferences();

    FWString checkForUpdatesProxy;
    FWString filePath;
    FWVariable<int> mainFormHeight{496};
    FWVariable<int> mainFormWidth{640};
    FWVariable<int> state;
    FWVariable<int> tipIndex{0};

    bool operator==(const ValidatorPreferences& other) const = default;
};

/// Registers the class and its six members with the class registry. Call it once, at
/// start-up, before the preferences store is first used; a second call throws FWEInternal.
void RegisterPreferencesClass();
