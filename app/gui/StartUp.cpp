#include "app/gui/StartUp.h"

#include "app/gui/PreferencesStore.h"
#include "framework/base/FWStringConverter.h"
#include "framework/os/FWFileSystem.h"

#include <filesystem>

void PrepareProcess() {
    FWPortableConverter().SetTimeFormat("%b %d, %Y, %H:%M:%S");
    const std::string dataFolder = GetDataFolder();
    // A folder that cannot be made is no reason to stop: the preferences store then keeps the
    // settings in memory and tells the user why, once the window shows.
    FWNotification ignored;
    if (MakeDirectory(dataFolder, true, ignored)) SetCurrentDirectory(dataFolder);
}

std::string AbsoluteListPath(const std::string& argument) {
    if (argument.empty()) return argument;
    std::error_code ignored;
    return std::filesystem::absolute(argument, ignored).lexically_normal().string();
}

std::string NoDisplayMessage() {
    return "corvanel: no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY names one that can be "
           "opened); to check a list without a display, run: corvanel-check LIST";
}
