/*
 * Tests FWFile, a stream over one path whose mode is fixed when it is constructed and which opens
 * only on first use. Read, Write and Seek return false and store the failure in GetError. ReadAll
 * and WriteAll throw that same failure instead, though ReadAll(false) returns an empty string. A
 * mode check comes before any open, so a forbidden operation never touches the file system. The
 * final test checks the close-on-exec flag that OpenFile sets.
 */
#include "framework/base/FWException.h"
#include "framework/os/FWFile.h"
#include "framework/os/FWFileSystem.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fcntl.h>
#include <string>

using corvanel::test::ReadBytes;
using corvanel::test::TempDir;
using corvanel::test::WriteBytes;
using namespace std::string_literals;

namespace {

// Checks all three parts of a stored record; every failure these tests expect has level 3.
void ExpectRecord(const FWNotification& record, int code, const std::string& text) {
    EXPECT_EQ(record.GetCode(), code);
    EXPECT_EQ(record.GetText(), text);
    EXPECT_EQ(record.GetLevel(), 3);
}

}  // namespace

TEST(FWFile, ReadAllReturnsRawBytes) {
    TempDir dir;
    // The bytes mix CR LF, an embedded NUL and a 0xFF byte. The s suffix keeps the NUL inside the
    // string, and ReadAll must return all of it untranslated.
    const std::string bytes = "a\r\nb\0c\xFF\n"s;
    WriteBytes(dir.File("list.csv"), bytes);
    EXPECT_EQ(FWFile(dir.File("list.csv"), FWFile::kModeRead).ReadAll(true), bytes);

    WriteBytes(dir.File("empty.csv"), "");
    EXPECT_EQ(FWFile(dir.File("empty.csv"), FWFile::kModeRead).ReadAll(true), "");
}

TEST(FWFile, ReadAllOfLargeFileCrossesChunks) {
    TempDir dir;
    // The file is 250001 bytes with a marker letter every 997 bytes, so a chunk that is dropped or
    // joined out of order changes some marker.
    std::string bytes(250001, 'x');
    // For example, index 997 gets 'a' + 997 % 26, which is 'a' + 9, the letter 'j'.
    for (std::size_t i = 0; i < bytes.size(); i += 997) bytes[i] = static_cast<char>('a' + i % 26);
    WriteBytes(dir.File("big"), bytes);
    EXPECT_EQ(FWFile(dir.File("big"), FWFile::kModeRead).ReadAll(true), bytes);
}

TEST(FWFile, ReadAllOfMissingFileRaisesCantOpen) {
    TempDir dir;
    const std::string path = dir.File("missing.csv");
    FWFile file(path, FWFile::kModeRead);
    try {
        file.ReadAll(true);
        FAIL() << "no exception";
    } catch (const FWECantOpen& e) {
        // The text names both the path and the mode, and the code is 10012.
        EXPECT_EQ(e.GetText(), "Cannot open file " + path + " mode=read (No such file or directory)");
        EXPECT_EQ(e.GetCode(), 10012);
    }
    // ReadAll(false) swallows the open failure and returns empty, and the first object also stays
    // closed after its failed attempt.
    EXPECT_EQ(FWFile(path, FWFile::kModeRead).ReadAll(false), "");
    EXPECT_FALSE(file.IsOpen());
}

TEST(FWFile, ReadErrorIsNotEndOfFile) {
    // A directory opens for reading but every read fails with EISDIR.
    TempDir dir;
    FWFile file(dir.Path().string(), FWFile::kModeRead);
    std::string out;
    // A read error is reported as a failure with EISDIR, not as an empty read that reaches the
    // end. ReadAll(true) throws it, and ReadAll(false) returns empty.
    EXPECT_FALSE(file.Read(out, FWStream::kReadToEnd, FWStream::kCurrentPosition));
    ExpectRecord(file.GetError(), FWEOperationFailed::kCode, "read operation failed (Is a directory)");
    EXPECT_THROW(FWFile(dir.Path().string(), FWFile::kModeRead).ReadAll(true), FWEOperationFailed);
    EXPECT_EQ(FWFile(dir.Path().string(), FWFile::kModeRead).ReadAll(false), "");
}

