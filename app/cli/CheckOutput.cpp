#include "app/cli/CheckOutput.h"

#include "engine/ValidatorAddressList.h"
#include "framework/os/FWFileSystem.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

bool WritePiece(std::string_view piece) { return std::fwrite(piece.data(), 1, piece.size(), stdout) == piece.size(); }

}  // namespace

bool WriteStandardOutput(std::string_view text, std::string& error) {
    if (!WritePiece(text) || std::fflush(stdout) != 0) {
        error = std::strerror(errno);
        return false;
    }
    return true;
}

bool WriteViewFile(const std::string& path, const ValidatorAddressList& list, std::string_view prefix, std::string& error) {
    return WriteExportFile(path, [&list](const JobControl::ViewSink& sink) { return list.WriteViewText(sink); }, prefix, error);
}

bool WriteExportFile(const std::string& path, const ExportProducer& produce, std::string_view prefix, std::string& error) {
    if (path == "-") {
        if (!WritePiece(prefix) || !produce(WritePiece) || std::fflush(stdout) != 0) {
            error = std::strerror(errno);
            return false;
        }
        return true;
    }
    FWNotification failure;
    const auto produceWithPrefix = [&produce, prefix](const auto& write) {
        return (prefix.empty() || write(prefix)) && produce(write);
    };
    if (WriteFileAtomically(path, produceWithPrefix, failure)) {
        if (failure.GetLevel() == kLevelWarning) std::fprintf(stderr, "corvanel-check: warning: %s\n", failure.GetText().c_str());
        return true;
    }
    error = failure.GetText();
    return false;
}
