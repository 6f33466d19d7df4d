#include "app/cli/CheckOutput.h"

#include "framework/os/FWFile.h"
#include "framework/os/FWFileSystem.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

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
    std::error_code statusError;
    const std::filesystem::file_type type = std::filesystem::status(path, statusError).type();
    if (type == std::filesystem::file_type::character || type == std::filesystem::file_type::block ||
        type == std::filesystem::file_type::fifo || type == std::filesystem::file_type::socket) {
        // Replacing a device node or a pipe with a regular file would break it for everyone.
        FWFile file(path, FWFile::kModeWrite, false);
        if (file.Write(text)) return true;
        error = file.GetError().GetText();
        return false;
    }
    FWNotification failure;
    if (WriteFileAtomically(path, text, failure)) return true;
    error = failure.GetText();
    return false;
}
