/*
 * Tests FWListCursor, which walks a list of objects of one class that an FWParsedContext loads and
 * saves through an FWIniParser, either in a file or in text only. The cursor moves between states,
 * shown in denied texts as 1 before Open, 0 browsing, 2 inserting and 3 updating. It publishes a
 * numbered notification for each step to its attached subscribers, and a Recorder collects these
 * codes so that tests can check their order. Fixture helpers open cursors on a file in a temporary
 * folder or on text, and tests cover editing, validation, denied operations, requests, move
 * options, class filtering, failed saves and index upkeep.
 */
#include "framework/core/FWListCursor.h"

#include "framework/base/FWException.h"
#include "framework/core/FWIniParser.h"
#include "framework/core/FWParsedContext.h"
#include "tests/core/StoredTestClasses.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <string>
#include <vector>

using corvanel::test::ReadBytes;
using corvanel::test::StoredFolder;
using corvanel::test::StoredRecord;
using corvanel::test::TempDir;
using corvanel::test::WriteBytes;

namespace {

// Keeps the codes a cursor publishes; Take hands them over and starts afresh.
class Recorder : public FWSubscriber {
public:
    // Every cursor notification is expected at level 6 with no text, so only its code is kept.
    void Notify(const FWNotification& notification, FWPublisher*) override {
        EXPECT_EQ(notification.GetLevel(), 6);
        EXPECT_EQ(notification.GetText(), "");
        codes.push_back(notification.GetCode());
    }
    std::vector<int> Take() { return std::exchange(codes, {}); }

private:
    std::vector<int> codes;
};

using Codes = std::vector<int>;

// The text a parser for version 3.0 writes for one StoredRecord with default members.
const std::string kDefaultText = "FileVersion=3.0\n\n[StoredRecord]\n\n";

class FWListCursorTest : public ::testing::Test {
protected:
    void SetUp() override {
        corvanel::test::RegisterStoredTestClasses();
        // Subscribes the recorder so that every test sees the fixture cursor's notifications.
        Attach(&cursor, &recorder);
    }

    // A cursor of StoredRecord objects on the file `name` in the folder, opened.
    void OpenOn(std::string_view name, std::string_view content) {
        path = dir.File(name);
        // With no content no file is written, so the cursor opens on a missing file.
        if (!content.empty()) WriteBytes(path, content);
        auto context = std::make_unique<FWParsedContext>(std::make_unique<FWIniParser>("3.0"));
        context->SetPath(path, false);
        // The class filters loaded objects and is what new inserts are made from.
        cursor.SetClass(StoredRecord::classDescriptor);
        cursor.SetContext(std::move(context));
        cursor.Open();
        // Drops the codes published while opening, so each test checks only its own steps.
        recorder.Take();
    }

    StoredRecord& Current() { return cursor.GetCurrentObject<StoredRecord>(); }

    // Returns the text of a Failure thrown by call; other exception types pass through and fail
    // the test.
    template <typename Failure>
    static std::string FailureOf(const std::function<void()>& call) {
        try {
            call();
        } catch (const Failure& error) {
            return error.GetText();
        }
        return "no failure";
    }

    // An opened cursor of StoredRecord objects kept in a context's text.
    static std::unique_ptr<FWListCursor> InMemoryCursor(std::string_view text) {
        auto opened = std::make_unique<FWListCursor>();
        auto context = std::make_unique<FWParsedContext>(std::make_unique<FWIniParser>("3.0"));
        context->SetText(text);
        opened->SetClass(StoredRecord::classDescriptor);
        opened->SetContext(std::move(context));
        opened->Open();
        return opened;
    }

    TempDir dir;
    std::string path;
    Recorder recorder;
    FWListCursor cursor;
};

}  // namespace

