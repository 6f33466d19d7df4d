/*
 * Tests FWParsedContext paired with an FWIniParser for file version 3.0, turning registered
 * objects into INI text and back, through a file or through text held in memory. The fixture
 * registers the stored test classes before each test and gives every test its own temporary
 * folder. IniContext builds a context bound to a path, and FailureOf captures the text of an
 * FWEOperationFailed. The tests cover the round trip through a file, a missing or unparsable file,
 * use without a path, and what a failed save leaves on disk.
 */
#include "framework/core/FWParsedContext.h"

#include "framework/base/FWException.h"
#include "framework/core/FWIniParser.h"
#include "tests/core/StoredTestClasses.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

using corvanel::test::ReadBytes;
using corvanel::test::StoredRecord;
using corvanel::test::TempDir;
using corvanel::test::WriteBytes;

namespace {

class FWParsedContextTest : public ::testing::Test {
protected:
    // Runs before each test, so one process calls it once per test.
    void SetUp() override { corvanel::test::RegisterStoredTestClasses(); }

    // mustExist decides whether a missing file is an error on load or simply reads as empty.
    static std::unique_ptr<FWParsedContext> IniContext(const std::string& path, bool mustExist) {
        auto context = std::make_unique<FWParsedContext>(std::make_unique<FWIniParser>("3.0"));
        context->SetPath(path, mustExist);
        return context;
    }

    // Returns "no failure" instead of failing the test itself, so the caller's comparison shows
    // the mismatch; exceptions of other types pass through.
    static std::string FailureOf(const std::function<void()>& call) {
        try {
            call();
        } catch (const FWEOperationFailed& error) {
            return error.GetText();
        }
        return "no failure";
    }

    TempDir dir;
};

}  // namespace

TEST_F(FWParsedContextTest, SavesAndLoadsThroughTheFile) {
    const std::string path = dir.File("Corvanel.ini");
    StoredRecord record;
    record.filePath = "/home/u/list.csv";
    IniContext(path, false)->Save(record);
    // Only FilePath was set, so it is the only value written; the version header and the blank
    // lines are part of the saved layout.
    EXPECT_EQ(ReadBytes(path), "FileVersion=3.0\n\n[StoredRecord]\n\nFilePath=\"/home/u/list.csv\"\n");

    StoredRecord loaded;
    // The field is pre-filled so that the equality check below proves Load replaced it rather than
    // keeping it.
    loaded.title = "reset by the load";
    const auto context = IniContext(path, true);
    context->Load(loaded);
    EXPECT_TRUE(loaded.IsEqual(record));
    // After a load, the context's text is exactly the file's contents.
    EXPECT_EQ(context->GetText(), ReadBytes(path));

    FWObjectList objects;
    // Loading into a list creates one object per section.
    context->Load(objects);
    ASSERT_EQ(objects.size(), 1u);
    objects.push_back(std::make_unique<StoredRecord>());
    // A default StoredRecord saves as a section header with no values.
    context->Save(objects);
    EXPECT_EQ(ReadBytes(path), "FileVersion=3.0\n\n[StoredRecord]\n\nFilePath=\"/home/u/list.csv\"\n"
                               "\n[StoredRecord]\n\n");
}

TEST_F(FWParsedContextTest, MissingFileIsEmptyUnlessItMustExist) {
    const std::string path = dir.File("absent.ini");
    FWObjectList objects;
    objects.push_back(std::make_unique<StoredRecord>());
    // A missing optional file loads as empty, and the list is cleared rather than left as it was.
    IniContext(path, false)->Load(objects);
    EXPECT_TRUE(objects.empty());

    const std::string failure = FailureOf([&] { IniContext(path, true)->Load(objects); });
    // rfind with position 0 checks only the start of the message; nothing after "mode=read (" is
    // compared.
    EXPECT_EQ(failure.rfind("load operation failed (Cannot open file " + path + " mode=read (", 0), 0u) << failure;
}

TEST_F(FWParsedContextTest, ParseFailuresAreWrappedAsLoadFailures) {
    const std::string path = dir.File("old.ini");
    // The file has no FileVersion line, so the parser rejects the version and the context wraps
    // that as a load failure.
    WriteBytes(path, "[StoredRecord]\nTitle=\"from an old version\"\n");
    StoredRecord record;
    EXPECT_EQ(FailureOf([&] { IniContext(path, false)->Load(record); }),
              "load operation failed (parse operation failed (version not supported))");
}

TEST_F(FWParsedContextTest, WithoutAPathOnlyTheTextIsUsed) {
    FWParsedContext context(std::make_unique<FWIniParser>("3.0"));
    // A context without a path reads and writes only its text; the empty folder checked below
    // shows that nothing touched the disk.
    context.SetText("FileVersion=3.0\n[StoredRecord]\nTitle=in memory\n");
    StoredRecord record;
    context.Load(record);
    EXPECT_EQ(record.title, "in memory");
    record.title = "saved";
    context.Save(record);
    EXPECT_EQ(context.GetText(), "FileVersion=3.0\n\n[StoredRecord]\n\nTitle=\"saved\"\n");
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));

    FWParsedContext unparsed(nullptr);  // the text passes through unparsed
    unparsed.SetText("raw");
    // With no parser, Load leaves the text as it was.
    unparsed.Load(record);
    EXPECT_EQ(unparsed.GetText(), "raw");
}

TEST_F(FWParsedContextTest, SaveReplacesTheFileAtomicallyAndKeepsItsMode) {
    const std::string path = dir.File("Corvanel.ini");
    WriteBytes(path, "FileVersion=3.0\n\n[StoredRecord]\n\nTitle=\"old\"\n");
    // A non-default mode on the old file, which the saved file must keep.
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    StoredRecord record;
    record.title = "new";
    IniContext(path, true)->Save(record);
    EXPECT_EQ(ReadBytes(path), "FileVersion=3.0\n\n[StoredRecord]\n\nTitle=\"new\"\n");
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    // Nothing but the file is left in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

TEST_F(FWParsedContextTest, FailedSaveLeavesWhatWasThereAndRaisesTheSaveFailure) {
    // The target is a folder holding a file: the final rename must fail.
    const std::string target = dir.File("Corvanel.ini");
    std::filesystem::create_directory(target);
    WriteBytes(dir.Path() / "Corvanel.ini" / "keep.txt", "precious");
    // A target whose parent is a file: nothing can even be created.
    WriteBytes(dir.Path() / "plain", "plain");

    StoredRecord record;
    record.title = "lost";
    for (const std::string& path : {target, dir.File("plain") + "/Corvanel.ini"}) {
        SCOPED_TRACE(path);
        const auto context = IniContext(path, false);
        const std::string failure = FailureOf([&] { context->Save(record); });
        // Both paths fail as save failures; the inner text after the prefix is not compared.
        EXPECT_EQ(failure.rfind("save operation failed (", 0), 0u) << failure;
        // The text was made before the write failed.
        EXPECT_NE(context->GetText().find("Title=\"lost\""), std::string::npos);
    }
    // The folder's contents and the plain file are unchanged, and only those two entries remain.
    EXPECT_EQ(ReadBytes(dir.Path() / "Corvanel.ini" / "keep.txt"), "precious");
    EXPECT_EQ(ReadBytes(dir.Path() / "plain"), "plain");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 2);  // no temporary left
}
