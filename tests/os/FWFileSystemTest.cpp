/*
 * Exercises the free file-system functions against real files in a TempDir, checking both their
 * return values and the FWNotification that each failure fills. Delete, Rename, Stat and
 * MakeDirectory report system failures as FWEOperationFailed records whose text ends with the
 * errno message in parentheses. Stat also takes a time-kind argument that decides how timestamps
 * are read. Later tests cover IsSameFile identity, changing the current directory, module and
 * file-system names, and the errno text helpers. Tests that change process state, such as TZ or
 * the current directory, restore it before they assert.
 */
#include "framework/base/FWException.h"
#include "framework/os/FWFileSystem.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/time.h>
#include <unistd.h>

using corvanel::test::ReadBytes;
using corvanel::test::TempDir;
using corvanel::test::WriteBytes;
namespace fs = std::filesystem;

// Delete with the ignore flag treats a missing path as success and leaves the record at code 0,
// but it still refuses a directory.
TEST(FWFileSystem, DeleteHonoursIgnoreMissing) {
    TempDir dir;
    WriteBytes(dir.File("f"), "x");
    FWNotification error;
    ASSERT_TRUE(Delete(dir.File("f"), false, error));
    EXPECT_FALSE(fs::exists(dir.File("f")));

    // A file that was just deleted and a file under a missing folder both fail with ENOENT, so the
    // ignore flag covers either case.
    for (const std::string& missing : {dir.File("f"), dir.File("gone/f")}) {
        SCOPED_TRACE(missing);
        FWNotification record;
        EXPECT_TRUE(Delete(missing, true, record));
        // A fresh record is used here, so code 0 shows that the successful call recorded no
        // failure.
        EXPECT_EQ(record.GetCode(), 0);
        EXPECT_FALSE(Delete(missing, false, error));
        EXPECT_EQ(error.GetText(), "delete operation failed (No such file or directory)");
        EXPECT_EQ(error.GetCode(), FWEOperationFailed::kCode);
    }
    // A directory is not deleted, even when missing files are ignored.
    EXPECT_FALSE(Delete(dir.Path().string(), true, error));
    // The same error record is reused across calls and each failure replaces its text, so this
    // checks the directory case on its own.
    EXPECT_EQ(error.GetText(), "delete operation failed (Is a directory)");
}

// Rename replaces an existing target, so "b" ends with the bytes of "a" and "a" is gone; renaming
// the now missing "a" then fails with ENOENT.
TEST(FWFileSystem, RenameReplacesTarget) {
    TempDir dir;
    WriteBytes(dir.File("a"), "new");
    WriteBytes(dir.File("b"), "old");
    FWNotification error;
    ASSERT_TRUE(Rename(dir.File("a"), dir.File("b"), error));
    EXPECT_EQ(ReadBytes(dir.File("b")), "new");
    EXPECT_FALSE(fs::exists(dir.File("a")));

    EXPECT_FALSE(Rename(dir.File("a"), dir.File("c"), error));
    EXPECT_EQ(error.GetText(), "rename operation failed (No such file or directory)");
}

// IsSameFile compares the files that paths lead to, not their spellings. A ".." path, a symlink
// and a hard link all match, while a copy with equal bytes, a directory and a missing path do not.
TEST(FWFileSystem, IsSameFileFollowsNamesAndLinksToOneFile) {
    TempDir dir;
    WriteBytes(dir.File("list.csv"), "x");
    WriteBytes(dir.File("copy.csv"), "x");
    fs::create_symlink(dir.File("list.csv"), dir.File("symbolic"));
    fs::create_hard_link(dir.File("list.csv"), dir.File("hard"));
    fs::create_directories(dir.File("sub"));
    const std::string list = dir.File("list.csv");
    for (const std::string& same : {list, dir.File("sub/../list.csv"), dir.File("symbolic"), dir.File("hard")})
        EXPECT_TRUE(IsSameFile(same, list)) << same;
    for (const std::string& other : {dir.File("copy.csv"), dir.File("missing.csv"), dir.File("sub")})
        EXPECT_FALSE(IsSameFile(other, list)) << other;
    // Two identical strings naming a missing path are still not the same file, so a match needs an
    // existing file and not just equal text.
    EXPECT_FALSE(IsSameFile(dir.File("missing.csv"), dir.File("missing.csv")));
}

