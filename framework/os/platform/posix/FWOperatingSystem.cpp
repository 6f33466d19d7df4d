// The operating system text comes from uname(): the system name and the first two numbers of
// its release ("6.1.0-18-amd64" reads 6.1).
#include "framework/os/FWOperatingSystem.h"

#include <string_view>
#include <sys/utsname.h>

namespace {

// The leading "major.minor" of a release text, or of as much of it as there is.
std::string MajorMinor(std::string_view release) {
    std::size_t end = 0;
    int dots = 0;
    while (end < release.size()) {
        const char c = release[end];
        if (c == '.') {
            if (++dots == 2) break;
        } else if (c < '0' || c > '9') {
            break;
        }
        ++end;
    }
    std::string_view number = release.substr(0, end);
    while (number.ends_with('.')) number.remove_suffix(1);
    return std::string(number);
}

}  // namespace

std::string OperatingSystemText() {
    utsname names{};
    if (uname(&names) != 0 || names.sysname[0] == '\0') return "Unknown";
    std::string text = names.sysname;
    const std::string number = MajorMinor(names.release);
    if (!number.empty()) text += " " + number;
    return text;
}
