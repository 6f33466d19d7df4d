/*
 * Writes time-stamped lines to a log file and keeps an optional in-memory tail of the same lines.
 * One mutex guards all state. Each public method takes the lock, and the *Locked and private
 * helpers assume it is already held. Before each line is written, Write refreshes the shared `now`
 * and lets LimitReached decide whether OpenLocked must rotate the file. OpenLocked reads the day
 * of the file's first stamp back into `fileDay`, which the age limit is measured from. Each block
 * goes to the file, if one is open, and then to the tail.
 */
#include "framework/core/FWLogStream.h"

#include "framework/base/FWStringConverter.h"
#include "framework/base/FWStringUtils.h"
#include "framework/base/FWTextDecoding.h"
#include "framework/base/FWTime.h"
#include "framework/core/FWLogStamp.h"
#include "framework/os/FWFile.h"
#include "framework/os/FWFileSystem.h"

namespace {

constexpr std::int64_t kSecondsPerDay = 86400;
// The first time stamp is read back from at most this many bytes at the start of the file.
constexpr std::uint32_t kStampBytes = 256;

std::int64_t CurrentTime() { return CurrentTimeMillis() / 1000; }

}  // namespace

FWLogStream::FWLogStream() = default;

FWLogStream::~FWLogStream() = default;

FWLogStream& FWLogStream::Instance() {
    // The object is created once and never deleted, so no destructor runs at exit.
    static FWLogStream* const processLog = new FWLogStream();
    return *processLog;
}

std::string_view FWLogStream::LevelPrefix(std::int32_t level) {
    switch (level) {
        case kLevelFatalError: return "FATAL ERROR: ";
        case kLevelError: return "ERROR: ";
        case kLevelWarning: return "WARNING: ";
        case kLevelDebug: return "DEBUG: ";
        case kLevelTrace: return "TRACE: ";
        default: return "";
    }
}

const FWStringConverter& FWLogStream::Converter() const {
    // With no converter set, the shared portable converter is used. Every stamp, and every reading
    // back of a stamp, goes through this so both use the same converter.
    return converter ? *converter : FWPortableConverter();
}

std::string FWLogStream::TimeStamp(std::int64_t time) const {
    // The format used here must match the one OpenLocked derives its date order from, or the first
    // stamp of an existing file cannot be read back.
    return timeFormat.empty() ? Converter().FormatTime(time) : Converter().FormatTime(time, timeFormat, false);
}

bool FWLogStream::LimitReached() const {
    // The size check comes before the write, so a file can grow past the maximum by the last block
    // written.
    if (maximumSize > 0 && size >= maximumSize) return true;
    // The age counts whole days: the span from fileDay to now, divided by kSecondsPerDay and
    // truncated. For example, 1.5 days gives 1, so a maximum of 1 first triggers after a full day.
    return maximumAge > 0 && SecondsBetween(fileDay, now, false) / kSecondsPerDay >= maximumAge;
}

void FWLogStream::Open(const std::string& logPath, bool rotate) {
    const std::lock_guard<std::mutex> guard(lock);
    OpenLocked(logPath, rotate);
}

void FWLogStream::OpenLocked(const std::string& logPath, bool rotate) {
    // The current file is closed before the existing one is examined, renamed or reopened.
    file.reset();
    path = logPath;
    now = CurrentTime();

    FWNotification ignored;
    FWFileStat stat;
    const bool exists = Stat(path, stat, kTimeKindNone, ignored);
    // A size of -1 marks a missing file until rotation below resets it to 0.
    size = exists ? static_cast<std::int64_t>(stat.size) : -1;

    bool rotationDue = !exists;
    if (exists) {
        FWFile existing(path, FWFile::kModeRead);
        std::string start;
        // A file that exists but cannot be read is rotated as if it had no usable stamp.
        if (!existing.Read(start, kStampBytes, 0)) {
            rotationDue = true;
        } else {
            // The stamp was written with the log's format, or with the converter's own one.
            const std::string order =
                Converter().DateOrderOf(timeFormat.empty() ? Converter().GetTimeFormat() : timeFormat);
            fileDay = FWReadStampDay(start, [this](std::int64_t time) { return TimeStamp(time); }, Converter(), order);
            // LimitReached needs fileDay and now set first. A first stamp later than now counts as
            // unreadable and forces rotation.
            rotationDue = rotate || fileDay > now || LimitReached();
        }
    }

    if (rotationDue) {
        // With no log file there is nothing to move, and the previous backup stays.
        if (exists) {
            const std::string backup = path + "~";
            // The old backup is deleted first, so the rename has a free target. Failures of both
            // calls are ignored.
            Delete(backup, true, ignored);
            Rename(path, backup, ignored);
        }
        // A fresh file is dated from the start of the current day, which is what the age limit
        // later measures from.
        fileDay = TruncateTime(now, kSecondsPerDay, false);
        size = 0;
    }
    // If OpenFile fails, file stays null, and Write then only feeds the tail.
    file.reset(OpenFile(path, "ab", false));
}

