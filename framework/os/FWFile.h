#pragma once

#include "framework/os/FWStream.h"

#include <cstdio>
#include <memory>
#include <string>
#include <utility>

/// A file on disk read or written as raw bytes. The constructor only stores its arguments;
/// the first Read, Seek or Write opens the file (a failed open leaves it closed, and the
/// next operation tries again). Used by one thread at a time.
class FWFile : public FWStream {
public:
    static constexpr int kModeAppend = 0;
    static constexpr int kModeWrite = 1;  // create or truncate
    static constexpr int kModeRead = 2;

    /// `inheritable` false keeps the descriptor out of child processes.
    FWFile(std::string filePath, int fileMode, bool isInheritable = false)
        : inheritable(isInheritable), mode(fileMode), path(std::move(filePath)) {}

    bool Read(std::string& out, std::uint32_t count, std::int64_t offset) override;
    bool Seek(std::int64_t position, bool fromEnd) override;
    std::int64_t Tell() const override;
    /// Writes and flushes, so that a full disk is reported here and not lost at close.
    bool Write(std::string_view data) override;
    /// Appends everything that can be read from `source`; on a read failure this file's
    /// error record becomes a copy of the source's.
    virtual bool CopyFrom(FWStream& source);

    const std::string& GetPath() const { return path; }
    int GetMode() const { return mode; }
    bool IsOpen() const { return file != nullptr; }

private:
    struct Closer {
        void operator()(std::FILE* stream) const { std::fclose(stream); }
    };

    /// Opens for reading ("read") or writing ("write") unless open; records FWECantOpen.
    bool EnsureOpen(const char* modeWord);

    bool inheritable;
    int mode;
    std::unique_ptr<std::FILE, Closer> file;
    std::string path;
};
