/*
 * Puts a shell script named xdg-open in a temporary folder at the front of PATH for the object's
 * lifetime. The script appends its first argument as a line to opened.txt next to itself. Opened
 * rereads that file while pumping events until enough lines appear or the wait ends.
 */
#include "tests/gui/support/FakeOpener.h"

#include "tests/gui/support/GuiTestApplication.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace corvanel::test {

FakeOpener::FakeOpener() {
    const std::filesystem::path script = folder.Path() / "xdg-open";
    WriteBytes(script, "#!/bin/sh\nprintf '%s\\n' \"$1\" >> \"$(dirname \"$0\")/opened.txt\"\n");
    // owner_all makes the script executable, so the shell can find it through PATH.
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    // When PATH is unset, only the temporary folder is searched.
    const char* oldPath = std::getenv("PATH");
    path = std::make_unique<ScopedEnvironment>(
        "PATH", folder.Path().string() + (oldPath != nullptr ? ":" + std::string(oldPath) : std::string()));
}

std::vector<std::string> FakeOpener::Opened(std::size_t count, std::chrono::milliseconds wait) const {
    const std::filesystem::path record = folder.Path() / "opened.txt";
    std::vector<std::string> lines;
    // Lines are cleared on each call, so every read takes the whole file afresh rather than adding
    // to it.
    const auto read = [&] {
        lines.clear();
        std::ifstream in(record);
        for (std::string line; std::getline(in, line);) {
            lines.push_back(line);
        }
        return lines.size() >= count;
    };
    PumpEvents(read, wait);
    // A last read after pumping returns what is on disk even when the wait ran out, which may be
    // fewer than count lines.
    read();
    return lines;
}

}  // namespace corvanel::test
