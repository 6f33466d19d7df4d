/*
 * Checks WriteFileAtomically, which replaces a file's content and reports problems through a
 * FWNotification passed by reference. The tests cover several cases: replacing keeps the old
 * permission bits, a link's target gets the new content, failures keep the old state, and a pipe
 * is written in place. A folder sync that fails after the rename yields true with a warning, while
 * a clean success clears the notification. Counting the entries in the folder shows that no
 * temporary file is left beside the target. ScopedFolderFault makes the folder open or sync fail
 * even where mode bits cannot.
 */
#include "framework/base/FWException.h"
#include "framework/os/FWFileSystem.h"
#include "tests/os/FolderFaults.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using corvanel::test::FolderFault;
using corvanel::test::ReadBytes;
using corvanel::test::ScopedFolderFault;
using corvanel::test::TempDir;
using corvanel::test::WriteBytes;
namespace fs = std::filesystem;

namespace {

// Counts only the folder's direct entries, not those in subfolders.
std::size_t EntryCount(const fs::path& folder) {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

// Masking with 07777 keeps the permission, setuid, setgid and sticky bits and drops the file type.
// If stat fails the test is marked failed and 0 comes back from the zeroed struct.
mode_t Permissions(const std::string& path) {
    struct stat entry {};
    EXPECT_EQ(stat(path.c_str(), &entry), 0);
    return entry.st_mode & 07777;
}

}  // namespace

TEST(FWAtomicWrite, ReplacesContentAndKeepsPermissions) {
    TempDir dir;
    const std::string path = dir.File("Corvanel.ini");
    // The old content is longer than the new one, so a write in place that did not truncate would
    // leave a tail behind.
    WriteBytes(path, "old content that is longer");
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);

    FWNotification error;
    // The explicit length 6 keeps the embedded NUL, so binary content must pass through unchanged.
    ASSERT_TRUE(WriteFileAtomically(path, std::string("new\0\r\n", 6), error)) << error.GetText();
    EXPECT_EQ(ReadBytes(path), std::string("new\0\r\n", 6));
    EXPECT_EQ(Permissions(path), 0640u);
    EXPECT_EQ(EntryCount(dir.Path()), 1u);  // no temporary file left

    ASSERT_TRUE(WriteFileAtomically(dir.File("fresh"), "", error));
    EXPECT_EQ(ReadBytes(dir.File("fresh")), "");
    // The umask can only be read by setting it, so it is set to 0 and restored at once. With mask
    // 022 a new file should get 0644.
    const mode_t mask = umask(0);
    umask(mask);
    EXPECT_EQ(Permissions(dir.File("fresh")), 0666u & ~mask);
}

TEST(FWAtomicWrite, ReplacesTheFileBehindASymbolicLink) {
    TempDir dir;
    WriteBytes(dir.File("real"), "old");
    fs::create_symlink("real", dir.Path() / "link");
    FWNotification error;
    ASSERT_TRUE(WriteFileAtomically(dir.File("link"), "new", error)) << error.GetText();
    // The link itself must stay a link, and the file it names gets the new content.
    EXPECT_TRUE(fs::is_symlink(dir.Path() / "link"));
    EXPECT_EQ(ReadBytes(dir.File("real")), "new");
}

