/*
 * Tests FWIniParser, which writes registered objects as INI-style text and reads such text back
 * into an FWObjectList. The text has a FileVersion line, one bracketed section per object, and
 * Key="value" lines. SetUp registers the stored test classes so that section names resolve, and
 * the fixture shares one parser built for version 3.0 and one list that each Read refills. Tests
 * cover which members are written, round trips of contained objects, the accepted text forms, the
 * faults that stop a read, logging of unknown keys, and ReadObject.
 */
#include "framework/core/FWIniParser.h"

#include "framework/base/FWException.h"
#include "framework/core/FWLogStream.h"
#include "tests/core/StoredTestClasses.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

using corvanel::test::StoredFolder;
using corvanel::test::StoredOther;
using corvanel::test::StoredRecord;

namespace {

class FWIniParserTest : public ::testing::Test {
protected:
    void SetUp() override { corvanel::test::RegisterStoredTestClasses(); }

    // The text of a failed read, or "no failure".
    std::string ReadFailure(std::string_view text) {
        try {
            parser.Read(objects, text);
        } catch (const FWEOperationFailed& error) {
            return error.GetText();
        }
        return "no failure";
    }

    // Casts the list entry at i; at() throws if the read produced fewer objects.
    const StoredRecord& Record(std::size_t i) const { return StoredRecord::Expect(*objects.at(i)); }

    // The version is written as FileVersion and must match on reading. A parser with an empty
    // version writes no such line and rejects text that has one.
    FWIniParser parser{"3.0"};
    FWObjectList objects;
};

// Builds a list of one or two objects; a null second object is left out.
FWObjectList ListOf(std::unique_ptr<FWObject> a, std::unique_ptr<FWObject> b = nullptr) {
    FWObjectList list;
    list.push_back(std::move(a));
    if (b) list.push_back(std::move(b));
    return list;
}

}  // namespace

TEST_F(FWIniParserTest, WritesOnlyStoredMembersThatDifferFromTheDefaults) {
    StoredRecord defaults;
    // An object equal to its defaults gives a section with no keys.
    EXPECT_EQ(parser.WriteObject(defaults), "FileVersion=3.0\n\n[StoredRecord]\n\n");
    EXPECT_EQ(FWIniParser("").WriteObject(defaults), "\n[StoredRecord]\n\n");

    StoredRecord record;
    // Line breaks become blanks and runs of blanks collapse, so the title is written as "Line one
    // line two "; quotes inside a value are not escaped.
    record.title = "Line one\r\nline   two  \n";
    record.mainFormHeight = 600;
    record.filePath = "/tmp/a \"b\".csv";
    // Sorted by name ignoring case; the text of a null member differs from a non-null default.
    EXPECT_EQ(parser.WriteObject(record),
              "FileVersion=3.0\n\n[StoredRecord]\n\n"
              "FilePath=\"/tmp/a \"b\".csv\"\n"
              "MainFormHeight=\"600\"\n"
              "Title=\"Line one line two \"\n");
    // A null member is written as empty quotes because the default height is not null.
    record.mainFormHeight.SetNull();
    EXPECT_NE(parser.WriteObject(record).find("MainFormHeight=\"\"\n"), std::string::npos);
}