TEST(FWFileSystem, StatFillsFieldsByTimeKind) {
    TempDir dir;
    const std::string path = dir.File("f");
    WriteBytes(path, "12345");
    const timespec times[2] = {{1000000000, 0}, {1600000000, 0}};  // access, modification
    // utimensat sets access to 1000000000 and modification to 1600000000 seconds, and under UTC
    // the first Stat must return these values unchanged.
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);

    FWFileStat stat;
    FWNotification error;
    ASSERT_TRUE(Stat(path, stat, kTimeKindChoose, error));
    EXPECT_EQ(stat.timeKind, kTimeKindUtc);  // the test folder is not on FAT
    EXPECT_EQ(stat.size, 5u);
    EXPECT_TRUE(stat.isFile);
    EXPECT_FALSE(stat.readOnly);
    EXPECT_EQ(stat.accessTime, 1000000000);
    EXPECT_EQ(stat.modificationTime, 1600000000);
    // Creation time is only checked to be non-negative, because utimensat does not set it.
    EXPECT_GE(stat.creationTime, 0);

    // kTimeKindNone skips the times and sets each of the three time fields to -1.
    ASSERT_TRUE(Stat(path, stat, kTimeKindNone, error));
    EXPECT_EQ(stat.accessTime, -1);
    EXPECT_EQ(stat.creationTime, -1);
    EXPECT_EQ(stat.modificationTime, -1);

    // Mode 0444 removes every write bit, which is what makes readOnly true.
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    ASSERT_TRUE(Stat(path, stat, kTimeKindUtc, error));
    EXPECT_TRUE(stat.readOnly);

    ASSERT_TRUE(Stat(dir.Path().string() + "/", stat, kTimeKindUtc, error));  // trailing '/' ignored
    EXPECT_FALSE(stat.isFile);
    // The root directory is also reported as not a file, here with its times skipped.
    ASSERT_TRUE(Stat("/", stat, kTimeKindNone, error));
    EXPECT_FALSE(stat.isFile);
}

