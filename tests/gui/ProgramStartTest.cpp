#include "app/gui/StartUp.h"
#include "framework/base/FWStringConverter.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/gui/support/ProgramFixture.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>

using namespace corvanel::test;

namespace {

struct Outcome {
    int exitCode = -1;
    std::string errorText;
    std::string outputText;
};

/// Runs the program with `environment` prefixed to its command line (for `env`).
Outcome RunProgram(const std::string& environment, const TempDir& folder) {
    const std::string command = "env " + environment + " " + CORVANEL_PROGRAM_PATH + " > '" + folder.File("out") +
                                "' 2> '" + folder.File("err") + "'";
    const int status = std::system(command.c_str());
    Outcome outcome;
    if (WIFEXITED(status)) outcome.exitCode = WEXITSTATUS(status);
    outcome.errorText = ReadBytes(folder.File("err"));
    outcome.outputText = ReadBytes(folder.File("out"));
    return outcome;
}

/// What a run of the program with a list on its command line came to.
struct ListRun {
    /// std::system's status: the program's exit code, or 9 when the folder cannot be entered.
    int status = -1;
    /// The main window's title once the list was shown.
    std::string title;
};

/// Starts the program in `folder` with `argument` on its command line, as from a shell, and
/// ends it like a user: the information dialog closed with Escape once it shows, then the main
/// window closed with Alt-X. The program's standard error goes to the folder's file "err".
ListRun RunWithList(const TempDir& folder, const std::string& argument) {
    WriteBytes(folder.File("run.sh"), std::string(R"(
cd "$1" || exit 9
HOME="$1/home" XDG_CONFIG_HOME="$1/config" "$2" "$3" 2> err &
pid=$!
# --all: a window of the program whose name matches (xdotool's default is either of the two).
find() { timeout 60 xdotool search --sync --all --onlyvisible --pid $pid --name "$1" | head -n 1; }
shown() { xdotool search --all --onlyvisible --pid $pid --name "$1" > /dev/null; }
# A key sent before a slow (sanitizer) build's window takes the focus is lost: send it again
# until it has done its work, for at most 30 seconds each.
info=$(find '^Address List Info$')
for attempt in $(seq 30); do
  shown '^Address List Info$' || break
  xdotool windowfocus --sync "$info" key Escape; sleep 1
done
# The title is set before the information dialog shows. The search matches the window's X
# name, which GTK leaves at "Corvanel" for a title it cannot put in that form (U+FFFD);
# getwindowname reads the UTF-8 title.
main=$(find '^Corvanel')
xdotool getwindowname "$main" > title
for attempt in $(seq 30); do
  kill -0 $pid 2> /dev/null || break
  xdotool windowfocus --sync "$main" key alt+x; sleep 1
done
kill -0 $pid 2> /dev/null && kill $pid
wait $pid
)"));
    const std::string command = "bash '" + folder.File("run.sh") + "' '" + folder.Path().string() + "' " +
                                CORVANEL_PROGRAM_PATH + " '" + argument + "'";
    ListRun run;
    run.status = std::system(command.c_str());
    std::error_code ignored;
    if (std::filesystem::exists(folder.File("title"), ignored)) run.title = ReadBytes(folder.File("title"));
    if (!run.title.empty() && run.title.back() == '\n') run.title.pop_back();
    return run;
}

}  // namespace

TEST(ProgramStart, WithoutADisplayTheProgramNamesTheCheckerAndExitsWithOne) {
    TempDir folder;
    const std::string home = "HOME='" + folder.File("home") + "' XDG_CONFIG_HOME='" + folder.File("config") + "'";
    for (const std::string& display : {std::string("-u DISPLAY -u WAYLAND_DISPLAY"),
                                       std::string("-u WAYLAND_DISPLAY DISPLAY=:9876")}) {
        SCOPED_TRACE(display);
        const Outcome outcome = RunProgram(display + " " + home, folder);
        EXPECT_EQ(outcome.exitCode, 1);
        EXPECT_EQ(outcome.outputText, "");
        EXPECT_NE(outcome.errorText.find("corvanel-check"), std::string::npos) << outcome.errorText;
        EXPECT_EQ(outcome.errorText.find('\n'), outcome.errorText.size() - 1) << "one line: " << outcome.errorText;
    }
}

TEST(ProgramStart, ListNamedRelativeToTheStartFolderIsMadeAbsolute) {
    EXPECT_EQ(AbsoluteListPath(""), "");
    EXPECT_EQ(AbsoluteListPath("/lists/./a.csv"), "/lists/a.csv");
    EXPECT_EQ(AbsoluteListPath("lists/../customers.csv"), (std::filesystem::current_path() / "customers.csv").string());
}

TEST(ProgramStart, DataFolderThatCannotBeCreatedLeavesTheStartFolderAndTheStartGoesOn) {
    TempDir folder;
    WriteBytes(folder.File("a-file"), "");
    ScopedEnvironment config("XDG_CONFIG_HOME", folder.File("a-file"));
    const std::filesystem::path before = std::filesystem::current_path();
    EXPECT_NO_THROW(PrepareProcess());
    EXPECT_EQ(std::filesystem::current_path(), before);
    EXPECT_EQ(FWPortableConverter().GetTimeFormat(), "%b %d, %Y, %H:%M:%S");
}

TEST(ProgramStart, ListNamedOnTheCommandLineOpensOnceTheWindowIsUp) {
    TempDir folder;
    std::filesystem::create_directories(folder.File("lists"));
    std::filesystem::copy_file(SampleList(), folder.File("lists/customers.csv"));
    // The list named relative to the start folder.
    const ListRun run = RunWithList(folder, "lists/customers.csv");
    ASSERT_TRUE(WIFEXITED(run.status));
    EXPECT_EQ(WEXITSTATUS(run.status), 0) << ReadBytes(folder.File("err"));
    EXPECT_EQ(run.title, "Corvanel - customers.csv");
    const std::string preferences = ReadBytes(folder.File("config/Corvanel/Corvanel.ini"));
    EXPECT_NE(preferences.find("FilePath=\"" + folder.File("lists/customers.csv") + "\""), std::string::npos)
        << preferences;
}

TEST(ProgramStart, ListWhoseNameIsNotUtf8OrNotAsciiOpensFromTheCommandLine) {
    // The same name in UTF-8 and in Latin-1: the program must open the file under the bytes it
    // was given, whatever the locale makes of them.
    struct Case {
        std::string name;
        std::string title;
    };
    for (const Case& c : {Case{"M\xC3\xBCller.csv", "Corvanel - M\xC3\xBCller.csv"},
                          Case{"M\xFCller.csv", "Corvanel - M\xEF\xBF\xBDller.csv"}}) {
        SCOPED_TRACE(testing::PrintToString(c.name));
        TempDir folder;
        std::filesystem::create_directories(folder.File("lists"));
        std::filesystem::copy_file(SampleList(), folder.File("lists/" + c.name));
        const ListRun run = RunWithList(folder, "lists/" + c.name);
        ASSERT_TRUE(WIFEXITED(run.status));
        EXPECT_EQ(WEXITSTATUS(run.status), 0) << ReadBytes(folder.File("err"));
        EXPECT_EQ(run.title, c.title);
        const std::string preferences = ReadBytes(folder.File("config/Corvanel/Corvanel.ini"));
        EXPECT_NE(preferences.find("FilePath=\"" + folder.File("lists/" + c.name) + "\""), std::string::npos)
            << preferences;
    }
}

TEST(ProgramStart, MissingListNamedOnTheCommandLineInLatin1IsReported) {
    TempDir folder;
    // The message box comes up beside the main window; both carry the product name.
    WriteBytes(folder.File("run.sh"), std::string(R"script(
cd "$1" || exit 9
HOME="$1/home" XDG_CONFIG_HOME="$1/config" "$2" "$3" 2> err &
pid=$!
count() { xdotool search --all --onlyvisible --pid $pid --name '^Corvanel$' | wc -l; }
for attempt in $(seq 60); do
  [ "$(count)" -ge 2 ] && break
  sleep 1
done
windows=$(count)
kill $pid
wait $pid
[ "$windows" -ge 2 ]
)script"));
    const std::string command = "bash '" + folder.File("run.sh") + "' '" + folder.Path().string() + "' " +
                                CORVANEL_PROGRAM_PATH + " 'M\xFCller-missing.csv'";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "no message about the missing list; " << ReadBytes(folder.File("err"));
}
