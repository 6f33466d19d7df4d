#pragma once

#include "framework/base/FWNotification.h"

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

/// What `Stat` learns about one directory entry. Times are seconds since 1970-01-01 UTC.
struct FWFileStat {
    std::int64_t accessTime = 0;
    std::int64_t creationTime = 0;
    std::int64_t modificationTime = 0;
    bool readOnly = false;
    std::uint64_t size = 0;
    int timeKind = 3;
    bool isFile = true;
};

/// How `Stat` converts times: 0 lets it choose from the file system, 1 = stored in UTC,
/// 2 = stored in local time (FAT), 3 = times not wanted (all -1).
inline constexpr int kTimeKindChoose = 0;
inline constexpr int kTimeKindUtc = 1;
inline constexpr int kTimeKindLocal = 2;
inline constexpr int kTimeKindNone = 3;

// The utilities below that can fail return false and fill `error` (prepared by the caller
// with code 0); the caller raises it with its own source location. None of them throws.

/// Deletes a file; a missing file or path counts as success when `ignoreMissing`.
bool Delete(const std::string& path, bool ignoreMissing, FWNotification& error);
/// Moves `from` to `to`, replacing an existing `to`.
bool Rename(const std::string& from, const std::string& to, FWNotification& error);
/// Fills `stat` for the entry at `path` (one trailing '/' ignored).
bool Stat(const std::string& path, FWFileStat& stat, int timeKind, FWNotification& error);
/// Creates the directory; with `recursive` also every missing ancestor, and an existing
/// directory is success.
bool MakeDirectory(const std::string& path, bool recursive, FWNotification& error);
/// True when both paths name one existing file (the same file under another name, through a
/// link, or a hard link to it); false when either does not exist.
bool IsSameFile(const std::string& first, const std::string& second);
/// Makes `path` the process's current directory; true on success.
bool SetCurrentDirectory(const std::string& path);

/// Opens a C stream with a fopen mode string; with `inheritable` false the descriptor is
/// closed in child processes. Returns null with errno set on failure; the caller owns it.
std::FILE* OpenFile(const std::string& path, const char* modeString, bool inheritable);

/// Replaces the file at `path` with `data` so that a crash leaves either the old or the
/// new content: a temporary file in the same folder is written and synced, takes the old
/// file's permissions, and is renamed over the target, then the folder is synced. A device,
/// pipe or socket at `path` is written to in place instead (replacing the node would break it).
/// False on failure, with the reason in `error`; the temporary file is then removed and the
/// old file is untouched. True once the file holds `data`; `error` is then reset, or holds a
/// warning (level kLevelWarning, "sync folder operation failed (...)") when the folder could
/// not be synced after the rename, or not opened to be synced (a folder that can be written
/// but not read): the write took place but may not survive a system crash.
bool WriteFileAtomically(const std::string& path, std::string_view data, FWNotification& error);

/// Hands a file's content over piece by piece: calls `write` with each piece in order and
/// returns false as soon as a call of `write` returns false (the write failed).
using FWContentProducer = std::function<bool(const std::function<bool(std::string_view piece)>& write)>;

/// WriteFileAtomically with the content handed over by `produce`, so that it never needs to be
/// in memory whole. A producer that returns false fails the write like a failed write.
bool WriteFileAtomically(const std::string& path, const FWContentProducer& produce, FWNotification& error);

/// The name of the file system that holds `path` (vfat and msdos read "FAT"); empty when
/// it cannot be told.
std::string GetFileSystemName(const std::string& path);

/// The folders the program asks the system for.
enum class FWFolderId {
    UserConfiguration,  // per-user settings: $XDG_CONFIG_HOME, else $HOME/.config
    Desktop,            // the user's desktop, else the home folder
};
/// The folder's path with a trailing '/'; empty when it cannot be found.
std::string GetFolderPath(FWFolderId folderId);
/// The full path of the running executable.
std::string GetModulePath();

/// The MIME type of content that is not text.
inline std::string OctetStreamType() { return "application/octet-stream"; }

/// The system's message for an error number, trimmed, with "%1".."%3" shown as "[]".
std::string SystemErrorText(int code);
/// The C library's message for an errno value, trimmed.
std::string CErrorText(int errorNumber);