TEST_F(FWIniParserTest, RoundTripsObjectsAndContainedObjects) {
    auto record = std::make_unique<StoredRecord>();
    record->filePath = "C:\\lists\\say \"hi\".csv";
    record->mainFormHeight.SetNull();
    auto folder = std::make_unique<StoredFolder>();
    folder->name = "Outer";
    auto first = std::make_unique<StoredRecord>();
    first->title = "first";
    folder->items.push_back(std::move(first));
    folder->items.push_back(std::make_unique<StoredRecord>());
    const FWObjectList written = ListOf(std::move(record), std::move(folder));

    // Each contained item gets its own section after its owner, named by owner class, member and
    // item class joined with backslashes. An item with only defaults gives an empty section.
    const std::string text = parser.Write(written);
    EXPECT_EQ(text,
              "FileVersion=3.0\n"
              "\n[StoredRecord]\n\nFilePath=\"C:\\lists\\say \"hi\".csv\"\nMainFormHeight=\"\"\n"
              "\n[StoredFolder]\n\nName=\"Outer\"\n"
              "\n[StoredFolder\\Items\\StoredRecord]\n\nTitle=\"first\"\n"
              "\n[StoredFolder\\Items\\StoredRecord]\n\n");

    // This entry shows that Read replaces the list rather than adding to it.
    objects.push_back(std::make_unique<StoredOther>());  // replaced by the read
    parser.Read(objects, text);
    EXPECT_EQ(parser.GetVersionRead(), "3.0");
    ASSERT_EQ(objects.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(objects[i]->GetClass(), written[i]->GetClass());
        // IsEqual compares members, so the null height and the quotes in the path must have
        // survived the round trip.
        EXPECT_TRUE(objects[i]->IsEqual(*written[i]));
    }
}