// Read(out, count, offset) appends up to count bytes to out. It starts at the offset, or with
// kCurrentPosition where the last read stopped. Offset 2 with count 3 gives "234" and position 5;
// two more give "56" and position 7; asking for 100 returns the last three bytes.
TEST(FWFile, ReadCountsOffsetsAndSeeks) {
    TempDir dir;
    WriteBytes(dir.File("f"), "0123456789");
    FWFile file(dir.File("f"), FWFile::kModeRead);
    EXPECT_EQ(file.Tell(), 0);

    std::string out;
    ASSERT_TRUE(file.Read(out, 0, FWStream::kCurrentPosition));  // opens, reads nothing
    EXPECT_TRUE(file.IsOpen());
    EXPECT_EQ(out, "");
    ASSERT_TRUE(file.Read(out, 3, 2));
    EXPECT_EQ(out, "234");
    ASSERT_TRUE(file.Read(out, 2, FWStream::kCurrentPosition));  // appends
    EXPECT_EQ(out, "23456");
    EXPECT_EQ(file.Tell(), 7);
    ASSERT_TRUE(file.Read(out, 100, FWStream::kCurrentPosition));  // short read at the end
    EXPECT_EQ(out, "23456789");

    // With true, the offset counts back from the end: the end of this 10-byte file at 10, minus 4,
    // gives 6.
    ASSERT_TRUE(file.Seek(4, true));
    EXPECT_EQ(file.Tell(), 6);
    out.clear();
    // An explicit offset of 1 overrides the current position, so everything from byte 1 is read.
    ASSERT_TRUE(file.Read(out, FWStream::kReadToEnd, 1));
    EXPECT_EQ(out, "123456789");

    // A target outside 0 to size is refused with FWESizeExceeded naming the path. Both -1 from the
    // start and 11 back from a 10-byte end fall outside.
    EXPECT_FALSE(file.Seek(-1, false));
    ExpectRecord(file.GetError(), FWESizeExceeded::kCode, "Size exceeded (" + dir.File("f") + ")");
    EXPECT_FALSE(file.Seek(11, true));
    EXPECT_EQ(file.GetError().GetCode(), FWESizeExceeded::kCode);
}

// Reading in write mode, seeking in append mode, writing in read mode, an empty path and the
// unknown mode 7 all fail with FWEOperationNotAvailable. None of them opens or creates the file.
TEST(FWFile, WrongModeOrPathIsNotAvailableAndNeverOpens) {
    TempDir dir;
    const std::string path = dir.File("never");
    struct Case {
        int mode;
        std::string path;
        const char* operation;
    };
    const Case cases[] = {
        {FWFile::kModeWrite, path, "read"}, {FWFile::kModeAppend, path, "seek"},
        {FWFile::kModeRead, path, "write"}, {FWFile::kModeRead, "", "read"},
        {FWFile::kModeWrite, "", "write"},  {7, path, "write"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.operation) + " mode " + std::to_string(c.mode));
        FWFile file(c.path, c.mode);
        std::string out;
        const std::string operation = c.operation;
        const bool done = operation == "read"   ? file.Read(out, 1, -1)
                          : operation == "seek" ? file.Seek(0, false)
                                                : file.Write("x");
        EXPECT_FALSE(done);
        ExpectRecord(file.GetError(), FWEOperationNotAvailable::kCode, "Operation " + operation + " not available");
        EXPECT_FALSE(file.IsOpen());
        EXPECT_FALSE(std::filesystem::exists(path));
    }
}

