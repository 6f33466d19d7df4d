/*
 * Reads and writes files through a C stream that EnsureOpen opens on first use, in the mode given
 * at construction. Read and Seek work only in read mode, and Write only in write or append mode.
 * Failures never throw: they fill `error` and return false. CopyFrom drives a source stream's Read
 * and this file's Write in chunks of kChunkSize.
 */
#include "framework/os/FWFile.h"

#include "framework/base/FWException.h"
#include "framework/os/FWFileSystem.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>

namespace {

// The step size for each fread call in Read and for each source read in CopyFrom.
constexpr std::size_t kChunkSize = 100000;

/// Bytes left between `position` and the end of the file at `path`, 0 when unknown.
std::uint64_t RemainingBytes(const std::string& path, std::int64_t position) {
    std::error_code failed;
    const std::uintmax_t size = std::filesystem::file_size(path, failed);
    // Missing file, negative position or position at or past the end all give 0. Example: a file
    // of 250000 bytes at position 100000 gives 150000.
    if (failed || position < 0 || size <= static_cast<std::uint64_t>(position)) return 0;
    return size - static_cast<std::uint64_t>(position);
}

}  // namespace

bool FWFile::EnsureOpen(const char* modeWord) {
    if (file) return true;
    // Any mode other than read or write opens for appending.
    const char* modeString = mode == kModeRead ? "rb" : (mode == kModeWrite ? "wb" : "ab");
    file.reset(OpenFile(path, modeString, inheritable));
    if (file) return true;
    error = FWECantOpen::Make(path, modeWord, CErrorText(errno));
    return false;
}

bool FWFile::Read(std::string& out, std::uint32_t count, std::int64_t offset) {
    if (mode != kModeRead || path.empty()) {
        error = FWEOperationNotAvailable::Make("read");
        return false;
    }
    if (!EnsureOpen("read")) return false;
    // kCurrentPosition reads from wherever the stream stands. Any other offset seeks first.
    if (offset != kCurrentPosition && !Seek(offset, false)) return false;

    const bool toEnd = count == kReadToEnd;
    // One allocation for a whole-file read instead of a chain of doublings and copies; the
    // extra chunk holds the last read, which finds the end.
    const std::uint64_t room = RemainingBytes(path, Tell()) + kChunkSize;
    // Example: a 250000-byte file read to its end from position 0 reserves 350000. It then reads
    // 100000, 100000 and 50000, and the short last read stops the loop.
    out.reserve(out.size() + static_cast<std::size_t>(toEnd ? room : std::min<std::uint64_t>(room, count)));

    std::uint64_t left = count;
    while (toEnd || left > 0) {
        const std::size_t wanted = toEnd ? kChunkSize : static_cast<std::size_t>(std::min<std::uint64_t>(left, kChunkSize));
        const std::size_t start = out.size();
        out.resize(start + wanted);
        const std::size_t got = std::fread(out.data() + start, 1, wanted, file.get());
        out.resize(start + got);
        if (std::ferror(file.get())) {
            // A failed read is not the end of the file: report it instead of a short result.
            error = FWEOperationFailed::Make("read", CErrorText(errno));
            std::clearerr(file.get());
            return false;
        }
        // Errors were ruled out just above, so a short read here means the end of the file.
        if (got < wanted) break;
        if (!toEnd) left -= got;
    }
    return true;
}

bool FWFile::Seek(std::int64_t position, bool fromEnd) {
    if (mode != kModeRead || path.empty()) {
        error = FWEOperationNotAvailable::Make("seek");
        return false;
    }
    if (!EnsureOpen("read")) return false;
    // From the end, `position` counts backwards, so Seek(10, true) lands 10 bytes before the end.
    // From the start, the fseek is skipped when the stream is already there.
    const bool moved = fromEnd ? std::fseek(file.get(), -position, SEEK_END) == 0
                               : (Tell() == position || std::fseek(file.get(), position, SEEK_SET) == 0);
    if (!moved) {
        error = FWESizeExceeded::Make(path);
        return false;
    }
    return true;
}

// Reports 0 for a file not yet opened.
std::int64_t FWFile::Tell() const { return file ? std::ftell(file.get()) : 0; }

bool FWFile::Write(std::string_view data) {
    if ((mode != kModeAppend && mode != kModeWrite) || path.empty()) {
        error = FWEOperationNotAvailable::Make("write");
        return false;
    }
    if (!EnsureOpen("write")) return false;
    const std::size_t written = std::fwrite(data.data(), 1, data.size(), file.get());
    // Flushing after each write makes a full disk show up in this call.
    if (written < data.size() || std::fflush(file.get()) != 0) {
        error = FWEOperationFailed::Make("write", CErrorText(errno));
        std::clearerr(file.get());
        return false;
    }
    return true;
}

bool FWFile::CopyFrom(FWStream& source) {
    std::string buffer;
    for (;;) {
        buffer.clear();
        // Each pass reads into an emptied buffer, so Write gets only the new chunk.
        if (!source.Read(buffer, kChunkSize, kCurrentPosition)) {
            error = source.GetError();
            return false;
        }
        if (!Write(buffer)) return false;
        // An empty read marks the source's end. The empty Write just before it still opens the
        // target, so an empty source creates or truncates the file.
        if (buffer.empty()) return true;
    }
}
