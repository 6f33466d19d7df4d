// Whole-file replacement by write, fsync and rename(2) in the target's folder; rename is atomic there.
#include "framework/os/FWFileSystem.h"

#include "framework/base/FWException.h"
#include "framework/os/FWPath.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char kSep = '/';

/// Writes every byte of `data` to the descriptor, retrying after interruptions.
bool WriteFully(int descriptor, std::string_view data) {
    while (!data.empty()) {
        const ssize_t written = ::write(descriptor, data.data(), data.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

/// Closes the descriptor and removes the temporary file unless released.
class TemporaryFile {
public:
    TemporaryFile() = default;
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile() {
        Close();
        if (!name.empty()) ::unlink(name.c_str());
    }

    /// Creates a new file next to `target` with `permissions` (before the umask).
    bool Create(const std::string& target, mode_t permissions) {
        std::random_device random;
        const std::string prefix = DirName(target, kSep) + "." + BaseName(target, kSep) + ".tmp-";
        for (int attempt = 0; attempt < 100; ++attempt) {
            const std::string candidate = prefix + std::to_string(random());
            descriptor = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, permissions);
            if (descriptor >= 0) {
                name = candidate;
                return true;
            }
            if (errno != EEXIST) return false;
        }
        return false;
    }

    bool WriteAndSync(const FWContentProducer& produce) {
        return produce([this](std::string_view piece) { return WriteFully(descriptor, piece); }) &&
               ::fsync(descriptor) == 0 && Close();
    }

    int Descriptor() const { return descriptor; }
    const std::string& Name() const { return name; }
    /// The file now lives under another name; keep it.
    void Release() { name.clear(); }

private:
    bool Close() {
        if (descriptor < 0) return true;
        const int result = ::close(descriptor);
        descriptor = -1;
        return result == 0;
    }

    int descriptor = -1;
    std::string name;
};

/// The folder of the target, opened before anything changes so that after the rename only the
/// sync that makes the rename durable remains. A folder that can be written and searched but
/// not read (mode 0300) cannot be opened, yet it takes the new file all the same: a failed
/// open only means that the sync cannot be done.
class Folder {
public:
    Folder() = default;
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    ~Folder() {
        if (descriptor >= 0) ::close(descriptor);
    }

    void Open(const std::string& path) {
        descriptor = ::open(path.empty() ? "." : path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (descriptor < 0) openError = errno;
    }

    /// False with errno set when the folder could not be synced, or not even opened. A file
    /// system that cannot sync folders (EINVAL) has nothing to make durable.
    bool Sync() const {
        if (descriptor < 0) {
            errno = openError;
            return false;
        }
        return ::fsync(descriptor) == 0 || errno == EINVAL;
    }

private:
    int descriptor = -1;
    int openError = 0;
};

bool Fail(FWNotification& error, std::string_view operation) {
    error = FWEOperationFailed::Make(operation, SystemErrorText(errno));
    return false;
}

/// The file a path names, following symbolic links, so that replacing a linked file
/// keeps the link.
std::string ResolvedTarget(const std::string& path) {
    struct stat entry {};
    if (::lstat(path.c_str(), &entry) != 0 || !S_ISLNK(entry.st_mode)) return path;
    char resolved[PATH_MAX];
    return ::realpath(path.c_str(), resolved) != nullptr ? std::string(resolved) : path;
}

/// Writes into an existing device, pipe or socket as it is: renaming a regular file over it
/// would replace the node itself (for root, even /dev/null) and break it for everyone.
bool WriteInPlace(const std::string& target, const FWContentProducer& produce, FWNotification& error) {
    const int descriptor = ::open(target.c_str(), O_WRONLY | O_CLOEXEC);
    if (descriptor < 0) return Fail(error, "write");
    const bool written = produce([descriptor](std::string_view piece) { return WriteFully(descriptor, piece); });
    const int reason = errno;
    const bool closed = ::close(descriptor) == 0;
    if (!written) errno = reason;
    return (written && closed) || Fail(error, "write");
}

}  // namespace

bool WriteFileAtomically(const std::string& path, std::string_view data, FWNotification& error) {
    return WriteFileAtomically(path, [data](const auto& write) { return write(data); }, error);
}

bool WriteFileAtomically(const std::string& path, const FWContentProducer& produce, FWNotification& error) {
    const std::string target = ResolvedTarget(LongPath(path));
    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (exists && (S_ISCHR(old.st_mode) || S_ISBLK(old.st_mode) || S_ISFIFO(old.st_mode) || S_ISSOCK(old.st_mode)))
        return WriteInPlace(target, produce, error);
    const bool replacing = exists && S_ISREG(old.st_mode);

    Folder folder;
    folder.Open(DirName(target, kSep));
    TemporaryFile temporary;
    if (!temporary.Create(target, 0666)) return Fail(error, "write");
    // The new file keeps the permissions of the one it replaces; a new file gets the usual
    // 0666 less the umask, as any other file the program creates.
    if (replacing && ::fchmod(temporary.Descriptor(), old.st_mode & 07777) != 0) return Fail(error, "write");
    if (!temporary.WriteAndSync(produce)) return Fail(error, "write");
    if (::rename(temporary.Name().c_str(), target.c_str()) != 0) return Fail(error, "rename");
    temporary.Release();

    // The file holds the new content now; a folder that cannot be synced (or opened for it)
    // only leaves doubt whether the rename survives a system crash, which is no failed write.
    error = FWNotification();
    if (!folder.Sync()) {
        const FWNotification failure = FWEOperationFailed::Make("sync folder", SystemErrorText(errno));
        error = FWNotification(failure.GetText(), failure.GetCode(), kLevelWarning);
    }
    return true;
}