// Write mode truncates an existing file and append mode adds after its end. Writing zero bytes
// still creates the file, because the open happens on the first write.
TEST(FWFile, WriteTruncatesOrAppends) {
    TempDir dir;
    const std::string path = dir.File("out");
    WriteBytes(path, "old content");
    {
        FWFile file(path, FWFile::kModeWrite);
        file.WriteAll("new");
        file.WriteAll("\r\n\0"s);
        EXPECT_EQ(ReadBytes(path), "new\r\n\0"s);  // each write reaches the file at once
    }
    FWFile(path, FWFile::kModeAppend).WriteAll("+");
    EXPECT_EQ(ReadBytes(path), "new\r\n\0+"s);

    FWFile(dir.File("created"), FWFile::kModeWrite).WriteAll("");
    EXPECT_TRUE(std::filesystem::exists(dir.File("created")));
}

// Failures to open become FWECantOpen with the path and mode in the text. /dev/full opens fine and
// fails only when written, giving ENOSPC as FWEOperationFailed.
TEST(FWFile, WriteFailuresCarryTheirRecords) {
    TempDir dir;
    WriteBytes(dir.File("plain"), "x");
    struct Case {
        std::string path;
        int code;
        std::string text;
    };
    const Case cases[] = {
        {dir.File("no/such/dir/f"), FWECantOpen::kCode,
         "Cannot open file " + dir.File("no/such/dir/f") + " mode=write (No such file or directory)"},
        {dir.Path().string(), FWECantOpen::kCode,
         "Cannot open file " + dir.Path().string() + " mode=write (Is a directory)"},
        {dir.File("plain/child"), FWECantOpen::kCode,
         "Cannot open file " + dir.File("plain/child") + " mode=write (Not a directory)"},
        // A full device: the failure shows when the buffered bytes reach it.
        {"/dev/full", FWEOperationFailed::kCode, "write operation failed (No space left on device)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        FWFile file(c.path, FWFile::kModeWrite);
        EXPECT_FALSE(file.Write("data"));
        ExpectRecord(file.GetError(), c.code, c.text);
        // WriteAll on the same object after the failed Write must raise an exception with the
        // identical code and text.
        try {
            file.WriteAll("data");
            ADD_FAILURE() << "no exception";
        } catch (const FWException& e) {
            EXPECT_EQ(e.GetCode(), c.code);
            EXPECT_EQ(e.GetText(), c.text);
        }
    }
}

// CopyFrom appends the whole 230000-byte source, which ends in 'z' so a lost tail would show. When
// the source cannot be opened, the target takes the source's error record as its own.
TEST(FWFile, CopyFromAppendsWholeSourceOrTakesItsError) {
    TempDir dir;
    std::string bytes(230000, 'q');
    bytes.back() = 'z';
    WriteBytes(dir.File("src"), bytes);
    FWFile source(dir.File("src"), FWFile::kModeRead);
    FWFile target(dir.File("dst"), FWFile::kModeAppend);
    ASSERT_TRUE(target.CopyFrom(source));
    EXPECT_EQ(ReadBytes(dir.File("dst")), bytes);

    FWFile missing(dir.File("missing"), FWFile::kModeRead);
    FWFile other(dir.File("other"), FWFile::kModeWrite);
    EXPECT_FALSE(other.CopyFrom(missing));
    EXPECT_EQ(other.GetError().GetText(), missing.GetError().GetText());
    EXPECT_EQ(other.GetError().GetCode(), FWECantOpen::kCode);
}

// OpenFile sets FD_CLOEXEC unless inheritable is true, so a program started through exec only gets
// the descriptors that were asked for.
TEST(FWFile, DescriptorIsCloseOnExecUnlessInheritable) {
    TempDir dir;
    WriteBytes(dir.File("f"), "x");
    for (const bool inheritable : {false, true}) {
        SCOPED_TRACE(inheritable);
        std::FILE* stream = OpenFile(dir.File("f"), "rb", inheritable);
        ASSERT_NE(stream, nullptr);
        const int flags = fcntl(fileno(stream), F_GETFD);
        EXPECT_EQ((flags & FD_CLOEXEC) != 0, !inheritable);
        std::fclose(stream);
    }
}