TEST_F(FWListCursorTest, PreferencesCycleOnAnEmptyFile) {
    // Before Open the cursor has state 1 and position 0 of 0.
    EXPECT_EQ(FailureOf<FWEOperationDenied>([&] { cursor.GetCount(); }), "GetCount denied (State: 1 at 0/0)");
    EXPECT_TRUE(cursor.AtEnd());

    path = dir.File("Corvanel.ini");
    auto context = std::make_unique<FWParsedContext>(std::make_unique<FWIniParser>("3.0"));
    context->SetPath(path, false);
    cursor.SetContext(std::move(context));
    cursor.SetClass(StoredRecord::classDescriptor);
    cursor.Open();
    // Codes come in pairs 14 apart: the higher one is published before a step and the lower one
    // after it, here 23 and 9 around opening an empty list.
    EXPECT_EQ(recorder.Take(), (Codes{23, 9}));
    EXPECT_TRUE(cursor.AtEnd());
    EXPECT_EQ(cursor.GetCount(), 0);

    cursor.Edit();  // nothing to stand on: inserts a default object
    EXPECT_EQ(recorder.Take(), (Codes{21, 7}));
    EXPECT_EQ(cursor.GetState(), FWObjectCursor::kStateInserting);
    cursor.Post();
    // 27 and 13 bracket validation, then 24 and 10 bracket saving the insert to the file.
    EXPECT_EQ(recorder.Take(), (Codes{27, 13, 24, 10}));
    EXPECT_EQ(ReadBytes(path), kDefaultText);
    EXPECT_EQ(cursor.GetCount(), 1);

    cursor.BeginEdit();
    EXPECT_EQ(recorder.Take(), (Codes{26, 12}));
    cursor.BeginEdit();  // already editing: nothing happens
    EXPECT_EQ(recorder.Take(), Codes{});
    Current().mainFormHeight = 700;
    cursor.Post();
    // An update posts as 25 and 11 around the same validation pair, and the file gains only the
    // changed height.
    EXPECT_EQ(recorder.Take(), (Codes{25, 27, 13, 11}));
    EXPECT_EQ(ReadBytes(path), kDefaultText + "MainFormHeight=\"700\"\n");

    // Open on an open cursor is denied, and the text gives state, position/count and class.
    EXPECT_EQ(FailureOf<FWEOperationDenied>([&] { cursor.Open(); }),
              "Open denied (State: 0 at 0/1 StoredRecord)");

    FWListCursor again;
    auto reopened = std::make_unique<FWParsedContext>(std::make_unique<FWIniParser>("3.0"));
    // A second cursor on the same file reads back the saved height.
    reopened->SetPath(path, true);
    again.SetContext(std::move(reopened));
    again.SetClass(StoredRecord::classDescriptor);
    again.Open();
    EXPECT_EQ(again.GetCurrentObject<StoredRecord>().mainFormHeight, FWVariable<int>(700));
}

TEST_F(FWListCursorTest, DeleteWhileInsertingOnlyCancelsTheInsert) {
    OpenOn("list.ini", kDefaultText);
    cursor.Append(nullptr);
    // Append while browsing moves past the end (22, 8) and then inserts (21, 7). The pending
    // insert already counts, giving 2 objects with position 1.
    EXPECT_EQ(recorder.Take(), (Codes{22, 8, 21, 7}));
    EXPECT_EQ(cursor.GetCount(), 2);
    EXPECT_EQ(cursor.GetPosition(), 1);

    cursor.Delete();
    // Deleting a pending insert only cancels it (14, 0), with no delete step and no save.
    EXPECT_EQ(recorder.Take(), (Codes{14, 0}));
    EXPECT_EQ(cursor.GetCount(), 1);
    EXPECT_EQ(cursor.GetState(), FWObjectCursor::kStateBrowsing);
    EXPECT_TRUE(cursor.AtEnd());
    EXPECT_EQ(ReadBytes(path), kDefaultText);  // nothing was saved
}

TEST_F(FWListCursorTest, DeleteRemovesTheCurrentObjectAndSaves) {
    OpenOn("list.ini", kDefaultText + "\n[StoredRecord]\n\nTitle=\"second\"\n");
    cursor.Update();
    Current().title = "edited";
    recorder.Take();
    cursor.Delete();  // an update in progress is cancelled first
    // The update is cancelled (15, 1) before the delete (20, 6). The next record becomes current,
    // and the file is rewritten with only that record.
    EXPECT_EQ(recorder.Take(), (Codes{15, 1, 20, 6}));
    EXPECT_EQ(cursor.GetCount(), 1);
    EXPECT_EQ(Current().title, "second");
    EXPECT_EQ(ReadBytes(path), kDefaultText + "Title=\"second\"\n");
}

