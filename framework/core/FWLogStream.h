#pragma once

#include "framework/base/FWNotification.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

class FWStringConverter;

/// Writes time-stamped lines to a log file that it rotates by size and age (the old file moves
/// to the path followed by "~"), and keeps an optional in-memory tail of the same lines.
/// Without a file and without a tail, writes are discarded. Writing never throws.
/// Thread-safe: every operation takes the log's lock, so lines of different threads never mix.
class FWLogStream {
public:
    FWLogStream();
    FWLogStream(const FWLogStream&) = delete;
    FWLogStream& operator=(const FWLogStream&) = delete;
    virtual ~FWLogStream();

    /// The process-wide log. It starts without file and tail and is never destroyed, so threads
    /// that outlive main may still log; the C run time closes its file at exit.
    static FWLogStream& Instance();

    /// Opens (or reopens) `path` for appending. The file is first moved to the backup name when
    /// `rotate` is set, when it is missing, when its first time stamp cannot be read or lies after
    /// today, or when it has reached the size or age limit. A file that cannot be opened leaves
    /// the log without a file.
    void Open(const std::string& path, bool rotate);
    /// Closes the file; the tail stays.
    void Close();

    /// Appends `text` as one or more lines, each starting with the time stamp, a blank and
    /// `prefix`. Line breaks become "\n", unprintable bytes read "<XX>", and one trailing line
    /// break is dropped.
    void Write(std::string_view text, std::string_view prefix);
    /// Writes the notification's text with its level's prefix ("FATAL ERROR: ", "ERROR: ",
    /// "WARNING: ", "DEBUG: ", "TRACE: "; none for the other levels).
    void Log(const FWNotification& notification);
    void Log(std::string_view text);

    /// Limits: 0 or less means none. The age is in whole days (local wall-clock time) since the
    /// day the file was begun; the size in bytes.
    void SetMaximumAge(std::int32_t days);
    void SetMaximumSize(std::int32_t bytes);
    /// The strftime format of the time stamps; empty uses the converter's own time format.
    void SetTimeFormat(std::string_view format);
    /// Null uses the shared portable converter.
    void SetConverter(std::unique_ptr<FWStringConverter> newConverter);
    /// The tail keeps about this many bytes of the latest lines (between one and two times as
    /// many, starting at a line start); 0 keeps none.
    void SetTailSize(std::int32_t bytes);

    /// A copy of the tail; clears the changed mark.
    std::string GetTail();
    /// Whether lines were added to the tail since GetTail was last called.
    bool IsTailChanged() const;
    /// Bytes in the current file; -1 while none was opened.
    std::int64_t GetSize() const;
    bool IsOpen() const;

    /// The prefix that Log writes for a notification level.
    static std::string_view LevelPrefix(std::int32_t level);

private:
    struct Closer {
        void operator()(std::FILE* stream) const { std::fclose(stream); }
    };

    void OpenLocked(const std::string& logPath, bool rotate);
    bool LimitReached() const;
    std::string TimeStamp(std::int64_t time) const;
    const FWStringConverter& Converter() const;
    void AddToTail(const std::string& block);

    std::unique_ptr<std::FILE, Closer> file;
    std::string path;
    std::int64_t size = -1;
    std::int64_t fileDay = 0;
    std::string tail;
    std::int32_t tailSize = 0;
    bool tailChanged = false;
    std::int64_t now = 0;
    std::string timeFormat;
    std::int32_t maximumAge = 0;
    std::int32_t maximumSize = 2147483647;
    std::unique_ptr<FWStringConverter> converter;
    mutable std::mutex lock;
};
