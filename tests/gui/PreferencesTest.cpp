/*
 * Tests the preferences store and the ValidatorPreferences record it holds, inside a ProgramTest
 * fixture that supplies PreferencesFile(), DesktopFolder(), ConfigFolder(), Restart() and a home
 * TempDir. The tests check the registered class description, the defaults, the default file
 * written on first use, and values posted through BeginEdit, Current and Post that survive a
 * restart. They also check how the store copes with a file or folder that cannot be read, moved or
 * written. Files on disk are shaped before the first PreferencesStore::Instance() call, which
 * loads them; loops call Restart() so the next Instance() loads again. TakeRecoveryNotice yields
 * each notice once, and PostAtExit reports failures as text.
 */
#include "app/gui/PreferencesStore.h"
#include "app/gui/ValidatorPreferences.h"
#include "framework/base/FWException.h"
#include "framework/core/FWClass.h"
#include "framework/core/FWClassRegistry.h"
#include "tests/gui/support/ProgramFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <filesystem>
#include <functional>

using namespace corvanel::test;

namespace {

// The exact bytes of a fresh preferences file: a version line and an empty section. Posted values
// that differ from their defaults follow it, as the first-use test shows.
constexpr const char* kDefaultFile = "FileVersion=3.0\n\n[ValidatorPreferences]\n\n";

/// The store alone, without a window.
class PreferencesTest : public ProgramTest {};

}  // namespace

// The registry entry must name FWObject as its base and list 19 own members in this exact order,
// each stored. A second registration must throw, so the class can be registered only once per
// process.
TEST_F(PreferencesTest, ClassIsRegisteredOnceWithItsMembersInOrder) {
    const FWClass* descriptor = FWClassRegistry::Instance().Find("ValidatorPreferences");
    ASSERT_NE(descriptor, nullptr);
    EXPECT_EQ(descriptor->GetBaseName(), "FWObject");
    EXPECT_EQ(descriptor->GetCaption(), "Control Information");
    const std::vector<std::string> names = {
        "CheckForUpdatesProxy", "FilePath", "MainFormHeight", "MainFormWidth", "State", "TipIndex", "MainFormLeft",
        "MainFormTop", "RecentList1", "RecentList2", "RecentList3", "RecentList4", "RecentList5", "RecentList6",
        "RecentList7", "RecentList8", "SaveWithByteOrderMark", "StandardDetectionOnly", "CountNearDuplicates"};
    ASSERT_EQ(descriptor->GetOwnMembers().size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i]);
        EXPECT_EQ(descriptor->GetOwnMembers()[i]->GetName(), names[i]);
        // Only the first two members and the eight RecentList entries are text. For example, i = 8
        // ("RecentList1") is FWString, while i = 16 ("SaveWithByteOrderMark") is FWInteger.
        const bool text = i < 2 || names[i].starts_with("RecentList");
        EXPECT_EQ(descriptor->GetOwnMembers()[i]->GetTypeName(), text ? "FWString" : "FWInteger");
        EXPECT_TRUE(descriptor->GetOwnMembers()[i]->IsStored());
    }
    EXPECT_EQ(descriptor->GetOwnMembers()[0]->GetCaption(), "HTTP Proxy");
    // The fixture has already registered the class, so this call must end in FWEInternal with its
    // own code.
    try {
        RegisterPreferencesClass();
        FAIL() << "registered twice";
    } catch (const FWEInternal& error) {
        EXPECT_EQ(error.GetCode(), FWEInternal::kCode);
    }
}

TEST_F(PreferencesTest, DefaultsComeFromTheDesktopFolderAndTheEnvironmentsProxy) {
    ValidatorPreferences plain;
    EXPECT_EQ(plain.filePath, DesktopFolder());
    EXPECT_EQ(plain.checkForUpdatesProxy, "");
    EXPECT_EQ(plain.mainFormHeight.Get(), 496);
    EXPECT_EQ(plain.mainFormWidth.Get(), 640);
    EXPECT_TRUE(plain.state.IsNull());
    EXPECT_EQ(plain.tipIndex.Get(), 0);

    ScopedEnvironment proxy("https_proxy", "http://proxy.test:3128");
    EXPECT_EQ(ValidatorPreferences().checkForUpdatesProxy, "proxy.test:3128");

    // The clone must compare equal but hold its own fields: changing its filePath has to make the
    // two differ.
    auto clone = plain.Clone();
    EXPECT_TRUE(plain.IsEqual(*clone));
    static_cast<ValidatorPreferences&>(*clone).filePath = "/elsewhere.csv";
    EXPECT_FALSE(plain.IsEqual(*clone));
}

