/*
 * Tests FWLogStream, a logger that stamps each line, against real files in a temporary folder and
 * against its in-memory tail. Each test builds its own stream, sets a time format, optional size
 * and age limits and a tail size, then opens a path and logs. The helpers below strip the 20-byte
 * stamps so the remaining text can be compared exactly. Rotation is checked by reading both the
 * file and its backup, which is the same path with "~" appended. The last test writes from two
 * threads to show that whole lines survive when the threads interleave.
 */
#include "framework/base/FWStringConverter.h"
#include "framework/base/FWTime.h"
#include "framework/core/FWLogStream.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using corvanel::test::ReadBytes;
using corvanel::test::TempDir;
using corvanel::test::WriteBytes;

namespace {

// Every stamp in this format is 19 characters; with the separating space that makes 20, which is
// the amount Unstamped cuts off.
constexpr const char* kFormat = "%Y-%m-%d %H:%M:%S";

// Splits on '\n' only, so a final line without a break still counts and an empty text gives no
// lines.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    return lines;
}

// The lines of `text` with their "YYYY-MM-DD HH:MM:SS " stamps checked and removed.
std::vector<std::string> Unstamped(const std::string& text) {
    // The pattern is static so it is compiled once across all calls, and it checks only the
    // stamp's shape, so any clock time passes.
    static const std::regex stamp(R"(^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d )");
    std::vector<std::string> lines;
    for (const std::string& line : Lines(text)) {
        // A line that fails the check is printed with the expectation and is still trimmed, so the
        // comparison that follows can report the other lines too.
        EXPECT_TRUE(std::regex_search(line, stamp)) << line;
        lines.push_back(line.substr(20));
    }
    return lines;
}

// The stamp of the time `days` days ago in `format`, empty for the portable converter's "%c".
std::string StampDaysAgo(int days, const std::string& format = kFormat) {
    // Whole seconds since the epoch, moved back by whole days; the 64-bit factor keeps days *
    // 86400 from overflowing int, and a negative count moves forward, so -400 gives 34,560,000
    // seconds ahead.
    const std::int64_t time = CurrentTimeMillis() / 1000 - days * std::int64_t{86400};
    // Each call builds a fresh portable converter, so the expected stamps do not depend on the
    // log's own converter.
    const FWStringConverter converter(FWStringConverter::Mode::kPortable);
    // An empty format picks the converter's default FormatTime, which is what a log given an empty
    // format writes.
    return format.empty() ? converter.FormatTime(time) : converter.FormatTime(time, format, false);
}

}  // namespace

// A default stream has no file and no tail, so a write goes nowhere: the tail stays empty and
// unflagged, and the size is -1, unlike the 0 that opening a new file gives.
TEST(FWLogStream, WithoutFileOrTailWritesNothing) {
    FWLogStream log;
    log.Write("text", "ERROR: ");
    EXPECT_FALSE(log.IsTailChanged());
    EXPECT_EQ(log.GetTail(), "");
    EXPECT_EQ(log.GetSize(), -1);
    // The process-wide log starts the same way.
    EXPECT_FALSE(FWLogStream::Instance().IsOpen());
    // Logging through the process-wide instance before it is opened is dropped without throwing.
    FWLogStream::Instance().Log("discarded");
    EXPECT_EQ(FWLogStream::Instance().GetTail(), "");
}

TEST(FWLogStream, LinesCarryStampAndLevelPrefix) {
    TempDir dir;
    FWLogStream log;
    log.SetTimeFormat(kFormat);
    // The false argument asks for no rotation at open; the file does not exist yet anyway.
    log.Open(dir.File("app.log"), false);
    ASSERT_TRUE(log.IsOpen());

    // Each line of a multi-line write gets its own stamp and the prefix.
    log.Write("one\ntwo\nthree", "ERROR: ");
    // A trailing CR LF ends the text without adding an empty stamped line.
    log.Write("ends in a break\r\n", "");
    // Control and non-ASCII bytes come out as two hex digits in angle brackets, and a lone CR also
    // breaks the line, so "next" gets its own stamp.
    log.Write("bytes \x01 and \xC3\xA4\rnext", "");
    // Levels 0 to 7 map to the prefixes in the expected list: 0 fatal error, 1 error, 2 warning, 4
    // debug and 5 trace, while 3, 6 and 7 get no prefix.
    for (std::int32_t level = 0; level <= 7; ++level) log.Log(FWNotification("level " + std::to_string(level), 1, level));
    log.Log("plain");

    const std::vector<std::string> expected = {
        "ERROR: one", "ERROR: two", "ERROR: three",       "ends in a break",      "bytes <01> and <C3><A4>",
        "next",       "FATAL ERROR: level 0",            "ERROR: level 1",       "WARNING: level 2",
        "level 3",    "DEBUG: level 4",                  "TRACE: level 5",       "level 6",
        "level 7",    "plain",
    };
    const std::string content = ReadBytes(dir.File("app.log"));
    EXPECT_EQ(Unstamped(content), expected);
    // GetSize counts every byte written, stamps and line breaks included.
    EXPECT_EQ(log.GetSize(), static_cast<std::int64_t>(content.size()));
}