TEST_F(FWIniParserTest, ReadsTheTextForms) {
    struct Case {
        const char* name;
        std::string text;
        std::size_t count;
        std::function<void(const FWObjectList&)> check;
    };
    const auto record = [](const FWObjectList& list, std::size_t i) -> const StoredRecord& {
        return StoredRecord::Expect(*list.at(i));
    };
    // Lines starting with ";" or "#" are comments, and blanks and CR are trimmed. "0x20" reads as
    // 32. Only one pair of outer quotes is removed, so the inner quotes of the title stay and a
    // lone quote is kept as text. "[]" ends the reading, so the second record is never made.
    const Case cases[] = {
        {"empty text", "", 0, nullptr},
        {"comments before a quoted version", "; made by hand\n# ok\n  FileVersion= \"3.0\"  \r\n[StoredRecord]", 1,
         nullptr},
        {"keys ignore case, values are trimmed and unquoted once",
         "FileVersion=3.0\n[StoredRecord]\n  mainformheight = 0x20 \r\nTITLE=\"\"quoted\" inside\"\nfilepath=\"\n", 1,
         [&](const FWObjectList& list) {
             EXPECT_EQ(record(list, 0).mainFormHeight, FWVariable<int>(32));
             EXPECT_EQ(record(list, 0).title, "\"quoted\" inside");
             EXPECT_EQ(record(list, 0).filePath, "\"");
         }},
        {"an empty value makes a member null", "FileVersion=3.0\n[StoredRecord]\nMainFormHeight=\"\"\n", 1,
         [&](const FWObjectList& list) { EXPECT_TRUE(record(list, 0).mainFormHeight.IsNull()); }},
        {"the same header twice gives two objects",
         "FileVersion=3.0\n[StoredRecord]\nTitle=a\n[StoredRecord]\nTitle=b\n", 2,
         [&](const FWObjectList& list) {
             EXPECT_EQ(record(list, 0).title, "a");
             EXPECT_EQ(record(list, 1).title, "b");
         }},
        {"blanks inside brackets do not matter, repeated or not",
         "FileVersion=3.0\n[ StoredRecord ]\nTitle=a\n[StoredRecord]\n[  StoredRecord]\n", 3, nullptr},
        {"[] ends the reading", "FileVersion=3.0\n[StoredRecord]\nTitle=a\n[]\n[StoredRecord]\nTitle=b\n", 1,
         [&](const FWObjectList& list) { EXPECT_EQ(record(list, 0).title, "a"); }},
        {"a section of another class follows", "FileVersion=3.0\n[StoredRecord]\n[StoredOther]\nNote=n\n", 2,
         nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_THROW(parser.Read(objects, c.text));
        ASSERT_EQ(objects.size(), c.count);
        if (c.check) c.check(objects);
    }
}

TEST_F(FWIniParserTest, MalformedTextEndsTheReadWithAParseFailure) {
    struct Case {
        std::string text;
        std::string failure;
        std::size_t kept;  // objects read before the fault stay in the list
    };
    const std::string version = "FileVersion=3.0\n";
    // The version must come first. Headers with no closing bracket, an unknown class, a container
    // without the named member, or an unknown item class fail, and so do key lines without "=";
    // each failure quotes the trimmed line. In the "[StoredRecord2]" case the first record was
    // finished by the second header and stays, while the second, still open, is dropped.
    const Case cases[] = {
        {"[StoredRecord]\nTitle=a\n", "parse operation failed (version not supported)", 0},
        {"FileVersion=2.0\n", "parse operation failed (version not supported)", 0},
        {"Title=a\nFileVersion=3.0\n", "parse operation failed (version not supported)", 0},
        {version + "[StoredRecord\n", "parse operation failed (parse error: [StoredRecord)", 0},
        {version + "[NoSuchClass]\n", "parse operation failed (parse error: [NoSuchClass])", 0},
        {version + "[StoredRecord]\nno equals sign \r\n", "parse operation failed (parse error: no equals sign)", 0},
        {version + "[StoredRecord]\n[StoredRecord]\n[StoredRecord2]\n",
         "parse operation failed (parse error: [StoredRecord2])", 1},
        {version + "[StoredFolder]\n[StoredFolder\\Nothing\\StoredRecord]\n",
         "parse operation failed (parse error: [StoredFolder\\Nothing\\StoredRecord])", 0},
        {version + "[StoredRecord]\n[StoredRecord\\Items\\StoredRecord]\n",
         "parse operation failed (parse error: [StoredRecord\\Items\\StoredRecord])", 0},
        {version + "[StoredFolder]\n[StoredFolder\\Items\\NoSuchClass]\n",
         "parse operation failed (parse error: [StoredFolder\\Items\\NoSuchClass])", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ReadFailure(c.text), c.failure);
        EXPECT_EQ(objects.size(), c.kept);
    }
    FWIniParser unversioned("");
    EXPECT_THROW(unversioned.Read(objects, "FileVersion=3.0\n"), FWEOperationFailed);
    EXPECT_NO_THROW(unversioned.Read(objects, "[StoredRecord]\n"));
}

TEST_F(FWIniParserTest, KeysNoStoredMemberTakesAreLoggedAndSkipped) {
    // Stray lies before any section, and Colour and Transient match no stored member; all three
    // are skipped, and Title after them is still read.
    const std::string text = "FileVersion=3.0\nStray=1\n[StoredRecord]\nColour=\"red\"\nTransient=x\nTitle=kept\n";
    parser.Read(objects, text);
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_EQ(Record(0).title, "kept");

    // The log lines, seen through the process-wide log's tail in a child process so that the
    // log's state here stays untouched.
    EXPECT_EXIT(
        {
            FWLogStream::Instance().SetTailSize(4096);
            parser.Read(objects, text);
            std::fputs(FWLogStream::Instance().GetTail().c_str(), stderr);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0),
        "ERROR: Invalid configuration option \\(Stray\\)\n"
        ".*ERROR: Invalid configuration option \\(Colour\\)\n"
        ".*ERROR: Invalid configuration option \\(Transient\\)\n");
}

TEST_F(FWIniParserTest, ReadObjectTakesTheFirstObjectOrTheDefaults) {
    StoredRecord record;
    record.title = "changed";
    // Only the first section is used. Members it does not set go back to their defaults, so the
    // title changed above reads empty.
    parser.ReadObject(record, "FileVersion=3.0\n[StoredRecord]\nMainFormHeight=7\n[StoredRecord]\nTitle=second\n");
    EXPECT_EQ(record.mainFormHeight, FWVariable<int>(7));
    EXPECT_EQ(record.title, "");

    // With no section the object is reset to its defaults, and a section of another class throws
    // FWEBadCast.
    parser.ReadObject(record, "FileVersion=3.0\n");
    EXPECT_TRUE(record.IsEqual(StoredRecord()));

    EXPECT_THROW(parser.ReadObject(record, "FileVersion=3.0\n[StoredOther]\n"), FWEBadCast);
}
