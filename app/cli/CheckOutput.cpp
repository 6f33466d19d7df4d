#include "app/cli/CheckOutput.h"

#include "framework/os/FWFileSystem.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

bool WriteStandardOutput(std::string_view text, std::string& error) {
    const std::size_t written = std::fwrite(text.data(), 1, text.size(), stdout);
    if (written != text.size() || std::fflush(stdout) != 0) {
        error = std::strerror(errno);
        return false;
    }
    return true;
}

bool WriteOutputFile(const std::string& path, std::string_view text, std::string& error) {
    if (path == "-") return WriteStandardOutput(text, error);
    FWNotification failure;
    if (WriteFileAtomically(path, text, failure)) return true;
    error = failure.GetText();
    return false;
}