// With no format set on the log, the converter's own "[%Y]" shapes the stamp, and the tail holds
// the line even though no file is open.
TEST(FWLogStream, WithoutFormatUsesTheConvertersOwnFormat) {
    auto converter = std::make_unique<FWStringConverter>(FWStringConverter::Mode::kPortable);
    converter->SetTimeFormat("[%Y]");
    FWLogStream log;
    log.SetConverter(std::move(converter));
    log.SetTailSize(1000);
    log.Log(FWNotification("careful", 1, 2));
    EXPECT_TRUE(std::regex_match(log.GetTail(), std::regex(R"(\[\d{4}\] WARNING: careful\n)"))) << log.GetTail();
}

TEST(FWLogStream, RotatesWhenTheSizeLimitIsReached) {
    TempDir dir;
    const std::string path = dir.File("app.log");
    // A backup left from an earlier run, which must stay as it is until the first real rotation.
    WriteBytes(path + "~", "stale backup\n");
    FWLogStream log;
    log.SetTimeFormat(kFormat);
    log.SetMaximumSize(100);
    log.Open(path, false);

    // Each block is 20 + 30 + 1 = 51 bytes: two reach the limit, the third rotates first.
    const std::string text(30, 'x');
    log.Log(text);
    log.Log(text);
    EXPECT_EQ(log.GetSize(), 102);
    // At 102 bytes the file is past its limit, but the stale backup is still untouched because
    // nothing has been written since.
    EXPECT_EQ(ReadBytes(path + "~"), "stale backup\n");
    log.Log("after");
    // The rotation replaced the stale backup with the two full blocks.
    EXPECT_EQ(Unstamped(ReadBytes(path + "~")), (std::vector<std::string>{text, text}));
    EXPECT_EQ(Unstamped(ReadBytes(path)), std::vector<std::string>{"after"});
    // The new file holds only "after": 20 + 5 + 1 = 26 bytes.
    EXPECT_EQ(log.GetSize(), 26);
}