TEST_F(FWListCursorTest, CancelUpdateRestoresTheObjectExactly) {
    OpenOn("list.ini", kDefaultText + "FilePath=\"/a.csv\"\nTitle=\"t\"\n");
    const StoredRecord before = Current();
    cursor.Update();
    Current().filePath = "/b.csv";
    Current().mainFormHeight.SetNull();
    Current().title.clear();
    recorder.Take();
    // Restores the copy taken by Update, including the height that was made null.
    cursor.CancelUpdate();
    EXPECT_EQ(recorder.Take(), (Codes{15, 1}));
    EXPECT_TRUE(Current().IsEqual(before));
    EXPECT_EQ(cursor.GetState(), FWObjectCursor::kStateBrowsing);
}

TEST_F(FWListCursorTest, InvalidObjectsAreNotPosted) {
    OpenOn("list.ini", kDefaultText);
    cursor.Update();
    Current().problems = {"FilePath must not be empty", "Title too long"};
    recorder.Take();
    // Problems are joined with ", " into the message. The update opens (25) and validates (27, 13)
    // but never reaches 11.
    EXPECT_EQ(FailureOf<FWECantPost>([&] { cursor.PostUpdate(); }),
              "Cannot save invalid object (FilePath must not be empty, Title too long)");
    EXPECT_EQ(recorder.Take(), (Codes{25, 27, 13}));
    EXPECT_EQ(cursor.GetState(), FWObjectCursor::kStateUpdating);  // the edit stays open
    EXPECT_EQ(cursor.GetMessages().size(), 2u);

    cursor.SetOption(FWCursorOption::AcceptInvalid, true);
    // With AcceptInvalid the same invalid object is saved and the update completes with 11.
    cursor.Post();
    EXPECT_EQ(recorder.Take(), (Codes{25, 27, 13, 11}));

    // An insert is checked before anything is published; a problem without text reads "<unset>".
    cursor.SetOption(FWCursorOption::AcceptInvalid, false);
    auto invalid = std::make_unique<StoredRecord>();
    invalid->problems = {""};
    cursor.Insert(std::move(invalid));
    recorder.Take();
    EXPECT_EQ(FailureOf<FWECantPost>([&] { cursor.Post(); }), "Cannot save invalid object (<unset>)");
    EXPECT_EQ(recorder.Take(), (Codes{27, 13}));
}

