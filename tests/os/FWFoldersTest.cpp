/*
 * Tests how GetFolderPath finds the user configuration and desktop folders from HOME,
 * XDG_CONFIG_HOME and the user-dirs.dirs file under the configuration folder. Each result ends
 * with a separator, and an empty string means no folder could be found. ScopedEnvironment sets or
 * unsets a variable for one scope and restores it afterwards.
 */
#include "framework/os/FWFileSystem.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

using corvanel::test::TempDir;
using corvanel::test::WriteBytes;

// An absolute XDG_CONFIG_HOME wins. An unset, empty or relative one falls back to HOME plus
// ".config", and with neither variable set the result is empty.
TEST(FWFolders, UserConfigurationFollowsXdgConfigHome) {
    TempDir dir;
    const std::string home = dir.File("home");
    struct Case {
        std::optional<std::string> configHome;
        std::string expected;
    };
    const Case cases[] = {
        {dir.File("config"), dir.File("config/")},
        {dir.File("config/"), dir.File("config/")},
        {std::nullopt, home + "/.config/"},
        {"", home + "/.config/"},
        {"relative/config", home + "/.config/"},  // only absolute values count
    };
    // HOME stays set for the whole loop while XDG_CONFIG_HOME is swapped per case; a nullopt value
    // unsets the variable.
    const ScopedEnvironment homeVariable("HOME", home);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.configHome.value_or("(unset)"));
        const ScopedEnvironment configVariable("XDG_CONFIG_HOME", c.configHome);
        EXPECT_EQ(GetFolderPath(FWFolderId::UserConfiguration), c.expected);
    }
    const ScopedEnvironment noHome("HOME", std::nullopt);
    const ScopedEnvironment noConfig("XDG_CONFIG_HOME", std::nullopt);
    EXPECT_EQ(GetFolderPath(FWFolderId::UserConfiguration), "");
}

TEST(FWFolders, DesktopFromUserDirsElseDesktopElseHome) {
    TempDir dir;
    const std::string home = dir.File("home");
    const std::string config = dir.File("config");
    std::filesystem::create_directories(home);
    std::filesystem::create_directories(config);
    const ScopedEnvironment homeVariable("HOME", home);
    const ScopedEnvironment configVariable("XDG_CONFIG_HOME", config);

    // Before a Desktop folder exists the home folder itself is returned; once the folder exists it
    // is preferred.
    EXPECT_EQ(GetFolderPath(FWFolderId::Desktop), home + "/");
    std::filesystem::create_directories(home + "/Desktop");
    EXPECT_EQ(GetFolderPath(FWFolderId::Desktop), home + "/Desktop/");

    struct Case {
        std::string userDirs;
        std::string expected;
    };
    // Only a well-formed XDG_DESKTOP_DIR line counts; leading spaces are allowed and $HOME is
    // expanded. A relative value, a missing closing quote or a commented-out line all fall back to
    // HOME plus "Desktop".
    const Case cases[] = {
        {"# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n", home + "/Schreibtisch/"},
        {"XDG_DOWNLOAD_DIR=\"$HOME/dl\"\n  XDG_DESKTOP_DIR=\"/srv/desk/\"\n", "/srv/desk/"},
        {"XDG_DESKTOP_DIR=\"relative\"\n", home + "/Desktop/"},
        {"XDG_DESKTOP_DIR=\"$HOME/unterminated\n", home + "/Desktop/"},
        {"#XDG_DESKTOP_DIR=\"/commented\"\n", home + "/Desktop/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.userDirs);
        // Each case overwrites the file, so lines from earlier cases do not carry over.
        WriteBytes(config + "/user-dirs.dirs", c.userDirs);
        EXPECT_EQ(GetFolderPath(FWFolderId::Desktop), c.expected);
    }
}