// Each case writes one stamped line to a fresh file, opens it with an age limit and a rotate flag,
// logs once, and checks whether the old line moved to the backup.
TEST(FWLogStream, OpenRotatesByRequestAgeAndFutureStamps) {
    struct Case {
        const char* name;
        std::string format;  // empty: the converter's own "%c"
        std::string firstLine;
        // In days; 0 turns the age check off, which is why the 30-day-old stamp in "no age limit"
        // stays.
        std::int32_t maximumAge;
        // Passed to Open to force a rotation whatever the age.
        bool rotate;
        // Whether the old line is expected in the backup after Open.
        bool rotated;
    };
    // Besides the stamps that start with the date, the first stamp is read back from layouts
    // that put the year after the time of day ("%c" in the C locale: "Fri Nov 23 13:47:58 2029")
    // or the time first.
    const std::string kFull = "%b %d, %Y, %H:%M:%S";
    const std::string kTimeFirst = "%H:%M:%S %d.%m.%Y";
    const Case cases[] = {
        {"young enough", kFormat, StampDaysAgo(3) + " old", 5, false, false},
        {"no age limit", kFormat, StampDaysAgo(30) + " old", 0, false, false},
        {"too old", kFormat, StampDaysAgo(3) + " old", 2, false, true},
        {"asked to rotate", kFormat, StampDaysAgo(0) + " old", 0, true, true},
        {"stamped in the future", kFormat, StampDaysAgo(-400) + " old", 0, false, true},
        {"month name first, today", kFull, StampDaysAgo(0, kFull) + " old", 1, false, false},
        {"month name first, too old", kFull, StampDaysAgo(3, kFull) + " old", 2, false, true},
        {"converter's %c, today", "", StampDaysAgo(0, "") + " old", 1, false, false},
        {"converter's %c, young enough", "", StampDaysAgo(3, "") + " old", 5, false, false},
        {"converter's %c, too old", "", StampDaysAgo(3, "") + " old", 2, false, true},
        {"converter's %c, in the future", "", StampDaysAgo(-400, "") + " old", 0, false, true},
        {"%c set, today", "%c", StampDaysAgo(0, "%c") + " old", 1, false, false},
        {"time first, today", kTimeFirst, StampDaysAgo(0, kTimeFirst) + " old", 1, false, false},
        {"time first, too old", kTimeFirst, StampDaysAgo(40, kTimeFirst) + " old", 30, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, so no backup carries over from the previous case.
        TempDir dir;
        const std::string path = dir.File("app.log");
        WriteBytes(path, c.firstLine + "\n");
        FWLogStream log;
        log.SetConverter(std::make_unique<FWStringConverter>(FWStringConverter::Mode::kPortable));
        log.SetTimeFormat(c.format);
        log.SetMaximumAge(c.maximumAge);
        log.Open(path, c.rotate);
        log.Log("new");
        // Only the length of this line is compared, because the clock may cross a second boundary
        // between the Log call and this stamp.
        const std::string newLine = StampDaysAgo(0, c.format) + " new\n";
        if (c.rotated) {
            EXPECT_EQ(ReadBytes(path + "~"), c.firstLine + "\n");
            EXPECT_EQ(ReadBytes(path).size(), newLine.size());
        } else {
            // No rotation means no backup file at all, since the folder started empty.
            EXPECT_FALSE(std::filesystem::exists(path + "~"));
            EXPECT_EQ(ReadBytes(path).size(), c.firstLine.size() + 1 + newLine.size());
        }
        EXPECT_TRUE(ReadBytes(path).ends_with(" new\n"));
    }
}

// Opening a path that does not exist creates an empty log of size 0 without rotating, so an
// unrelated backup stays as it was.
TEST(FWLogStream, MissingFileStartsFreshAndKeepsAnOldBackup) {
    TempDir dir;
    const std::string path = dir.File("app.log");
    WriteBytes(path + "~", "earlier\n");
    FWLogStream log;
    log.Open(path, false);
    EXPECT_TRUE(log.IsOpen());
    EXPECT_EQ(log.GetSize(), 0);
    EXPECT_EQ(ReadBytes(path + "~"), "earlier\n");

    // A log whose folder is missing has no file; its tail still works.
    FWLogStream orphan;
    orphan.SetTailSize(100);
    orphan.Open(dir.File("missing/app.log"), false);
    EXPECT_FALSE(orphan.IsOpen());
    orphan.Log("kept");
    // The tail still gets the stamped line although the file could not be opened.
    EXPECT_NE(orphan.GetTail().find("kept\n"), std::string::npos);
}

TEST(FWLogStream, TailKeepsTheLatestWholeLines) {
    FWLogStream log;
    log.SetTimeFormat("%H");  // two bytes, so each block below is 8 bytes
    log.SetTailSize(10);
    for (int i = 0; i < 20; ++i) {
        SCOPED_TRACE(i);
        // "%H", a space, "abNc" and the break make 2 + 1 + 4 + 1 = 8 bytes per line.
        log.Log("ab" + std::to_string(i % 10) + "c");
        // Every Log raises the changed flag, and GetTail clears it.
        EXPECT_TRUE(log.IsTailChanged());
        const std::string tail = log.GetTail();
        EXPECT_FALSE(log.IsTailChanged());
        // The tail may run past its 10-byte limit; the test bounds it only by twice the limit plus
        // one 8-byte line.
        EXPECT_LE(tail.size(), 20u + 8u);
        // A size that is a multiple of 8 shows that no line was cut in half.
        EXPECT_EQ(tail.size() % 8, 0u);
        EXPECT_EQ(tail.substr(tail.size() - 5), "ab" + std::to_string(i % 10) + "c\n");
    }

    // A size of 0 drops the tail and keeps none from then on.
    log.SetTailSize(0);
    EXPECT_EQ(log.GetTail(), "");
    log.Log("after");
    EXPECT_EQ(log.GetTail(), "");
}

// Two threads log 300 lines of 40 identical letters each; lines mixed together would show up as a
// line holding both letters or as a count other than 600.
TEST(FWLogStream, ConcurrentWritersNeverMixLines) {
    TempDir dir;
    FWLogStream log;
    log.SetTimeFormat(kFormat);
    log.Open(dir.File("app.log"), false);
    auto writer = [&log](char letter) {
        for (int i = 0; i < 300; ++i) log.Log(std::string(40, letter));
    };
    std::thread first(writer, 'a');
    std::thread second(writer, 'b');
    first.join();
    second.join();
    const std::vector<std::string> lines = Unstamped(ReadBytes(dir.File("app.log")));
    ASSERT_EQ(lines.size(), 600u);
    for (const std::string& line : lines)
        EXPECT_TRUE(line == std::string(40, 'a') || line == std::string(40, 'b')) << line;
}
