// Folders follow the XDG base-directory and user-dirs conventions, falling back to $HOME.
#include "framework/os/FWFileSystem.h"

#include "framework/os/FWPath.h"

#include <cstdlib>
#include <fstream>
#include <sys/stat.h>

namespace {

constexpr char kSep = '/';

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

std::string ConfigHome() {
    const std::string configured = Environment("XDG_CONFIG_HOME");
    if (IsAbsolute(configured)) return configured;
    const std::string home = Environment("HOME");
    return home.empty() ? std::string() : AppendSeparator(home, kSep) + ".config";
}

bool IsDirectory(const std::string& path) {
    struct stat entry {};
    return ::stat(path.c_str(), &entry) == 0 && S_ISDIR(entry.st_mode);
}

/// XDG_DESKTOP_DIR from user-dirs.dirs: a line XDG_DESKTOP_DIR="$HOME/Desktop" or an
/// absolute path in double quotes. Empty when absent or malformed.
std::string UserDirsDesktop(const std::string& configHome, const std::string& home) {
    if (configHome.empty()) return {};
    std::ifstream in(AppendSeparator(configHome, kSep) + "user-dirs.dirs");
    constexpr std::string_view kKey = "XDG_DESKTOP_DIR=\"";
    for (std::string line; std::getline(in, line);) {
        const std::size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line.compare(start, kKey.size(), kKey) != 0) continue;
        const std::size_t open = start + kKey.size();
        const std::size_t close = line.find('"', open);
        if (close == std::string::npos) return {};
        std::string value = line.substr(open, close - open);
        if (value.rfind("$HOME", 0) == 0) {
            if (home.empty()) return {};
            value = home + value.substr(5);
        }
        return IsAbsolute(value) ? value : std::string();
    }
    return {};
}

}  // namespace

std::string GetFolderPath(FWFolderId folderId) {
    const std::string home = Environment("HOME");
    switch (folderId) {
        case FWFolderId::UserConfiguration:
            return AppendSeparator(ConfigHome(), kSep);
        case FWFolderId::Desktop: {
            const std::string fromUserDirs = UserDirsDesktop(ConfigHome(), home);
            if (!fromUserDirs.empty()) return AppendSeparator(fromUserDirs, kSep);
            if (home.empty()) return {};
            const std::string desktop = AppendSeparator(home, kSep) + "Desktop";
            return AppendSeparator(IsDirectory(desktop) ? desktop : home, kSep);
        }
    }
    return {};
}
