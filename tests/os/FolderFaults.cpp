/*
 * Replaces the C library's open and fsync for this test process so that tests can make folder
 * opens or syncs fail. Each replacement passes the call on to the next definition found by
 * dlsym(RTLD_NEXT), unless the fault stored in one process-wide atomic asks for a folder failure.
 * ScopedFolderFault sets that fault and resets it to None when it goes away.
 */
#include "tests/os/FolderFaults.h"

#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

std::atomic<corvanel::test::FolderFault> current{corvanel::test::FolderFault::None};

template <typename Function>
Function Next(const char* name) {
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

}  // namespace

namespace corvanel::test {

ScopedFolderFault::ScopedFolderFault(FolderFault fault) {
    current = fault;
}

ScopedFolderFault::~ScopedFolderFault() {
    current = FolderFault::None;
}

}  // namespace corvanel::test

extern "C" int open(const char* path, int flags, ...) {
    // Static, so the real function is looked up only on the first call.
    static const auto next = Next<int (*)(const char*, int, ...)>("open");
    if (current == corvanel::test::FolderFault::OpenFails && (flags & O_DIRECTORY) != 0) {
        errno = EACCES;
        return -1;
    }
    mode_t mode = 0;
    // The caller passes a third mode argument only with O_CREAT or O_TMPFILE, so reading it at any
    // other time is undefined; otherwise 0 is passed on, and open ignores it.
    if ((flags & (O_CREAT | O_TMPFILE)) != 0) {
        va_list arguments;
        va_start(arguments, flags);
        mode = static_cast<mode_t>(va_arg(arguments, int));
        va_end(arguments);
    }
    return next(path, flags, mode);
}

extern "C" int fsync(int descriptor) {
    static const auto next = Next<int (*)(int)>("fsync");
    struct stat entry {};
    // fstat limits the fault to folders, so syncing a regular file still succeeds while SyncFails
    // is set.
    if (current == corvanel::test::FolderFault::SyncFails && ::fstat(descriptor, &entry) == 0 && S_ISDIR(entry.st_mode)) {
        errno = EIO;
        return -1;
    }
    return next(descriptor);
}