void FWLogStream::Close() {
    const std::lock_guard<std::mutex> guard(lock);
    file.reset();
}

void FWLogStream::Write(std::string_view text, std::string_view prefix) {
    const std::lock_guard<std::mutex> guard(lock);
    // With neither a file nor a tail, nothing is formatted at all.
    if (!file && tailSize <= 0) return;
    // LimitReached and the line stamps both read `now`, so it is refreshed before either is used.
    now = CurrentTime();
    if (file && LimitReached()) OpenLocked(path, true);

    std::string body = Dump(NormalizeLineBreaks(text));
    // Only one trailing line break is dropped. The single "\n" appended after Indent ends the
    // block, so "a\nb\n" becomes two stamped lines and not three.
    if (!body.empty() && body.back() == '\n') body.pop_back();
    std::string lineStart = TimeStamp(now);
    lineStart += ' ';
    lineStart += prefix;
    const std::string block = Indent(body, lineStart) + "\n";

    if (file) {
        // Size grows by the block length whether or not fwrite writes every byte.
        size += static_cast<std::int64_t>(block.size());
        std::fwrite(block.data(), 1, block.size(), file.get());
        // Each block is flushed so it reaches the file even if the process stops soon after.
        std::fflush(file.get());
    }
    if (tailSize > 0) AddToTail(block);
}

void FWLogStream::AddToTail(const std::string& block) {
    tailChanged = true;
    tail += block;
    const auto target = static_cast<std::size_t>(tailSize);
    // Trimming waits until the tail is over twice the target, so most writes only append. That is
    // why the tail holds between one and two times tailSize bytes.
    if (tail.size() <= 2 * target) return;
    // Keep the lines that start at or after (length - tail size).
    const std::size_t cut = tail.size() - target;
    // For example, with tailSize 100 and a 250-byte tail, cut is 150. The search starts at 149, so
    // a line beginning exactly at 150 is kept. If no line break is found, the tail is cut at byte
    // 150.
    const std::size_t lineEnd = tail.find('\n', cut - 1);
    tail.erase(0, lineEnd != std::string::npos ? lineEnd + 1 : cut);
}

void FWLogStream::Log(const FWNotification& notification) { Write(notification.GetText(), LevelPrefix(notification.GetLevel())); }

void FWLogStream::Log(std::string_view text) { Write(text, ""); }

void FWLogStream::SetMaximumAge(std::int32_t days) {
    const std::lock_guard<std::mutex> guard(lock);
    maximumAge = days;
}

void FWLogStream::SetMaximumSize(std::int32_t bytes) {
    const std::lock_guard<std::mutex> guard(lock);
    maximumSize = bytes;
}

void FWLogStream::SetTimeFormat(std::string_view format) {
    const std::lock_guard<std::mutex> guard(lock);
    timeFormat = format;
}

void FWLogStream::SetConverter(std::unique_ptr<FWStringConverter> newConverter) {
    const std::lock_guard<std::mutex> guard(lock);
    converter = std::move(newConverter);
}

void FWLogStream::SetTailSize(std::int32_t bytes) {
    const std::lock_guard<std::mutex> guard(lock);
    tailSize = bytes;
    // A size of 0 means no tail, so the lines kept so far go as well.
    if (tailSize <= 0) tail.clear();
}

std::string FWLogStream::GetTail() {
    const std::lock_guard<std::mutex> guard(lock);
    tailChanged = false;
    return tail;
}

bool FWLogStream::IsTailChanged() const {
    const std::lock_guard<std::mutex> guard(lock);
    return tailChanged;
}

std::int64_t FWLogStream::GetSize() const {
    const std::lock_guard<std::mutex> guard(lock);
    return size;
}

bool FWLogStream::IsOpen() const {
    const std::lock_guard<std::mutex> guard(lock);
    return file != nullptr;
}
