// Entries are looked up with statx so that a file system's birth time serves as the creation time.
#include "framework/os/FWFileSystem.h"

#include "framework/base/FWException.h"
#include "framework/os/FWPath.h"

#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/time.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr char kSep = '/';
constexpr std::int64_t kLastUtcTime = 4354819199;  // 2107-12-31 23:59:59 UTC, excluded

bool Fail(FWNotification& error, std::string_view operation) {
    error = FWEOperationFailed::Make(operation, SystemErrorText(errno));
    return false;
}

std::int64_t UtcTime(std::int64_t seconds) { return seconds > 0 && seconds < kLastUtcTime ? seconds : 0; }

/// Times of a file system that stores local wall-clock time (FAT). The kernel turns such a
/// stamp into UTC with one fixed offset (its own time zone, normally 0, which the C library
/// no longer reports); undo that, then read the wall clock as local time of its own date,
/// so that a summer stamp seen in winter is not an hour off.
std::int64_t LocalStoredTime(std::int64_t seconds) {
    struct timeval now {};
    struct timezone kernelZone {};
    if (::syscall(SYS_gettimeofday, &now, &kernelZone) != 0) kernelZone.tz_minuteswest = 0;
    ::tzset();
    std::int64_t result = seconds - std::int64_t{kernelZone.tz_minuteswest} * 60 + ::timezone;
    const std::time_t probe = static_cast<std::time_t>(result - 3600);
    std::tm parts{};
    if (::localtime_r(&probe, &parts) != nullptr && parts.tm_isdst > 0) result -= 3600;
    return result < 0 || result > kLastUtcTime - 1 ? -1 : result;
}

bool IsExistingDirectory(const std::string& path) {
    FWFileStat stat;
    FWNotification ignored;
    return Stat(path, stat, kTimeKindNone, ignored) && !stat.isFile;
}

}  // namespace

bool Delete(const std::string& path, bool ignoreMissing, FWNotification& error) {
    if (::unlink(LongPath(path).c_str()) == 0) return true;
    if (ignoreMissing && (errno == ENOENT || errno == ENOTDIR)) return true;
    return Fail(error, "delete");
}

bool Rename(const std::string& from, const std::string& to, FWNotification& error) {
    if (::rename(LongPath(from).c_str(), LongPath(to).c_str()) == 0) return true;
    return Fail(error, "rename");
}

bool Stat(const std::string& path, FWFileStat& stat, int timeKind, FWNotification& error) {
    if (timeKind < kTimeKindChoose || timeKind > kTimeKindNone) {
        error = FWEInternal::Make(std::string(__FILE__) + ":" + std::to_string(__LINE__));
        return false;
    }
    struct statx entry {};
    const std::string target = LongPath(StripSeparator(path, kSep));
    if (::statx(AT_FDCWD, target.c_str(), 0, STATX_BASIC_STATS | STATX_BTIME, &entry) != 0) return Fail(error, "stat");

    if (timeKind == kTimeKindChoose) {
        const std::string system = GetFileSystemName(path);
        timeKind = system == "FAT" || system == "VFAT" || system == "HPFS" ? kTimeKindLocal : kTimeKindUtc;
    }
    stat.readOnly = (entry.stx_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
    stat.size = entry.stx_size;
    stat.timeKind = timeKind;
    stat.isFile = !S_ISDIR(entry.stx_mode);

    // A file system without birth times reports creation time 0 ("unknown").
    const std::int64_t born = (entry.stx_mask & STATX_BTIME) != 0 ? entry.stx_btime.tv_sec : 0;
    switch (timeKind) {
        case kTimeKindUtc:
            stat.accessTime = UtcTime(entry.stx_atime.tv_sec);
            stat.creationTime = UtcTime(born);
            stat.modificationTime = UtcTime(entry.stx_mtime.tv_sec);
            break;
        case kTimeKindLocal:
            stat.accessTime = LocalStoredTime(entry.stx_atime.tv_sec);
            stat.creationTime = born == 0 ? 0 : LocalStoredTime(born);
            stat.modificationTime = LocalStoredTime(entry.stx_mtime.tv_sec);
            break;
        default:
            stat.accessTime = stat.creationTime = stat.modificationTime = -1;
            break;
    }
    return true;
}

bool MakeDirectory(const std::string& path, bool recursive, FWNotification& error) {
    // The directories to create, the path itself first and its topmost missing ancestor last.
    std::vector<std::string> missing;
    if (recursive) {
        for (std::string current = path; !current.empty() && current != GetRoot(current);
             current = GetParent(current, kSep)) {
            if (IsExistingDirectory(current)) break;
            missing.push_back(current);
        }
    } else {
        missing.push_back(path);
    }
    for (auto directory = missing.rbegin(); directory != missing.rend(); ++directory) {
        if (::mkdir(LongPath(*directory).c_str(), 0777) != 0) return Fail(error, "mkdir: " + *directory);
    }
    return true;
}

bool SetCurrentDirectory(const std::string& path) { return ::chdir(LongPath(path).c_str()) == 0; }

std::string GetModulePath() {
    std::string buffer(256, '\0');
    for (;;) {
        const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (length < 0) return {};
        if (static_cast<std::size_t>(length) < buffer.size()) {
            buffer.resize(static_cast<std::size_t>(length));
            return buffer;
        }
        buffer.resize(buffer.size() * 2);
    }
}

bool IsSameFile(const std::string& first, const std::string& second) {
    struct stat a {};
    struct stat b {};
    return ::stat(first.c_str(), &a) == 0 && ::stat(second.c_str(), &b) == 0 && a.st_dev == b.st_dev &&
           a.st_ino == b.st_ino;
}