TEST(FWAtomicWrite, FailureLeavesOldStateAndNoTemporaryFile) {
    TempDir dir;
    fs::create_directories(dir.Path() / "target" / "inner");
    WriteBytes(dir.File("target/inner/keep"), "kept");
    WriteBytes(dir.File("file"), "x");
    struct Case {
        std::string path;
        std::string text;
    };
    // The three cases are a non-empty folder as target, where the rename fails; a missing parent
    // folder; and a regular file used as a parent. Each must leave exactly the two original
    // entries.
    const Case cases[] = {
        {dir.File("target"), "rename operation failed (Is a directory)"},
        {dir.File("missing/f"), "write operation failed (No such file or directory)"},
        {dir.File("file/f"), "write operation failed (Not a directory)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        FWNotification error;
        EXPECT_FALSE(WriteFileAtomically(c.path, "data", error));
        EXPECT_EQ(error.GetText(), c.text);
        EXPECT_EQ(error.GetCode(), FWEOperationFailed::kCode);
        EXPECT_EQ(EntryCount(dir.Path()), 2u);
    }
    EXPECT_EQ(ReadBytes(dir.File("target/inner/keep")), "kept");
    EXPECT_EQ(ReadBytes(dir.File("file")), "x");
}

TEST(FWAtomicWrite, AFolderThatCannotBeReadIsWrittenWithASyncWarning) {
    // A folder of mode 0300 takes the new file by write and rename, but cannot be opened for
    // its sync. Root is not stopped by mode bits, so the fault injector makes the open fail.
    TempDir dir;
    const std::string path = dir.File("Corvanel.ini");
    WriteBytes(path, "old");
    FWNotification error;
    {
        // The fault applies only inside this block, so the later writes run without it.
        const ScopedFolderFault fault(FolderFault::OpenFails);
        EXPECT_TRUE(WriteFileAtomically(path, "new", error));
    }
    EXPECT_EQ(ReadBytes(path), "new");
    EXPECT_EQ(EntryCount(dir.Path()), 1u);
    EXPECT_EQ(error.GetText(), "sync folder operation failed (Permission denied)");
    EXPECT_EQ(error.GetCode(), FWEOperationFailed::kCode);
    EXPECT_EQ(error.GetLevel(), kLevelWarning);

    // The same through the mode bits, where they count.
    if (geteuid() != 0) {
        // 0300 allows writing and entering the folder but not reading it. It is set back to 0700
        // before any check, so a failed expectation cannot leave a folder that TempDir cannot
        // remove.
        ASSERT_EQ(chmod(dir.Path().c_str(), 0300), 0);
        const bool written = WriteFileAtomically(path, "newer", error);
        ASSERT_EQ(chmod(dir.Path().c_str(), 0700), 0);
        EXPECT_TRUE(written);
        EXPECT_EQ(ReadBytes(path), "newer");
        EXPECT_EQ(error.GetText(), "sync folder operation failed (Permission denied)");
    }
}

TEST(FWAtomicWrite, AFolderSyncFailingAfterTheRenameIsAWarningNotAFailure) {
    TempDir dir;
    const std::string path = dir.File("Corvanel.ini");
    WriteBytes(path, "old");
    // The notification starts with stale text, code 1 and error level, so the test sees it
    // overwritten by the warning and later cleared by a clean success.
    FWNotification error(std::string("stale"), 1, kLevelError);
    {
        const ScopedFolderFault fault(FolderFault::SyncFails);
        EXPECT_TRUE(WriteFileAtomically(path, "new", error));
    }
    EXPECT_EQ(ReadBytes(path), "new");
    EXPECT_EQ(EntryCount(dir.Path()), 1u);
    EXPECT_EQ(error.GetText(), "sync folder operation failed (Input/output error)");
    EXPECT_EQ(error.GetCode(), FWEOperationFailed::kCode);
    EXPECT_EQ(error.GetLevel(), kLevelWarning);

    // Without the fault a success leaves no record at all.
    ASSERT_TRUE(WriteFileAtomically(path, "newer", error));
    EXPECT_EQ(error.GetText(), "");
    EXPECT_EQ(error.GetCode(), 0);
}

TEST(FWAtomicWrite, WritesIntoAPipeInPlaceInsteadOfReplacingIt) {
    TempDir dir;
    const std::string pipe = dir.File("pipe");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    // An open read end lets the writer open the pipe without blocking.
    const int reader = open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);

    FWNotification error;
    ASSERT_TRUE(WriteFileAtomically(pipe, "through", error)) << error.GetText();

    char buffer[16] = {};
    // "through" is 7 bytes; the zero-filled buffer ends the string for the comparison.
    EXPECT_EQ(read(reader, buffer, sizeof buffer), 7);
    EXPECT_EQ(std::string(buffer), "through");
    close(reader);
    // The folder must still hold a pipe, and only one entry, so no rename put a regular file in
    // its place.
    EXPECT_TRUE(fs::is_fifo(pipe));
    EXPECT_EQ(EntryCount(dir.Path()), 1u);
}