TEST_F(PreferencesTest, FirstUseWritesTheDefaultFileAndLaterValuesSurviveARestart) {
    // No file exists yet. The first Instance() call writes the default file, marks an update check
    // as pending and has nothing to report.
    ASSERT_FALSE(std::filesystem::exists(PreferencesFile()));
    PreferencesStore& store = PreferencesStore::Instance();
    EXPECT_EQ(ReadBytes(PreferencesFile()), kDefaultFile);
    EXPECT_TRUE(store.updateCheckPending);
    EXPECT_EQ(store.TakeRecoveryNotice(), "");

    store.BeginEdit();
    store.Current().filePath = "/lists/customers.csv";
    store.Current().state.Set(3);
    store.Current().tipIndex.Set(7);
    // Only the three changed members are appended. The window size, still at 496 by 640, and the
    // empty proxy are not written.
    store.Post();
    EXPECT_EQ(ReadBytes(PreferencesFile()), std::string(kDefaultFile) +
                                                "FilePath=\"/lists/customers.csv\"\nState=\"3\"\nTipIndex=\"7\"\n");
    // Restart drops the store, so the next Instance() must rebuild these values from the file
    // alone.
    Restart();
    ValidatorPreferences& reread = PreferencesStore::Instance().Current();
    EXPECT_EQ(reread.filePath, "/lists/customers.csv");
    EXPECT_EQ(reread.state.Get(), 3);
    EXPECT_EQ(reread.tipIndex.Get(), 7);
}

// Three unusable files: an unknown version, a line without '=', and a directory in the file's
// place. Each must give one notice naming the file, the reason and the ".bad" name it was moved
// to. The store then runs on defaults and writes a fresh default file.
TEST_F(PreferencesTest, UnusableFileIsSetAsideOnceAndTheProgramStartsWithDefaults) {
    struct Case { const char* name; bool directory; std::string content; const char* reason; };
    for (const Case& c : {Case{"corrupt text", false, "FileVersion=9.9\n", "version not supported"},
                          Case{"garbage line", false, "FileVersion=3.0\n\n[ValidatorPreferences]\nno equals sign\n", "parse error"},
                          Case{"not a file", true, "", "load operation failed"}}) {
        SCOPED_TRACE(c.name);
        Restart();
        // The ".bad" left by the previous case must go first. Otherwise the rename meets an
        // occupied target, which is the case the next test covers.
        std::filesystem::remove_all(PreferencesFile() + ".bad");
        std::filesystem::remove_all(PreferencesFile());
        if (c.directory)
            std::filesystem::create_directories(PreferencesFile() + "/inside");
        else
            WriteBytes(PreferencesFile(), c.content);

        PreferencesStore& store = PreferencesStore::Instance();
        const std::string notice = store.TakeRecoveryNotice();
        EXPECT_NE(notice.find(PreferencesFile() + " could not be read"), std::string::npos) << notice;
        EXPECT_NE(notice.find(c.reason), std::string::npos) << notice;
        EXPECT_NE(notice.find("renamed to " + PreferencesFile() + ".bad"), std::string::npos) << notice;
        EXPECT_EQ(store.TakeRecoveryNotice(), "");
        EXPECT_EQ(store.Current().filePath, DesktopFolder());
        // The old file is kept aside untouched; a fresh default file takes its place.
        if (c.directory)
            EXPECT_TRUE(std::filesystem::is_directory(PreferencesFile() + ".bad/inside"));
        else
            EXPECT_EQ(ReadBytes(PreferencesFile() + ".bad"), c.content);
        EXPECT_EQ(ReadBytes(PreferencesFile()), kDefaultFile);
    }
}