// With kTimeKindLocal, stored times are treated as wall-clock readings and turned into UTC using
// the offset of the TZ zone on that timestamp's own date, so one file can get two different
// offsets in a zone with daylight saving.
TEST(FWFileSystem, StatOfLocalTimeKindReadsWallClockOfItsOwnDate) {
    struct timeval now {};
    struct timezone kernelZone {};
    // The raw syscall reads the kernel's own time-zone setting; a nonzero minutes-west value would
    // shift the expected results, so the test is skipped.
    if (syscall(SYS_gettimeofday, &now, &kernelZone) != 0 || kernelZone.tz_minuteswest != 0)
        GTEST_SKIP() << "the kernel keeps a time zone of its own";
    TempDir dir;
    const std::string path = dir.File("f");
    WriteBytes(path, "");
    // Wall-clock noon on 2020-01-15 and 2020-07-15, as a FAT volume hands them through.
    const timespec times[2] = {{1579089600, 0}, {1594814400, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);

    struct Case {
        const char* zone;
        std::int64_t access, modification;
    };
    // Under UTC0 both values stay the same. In the CET zone the first value loses 3600 and the
    // second loses 7200, the summer offset. In the EST zone 5 hours and then 4 hours are added.
    const Case cases[] = {
        {"UTC0", 1579089600, 1594814400},
        {"CET-1CEST,M3.5.0,M10.5.0/3", 1579089600 - 3600, 1594814400 - 7200},
        {"EST5EDT,M3.2.0,M11.1.0", 1579089600 + 5 * 3600, 1594814400 + 4 * 3600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zone);
        // ScopedEnvironment sets TZ for one iteration only and restores it when it goes out of
        // scope.
        const ScopedEnvironment zone("TZ", c.zone);
        FWFileStat stat;
        FWNotification error;
        ASSERT_TRUE(Stat(path, stat, kTimeKindLocal, error));
        EXPECT_EQ(stat.timeKind, kTimeKindLocal);
        EXPECT_EQ(stat.accessTime, c.access);
        EXPECT_EQ(stat.modificationTime, c.modification);
    }
}

// ENOENT and ENOTDIR become FWEOperationFailed records, while a time kind outside the valid range,
// such as -1 or 4, becomes an FWEInternal record instead.
TEST(FWFileSystem, StatFailures) {
    TempDir dir;
    WriteBytes(dir.File("file"), "x");
    FWFileStat stat;
    FWNotification error;
    EXPECT_FALSE(Stat(dir.File("missing"), stat, kTimeKindUtc, error));
    EXPECT_EQ(error.GetText(), "stat operation failed (No such file or directory)");
    EXPECT_EQ(error.GetCode(), FWEOperationFailed::kCode);
    EXPECT_FALSE(Stat(dir.File("file/child"), stat, kTimeKindUtc, error));
    EXPECT_EQ(error.GetText(), "stat operation failed (Not a directory)");

    for (const int kind : {-1, 4}) {
        SCOPED_TRACE(kind);
        EXPECT_FALSE(Stat(dir.File("file"), stat, kind, error));
        EXPECT_EQ(error.GetCode(), FWEInternal::kCode);
        // rfind with position 0 only checks that the text starts with the prefix, because the rest
        // of the message is not fixed.
        EXPECT_EQ(error.GetText().rfind("internal consistency error (", 0), 0u);
    }
}

// With the recursive flag, MakeDirectory creates missing ancestors and accepts a directory that
// already exists. Without it, a missing parent gives ENOENT and an existing target gives EEXIST.
// The error text names the path that failed.
TEST(FWFileSystem, MakeDirectoryCreatesMissingAncestors) {
    TempDir dir;
    const std::string deep = dir.File("a/b/c");
    FWNotification error;
    EXPECT_FALSE(MakeDirectory(deep, false, error));
    EXPECT_EQ(error.GetText(), "mkdir: " + deep + " operation failed (No such file or directory)");

    ASSERT_TRUE(MakeDirectory(deep, true, error));
    EXPECT_TRUE(fs::is_directory(deep));
    ASSERT_TRUE(MakeDirectory(deep + "/", true, error));  // existing: success, nothing made
    // A trailing separator on a new path is accepted, and the directory is created without it.
    ASSERT_TRUE(MakeDirectory(dir.File("a/b/d/"), true, error));
    EXPECT_TRUE(fs::is_directory(dir.File("a/b/d")));

    EXPECT_FALSE(MakeDirectory(deep, false, error));
    EXPECT_EQ(error.GetText(), "mkdir: " + deep + " operation failed (File exists)");
    ASSERT_TRUE(MakeDirectory(dir.File("a/e"), false, error));
    EXPECT_TRUE(fs::is_directory(dir.File("a/e")));
}

// Under a regular file the two forms fail differently. The recursive form stops at the ancestor
// "file/" with EEXIST, naming that ancestor with its separator, while the plain form fails on the
// full path with ENOTDIR.
TEST(FWFileSystem, MakeDirectoryUnderAFileFails) {
    TempDir dir;
    WriteBytes(dir.File("file"), "x");
    FWNotification error;
    EXPECT_FALSE(MakeDirectory(dir.File("file/sub"), true, error));
    EXPECT_EQ(error.GetText(), "mkdir: " + dir.File("file/") + " operation failed (File exists)");
    EXPECT_FALSE(MakeDirectory(dir.File("file/sub"), false, error));
    EXPECT_EQ(error.GetText(), "mkdir: " + dir.File("file/sub") + " operation failed (Not a directory)");
    EXPECT_EQ(error.GetCode(), FWEOperationFailed::kCode);
}

TEST(FWFileSystem, MakeDirectoryWithRelativePath) {
    TempDir dir;
    // The previous directory is saved and restored before the result is asserted, so a failed
    // check cannot leave later tests running inside the temporary folder.
    const fs::path previous = fs::current_path();
    ASSERT_TRUE(SetCurrentDirectory(dir.Path().string()));
    // Both sides are compared in canonical form, because current_path returns the resolved
    // directory.
    EXPECT_EQ(fs::current_path(), fs::canonical(dir.Path()));
    FWNotification error;
    const bool made = MakeDirectory("x/y", true, error);
    // SetCurrentDirectory returns false for a missing folder and leaves the directory unchanged,
    // so the restore below still starts from the temporary folder.
    EXPECT_FALSE(SetCurrentDirectory(dir.File("missing")));
    ASSERT_TRUE(SetCurrentDirectory(previous.string()));
    ASSERT_TRUE(made) << error.GetText();
    EXPECT_TRUE(fs::is_directory(dir.File("x/y")));
}

// GetModulePath must equal the resolved /proc/self/exe. GetFileSystemName returns the type name of
// a mounted path and an empty string when the path does not exist.
TEST(FWFileSystem, SystemFacts) {
    EXPECT_EQ(GetModulePath(), fs::canonical("/proc/self/exe").string());
    EXPECT_EQ(GetFileSystemName("/proc"), "proc");
    EXPECT_EQ(GetFileSystemName("/no/such/path"), "");
    EXPECT_EQ(OctetStreamType(), "application/octet-stream");
}

// An errno value the C library does not know still yields a text: "Unknown error" followed by the
// number.
TEST(FWFileSystem, ErrorTexts) {
    EXPECT_EQ(CErrorText(ENOENT), "No such file or directory");
    EXPECT_EQ(SystemErrorText(ENOSPC), "No space left on device");
    EXPECT_EQ(CErrorText(99999), "Unknown error 99999");
}
