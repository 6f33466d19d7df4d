#pragma once

namespace corvanel::test {

/// What the next folder calls of this test process do.
enum class FolderFault {
    None,
    OpenFails,  // opening a folder (O_DIRECTORY) fails with EACCES
    SyncFails,  // fsync of a folder fails with EIO
};

/// Makes folder opens or syncs fail while it lives. Running as root, a test cannot provoke
/// these failures through the file system, so this test binary defines open and fsync itself:
/// the linker binds the framework's calls to them, and they pass every call on to the C
/// library unless a fault is set. Not for use by several threads at once.
class ScopedFolderFault {
public:
    explicit ScopedFolderFault(FolderFault fault);
    ~ScopedFolderFault();
    ScopedFolderFault(const ScopedFolderFault&) = delete;
    ScopedFolderFault& operator=(const ScopedFolderFault&) = delete;
};

}  // namespace corvanel::test