TEST_F(FWListCursorTest, DeniedOperationsNameTheStateAndClass) {
    using Step = std::function<void(FWListCursor&)>;
    struct Case {
        const char* name;
        Step setUp;
        Step call;
        std::string failure;
    };
    // Appending and then cancelling the insert leaves the cursor after the last object, at
    // position 1 of 1.
    const Step toEnd = [](FWListCursor& c) {
        c.Append(nullptr);
        c.CancelInsert();
    };
    const Case cases[] = {
        {"Post while browsing", nullptr, [](FWListCursor& c) { c.Post(); },
         "Post denied (State: 0 at 0/1 StoredRecord)"},
        {"Cancel while browsing", nullptr, [](FWListCursor& c) { c.Cancel(); },
         "Cancel denied (State: 0 at 0/1 StoredRecord)"},
        {"CancelUpdate while browsing", nullptr, [](FWListCursor& c) { c.CancelUpdate(); },
         "CancelUpdate denied (State: 0 at 0/1 StoredRecord)"},
        {"PostInsert while updating", [](FWListCursor& c) { c.Update(); }, [](FWListCursor& c) { c.PostInsert(); },
         "PostInsert denied (State: 3 at 0/1 StoredRecord)"},
        {"Navigate while updating", [](FWListCursor& c) { c.Update(); }, [](FWListCursor& c) { c.Append(nullptr); },
         "Navigate denied (State: 3 at 0/1 StoredRecord)"},
        {"Insert while inserting", [](FWListCursor& c) { c.Insert(nullptr); },
         [](FWListCursor& c) { c.Insert(nullptr); }, "Insert denied (State: 2 at 0/2 StoredRecord)"},
        {"Update after the last object", toEnd, [](FWListCursor& c) { c.Update(); },
         "Update denied (State: 0 at 1/1 StoredRecord)"},
        {"GetCurrentObject after the last object", toEnd, [](FWListCursor& c) { c.GetCurrentObject(); },
         "GetCurrentObject denied (State: 0 at 1/1 StoredRecord)"},
        {"Delete after the last object", toEnd, [](FWListCursor& c) { c.Delete(); },
         "Delete denied (State: 0 at 1/1 StoredRecord)"},
        {"Insert of another class", nullptr, [](FWListCursor& c) { c.Insert(std::make_unique<StoredFolder>()); },
         "Insert denied (State: 0 at 0/1 StoredRecord)"},
        {"Edit with updates off", [](FWListCursor& c) { c.SetOption(FWCursorOption::UpdateAllowed, false); },
         [](FWListCursor& c) { c.Edit(); }, "Update denied (State: 0 at 0/1 StoredRecord)"},
        {"Delete with deletes off", [](FWListCursor& c) { c.SetOption(FWCursorOption::DeleteAllowed, false); },
         [](FWListCursor& c) { c.Delete(); }, "Delete denied (State: 0 at 0/1 StoredRecord)"},
        {"Append with moves off", [](FWListCursor& c) { c.SetOption(FWCursorOption::NavigateAllowed, false); },
         [](FWListCursor& c) { c.Append(nullptr); }, "Navigate denied (State: 0 at 0/1 StoredRecord)"},
        {"Insert into a read-only store",
         [](FWListCursor& c) { static_cast<FWParsedContext*>(c.GetContext())->SetReadOnly(true); },
         [](FWListCursor& c) { c.Insert(nullptr); }, "Insert denied (State: 0 at 0/1 StoredRecord)"},
        {"RequestUpdate when updating is possible", nullptr, [](FWListCursor& c) { c.RequestUpdate(); },
         "RequestUpdate denied (State: 0 at 0/1 StoredRecord)"},
        {"RequestDelete when deleting is possible", nullptr, [](FWListCursor& c) { c.RequestDelete(); },
         "RequestDelete denied (State: 0 at 0/1 StoredRecord)"},
        {"RequestInsert when inserting is possible", nullptr, [](FWListCursor& c) { c.RequestInsert(); },
         "RequestInsert denied (State: 0 at 0/1 StoredRecord)"},
    };
    // Each case gets a fresh in-memory cursor holding one record. Denied texts name the operation
    // checked, so Edit with updates off reports Update and Append with moves off reports Navigate.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto other = InMemoryCursor(kDefaultText);
        if (c.setUp) c.setUp(*other);
        EXPECT_EQ(FailureOf<FWEOperationDenied>([&] { c.call(*other); }), c.failure);
    }
}

TEST_F(FWListCursorTest, RequestsArePublishedWhenTheCursorCannotActItself) {
    struct Case {
        FWCursorOption option;
        // A pointer to member lets one loop call each request on its own cursor.
        void (FWObjectCursor::*request)();
        int code;
    };
    const Case cases[] = {
        {FWCursorOption::UpdateAllowed, &FWObjectCursor::RequestUpdate, 33},
        {FWCursorOption::DeleteAllowed, &FWObjectCursor::RequestDelete, 28},
        {FWCursorOption::InsertAllowed, &FWObjectCursor::RequestInsert, 29},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const auto other = InMemoryCursor(kDefaultText);
        Recorder requests;
        Attach(other.get(), &requests);
        other->SetOption(c.option, false);
        ((*other).*c.request)();
        // With the matching option off, the request is published once with its own code and no
        // pair.
        EXPECT_EQ(requests.Take(), Codes{c.code});
    }
}

