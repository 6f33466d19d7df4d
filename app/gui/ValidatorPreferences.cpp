/*
 * Describes ValidatorPreferences to the class registry, so settings can be read and written by
 * member name. RegisterPreferencesClass adds the class, then one member per field, each with a
 * getter and setter lambda that reach the field through a member pointer or, for recent lists, an
 * array index. Every member gets the same storage and flag arguments, and most take the "Control
 * Information" caption. The constructor sets the two defaults taken from the running system, the
 * proxy and the desktop folder; the header initializes the rest.
 */
#include "app/gui/ValidatorPreferences.h"

#include "framework/core/FWClass.h"
#include "framework/core/FWClassRegistry.h"
#include "framework/core/FWMember.h"
#include "framework/core/FWVersion.h"
#include "framework/net/FWProxy.h"
#include "framework/os/FWFileSystem.h"

#include <memory>

namespace {

// Caption shared by the class and most of the window and option members.
constexpr std::string_view kControlInformation = "Control Information";
constexpr std::string_view kProxyDescription =
    "An HTTP proxy can be used to fetch Brimlet update information. Leave this setting empty when not using a proxy.";

// The proxy the update check would use without a setting: the environment's choice for the
// update address.
std::string SystemProxy() { return ProxyFromSystem(FWVersion::Instance().Get("UpdateURL").second); }

// Registers one field of type V by member pointer, with the shared storage and flag arguments and
// the caption given.
template <typename V>
FWMember& AddMember(FWClass& owner, std::string_view name, std::string_view typeName, V ValidatorPreferences::*field,
                    std::string_view caption) {
    // The lambdas capture only the member pointer, so one template serves every field type; the
    // returned reference lets a caller chain a description.
    FWMember& member = owner.AddMember(std::make_unique<FWTypedClassMember<V, ValidatorPreferences>>(
        name, &owner, typeName, FWVariable<int>(kStorageStored), FWVariable<bool>(false),
        [field](const ValidatorPreferences& object) { return object.*field; },
        [field](ValidatorPreferences& object, const V& value) { object.*field = value; }));
    member.SetCaption(caption);
    return member;
}

}  // namespace

// The proxy and folder are read from the system at construction, so these defaults follow the
// machine the program runs on.
ValidatorPreferences::ValidatorPreferences()
    : checkForUpdatesProxy(SystemProxy()), filePath(GetFolderPath(FWFolderId::Desktop)) {}

void RegisterPreferencesClass() {
    FWClassRegistry& registry = FWClassRegistry::Instance();
    // Registering a second time is an internal error, not something silently skipped.
    if (registry.Find(ValidatorPreferences::kClassName) != nullptr) FWThrowInternal(__FILE__, __LINE__);
    FWClass& preferences = registry.Add(std::make_unique<FWTypedClass<ValidatorPreferences>>(
        ValidatorPreferences::kClassName, "FWObject", kControlInformation, "",
        &ValidatorPreferences::classDescriptor));
    // The proxy is the only member given a description, chained on the returned member.
    AddMember(preferences, "CheckForUpdatesProxy", "FWString", &ValidatorPreferences::checkForUpdatesProxy, "HTTP Proxy")
        .SetDescription(kProxyDescription);
    AddMember(preferences, "FilePath", "FWString", &ValidatorPreferences::filePath, "");
    AddMember(preferences, "MainFormHeight", "FWInteger", &ValidatorPreferences::mainFormHeight, kControlInformation);
    AddMember(preferences, "MainFormWidth", "FWInteger", &ValidatorPreferences::mainFormWidth, kControlInformation);
    AddMember(preferences, "State", "FWInteger", &ValidatorPreferences::state, kControlInformation);
    AddMember(preferences, "TipIndex", "FWInteger", &ValidatorPreferences::tipIndex, kControlInformation);
    AddMember(preferences, "MainFormLeft", "FWInteger", &ValidatorPreferences::mainFormLeft, kControlInformation);
    AddMember(preferences, "MainFormTop", "FWInteger", &ValidatorPreferences::mainFormTop, kControlInformation);
    // Recent lists have no member pointer each, so each lambda captures its array index; names are
    // one-based, so index 0 registers as RecentList1 and index 7 as RecentList8.
    for (std::size_t index = 0; index < ValidatorPreferences::kRecentListCount; ++index) {
        const std::string name = "RecentList" + std::to_string(index + 1);
        FWMember& member = preferences.AddMember(std::make_unique<FWTypedClassMember<FWString, ValidatorPreferences>>(
            name, &preferences, "FWString", FWVariable<int>(kStorageStored), FWVariable<bool>(false),
            [index](const ValidatorPreferences& object) { return object.recentLists[index]; },
            [index](ValidatorPreferences& object, const FWString& value) { object.recentLists[index] = value; }));
        member.SetCaption("Recent Lists");
    }
    AddMember(preferences, "SaveWithByteOrderMark", "FWInteger", &ValidatorPreferences::saveWithByteOrderMark,
              kControlInformation);
    AddMember(preferences, "StandardDetectionOnly", "FWInteger", &ValidatorPreferences::standardDetectionOnly,
              kControlInformation);
    AddMember(preferences, "CountNearDuplicates", "FWInteger", &ValidatorPreferences::countNearDuplicates,
              kControlInformation);
}