// With the rename blocked by a non-empty ".bad" directory, the notice says values will not be
// saved. A later Post must then leave the directory where it is.
TEST_F(PreferencesTest, FileThatCanBeNeitherReadNorMovedIsNeverOverwritten) {
    // A directory at the file's place, and a non-empty directory where it would be moved to.
    std::filesystem::create_directories(PreferencesFile() + "/inside");
    std::filesystem::create_directories(PreferencesFile() + ".bad/occupied");
    PreferencesStore& store = PreferencesStore::Instance();
    EXPECT_NE(store.TakeRecoveryNotice().find("will not save them"), std::string::npos);
    store.BeginEdit();
    store.Current().filePath = "/lists/other.csv";
    store.Post();
    EXPECT_TRUE(std::filesystem::is_directory(PreferencesFile() + "/inside"));
}

// Three configurations that cannot be written: the config home is a file, the data folder name is
// taken by a file, or the data folder refuses new files. Each must start on defaults with a notice
// that begins with the case's reason and ends with the fixed closing sentence.
TEST_F(PreferencesTest, ConfigurationThatCannotBeWrittenRunsWithDefaultsInMemoryAndSaysSoOnce) {
    const std::string aFile = home.File("a-file");
    const std::string dataFolder = ConfigFolder() + "/Corvanel";
    struct Case {
        const char* name;
        std::string configHome;
        std::function<void()> breakConfiguration;
        std::string notice;
    };
    const Case cases[] = {
        {"configuration folder below a file", aFile, [&] { WriteBytes(aFile, ""); },
         "The preferences folder " + aFile + "/Corvanel/ could not be created (mkdir"},
        {"a file named like the data folder", ConfigFolder(), [&] { WriteBytes(dataFolder, ""); },
         "The preferences folder " + dataFolder + "/ could not be created (mkdir"},
        // /proc takes no new files, not even from root: a stand-in for a read-only folder.
        {"a data folder that takes no files", ConfigFolder(),
         [&] { std::filesystem::create_directory_symlink("/proc", dataFolder); },
         "The preferences file " + PreferencesFile() + " could not be written (save operation failed"},
    };
    const std::string startsWithDefaults = ".\n\nCorvanel starts with default settings and will not save them.";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        std::filesystem::remove_all(dataFolder);
        std::filesystem::remove_all(aFile);
        c.breakConfiguration();
        ScopedEnvironment config("XDG_CONFIG_HOME", c.configHome);

        PreferencesStore& store = PreferencesStore::Instance();
        const std::string notice = store.TakeRecoveryNotice();
        // rfind with start position 0 only matches at the very beginning, so this is a starts-with
        // test.
        EXPECT_EQ(notice.rfind(c.notice, 0), 0U) << notice;
        EXPECT_TRUE(notice.ends_with(startsWithDefaults)) << notice;
        EXPECT_EQ(store.TakeRecoveryNotice(), "");
        EXPECT_EQ(store.Current().filePath, DesktopFolder());

        // Later saves keep the values in memory, and the end of the run has nothing new to say.
        store.BeginEdit();
        store.Current().filePath = "/lists/other.csv";
        // The failure was already reported at start. Post must not throw, and PostAtExit must
        // return nothing, while the new values stay in memory.
        EXPECT_NO_THROW(store.Post());
        store.BeginEdit();
        EXPECT_EQ(store.PostAtExit(), "");
        EXPECT_EQ(store.Current().filePath, "/lists/other.csv");
    }
}

// The file is replaced by a directory after the store has loaded it. PostAtExit must return the
// nested failure reasons and what is lost, without throwing, and leave the directory untouched.
TEST_F(PreferencesTest, FileThatCannotBeWrittenAtExitIsReportedNotRaised) {
    PreferencesStore& store = PreferencesStore::Instance();
    // A directory has taken the file's place since the start.
    std::filesystem::remove(PreferencesFile());
    std::filesystem::create_directories(PreferencesFile() + "/blocked");
    store.BeginEdit();
    store.Current().mainFormWidth.Set(800);
    EXPECT_EQ(store.PostAtExit(),
              "The preferences file " + PreferencesFile() +
                  " could not be written (save operation failed (rename operation failed (Is a directory))).\n\n"
                  "The window size and the last list of this session are not kept.");
    EXPECT_TRUE(std::filesystem::is_directory(PreferencesFile() + "/blocked"));
}