TEST_F(FWListCursorTest, MovingPostsOrCancelsAPendingEditAsTheOptionsSay) {
    // Post on move: a valid insert is posted before the next one begins.
    OpenOn("list.ini", "");
    cursor.SetOption(FWCursorOption::PostOnMove, true);
    cursor.Append(nullptr);
    recorder.Take();
    cursor.Append(nullptr);
    // Validated when asked whether it may move, whether to post, and when posting.
    EXPECT_EQ(recorder.Take(), (Codes{27, 13, 27, 13, 27, 13, 24, 10, 22, 8, 21, 7}));
    EXPECT_EQ(cursor.GetCount(), 2);
    EXPECT_EQ(ReadBytes(path), kDefaultText);  // the second one is not posted yet

    // Cancel on move: an update is undone before moving.
    const auto other = InMemoryCursor(kDefaultText);
    Recorder codes;
    Attach(other.get(), &codes);
    other->SetOption(FWCursorOption::CancelOnMove, true);
    other->Update();
    other->GetCurrentObject<StoredRecord>().title = "dropped";
    codes.Take();
    other->Append(nullptr);
    // CancelOnMove undoes the update (15, 1) before moving, so the stored title stays empty.
    EXPECT_EQ(codes.Take(), (Codes{15, 1, 22, 8, 21, 7}));
    EXPECT_EQ(StoredRecord::Expect(*other->GetObjects().front()).title, "");
}

TEST_F(FWListCursorTest, LoadingDropsObjectsOfOtherClasses) {
    OpenOn("mixed.ini", kDefaultText + "\n[StoredOther]\n\nNote=\"x\"\n\n[StoredRecord]\n\nTitle=\"b\"\n");
    // The StoredOther section is left out, so the second record sits at index 1.
    EXPECT_EQ(cursor.GetCount(), 2);
    ASSERT_EQ(cursor.GetObjects().size(), 2u);
    EXPECT_EQ(StoredRecord::Expect(*cursor.GetObjects()[1]).title, "b");
}

TEST_F(FWListCursorTest, GetCurrentObjectAsTheWrongClassFails) {
    FWListCursor untyped;  // no class: any object may be inserted
    untyped.Open();
    untyped.Insert(std::make_unique<StoredFolder>());
    EXPECT_EQ(FailureOf<FWEBadCast>([&] { untyped.GetCurrentObject<StoredRecord>(); }), "Cannot cast to StoredRecord");
    // While inserting, moving is denied as Navigate, even without a class.
    EXPECT_EQ(FailureOf<FWEOperationDenied>([&] { untyped.Append(nullptr); }), "Navigate denied (State: 2 at 0/1)");
    untyped.Post();
    // Without a class there is nothing to make a new object from.
    EXPECT_EQ(FailureOf<FWEOperationDenied>([&] { untyped.Append(nullptr); }), "Insert denied (State: 0 at 1/1)");
}

TEST_F(FWListCursorTest, AFailedSaveKeepsTheEditOpen) {
    OpenOn("Corvanel.ini", "");
    std::filesystem::create_directory(path);  // the file's place is taken by a folder
    WriteBytes(path + "/keep", "x");
    cursor.Edit();
    recorder.Take();
    EXPECT_EQ(FailureOf<FWEOperationFailed>([&] { cursor.Post(); }).rfind("save operation failed (", 0), 0u);
    // Saving begins (24) but never ends (10), and the cursor stays inserting, so the insert can
    // still be cancelled.
    EXPECT_EQ(recorder.Take(), (Codes{27, 13, 24}));
    EXPECT_EQ(cursor.GetState(), FWObjectCursor::kStateInserting);
    cursor.Cancel();
    // Cancel drops the unsaved insert, leaving the list empty.
    EXPECT_EQ(cursor.GetCount(), 0);
}

TEST_F(FWListCursorTest, IndexPositionsFollowInsertsAndRemovals) {
    OpenOn("list.ini", kDefaultText + "\n[StoredRecord]\n\n");
    auto& index = cursor.GetIndex();
    // Set ties a key to a list position, and Find returns nullopt once that position is removed.
    index.Set(10, 0);
    index.Set(11, 1);
    cursor.Insert(nullptr);  // at position 0: both move up
    EXPECT_EQ(index.Find(10), 1);
    EXPECT_EQ(index.Find(11), 2);
    index.Set(12, 0);
    cursor.CancelInsert();  // the entry at 0 goes, the others move down
    EXPECT_EQ(index.Find(12), std::nullopt);
    EXPECT_EQ(index.Find(10), 0);
    // Deleting position 0 removes key 10 and moves key 11 from 1 to 0.
    cursor.Delete();
    EXPECT_EQ(index.Find(10), std::nullopt);
    EXPECT_EQ(index.Find(11), 0);
}
