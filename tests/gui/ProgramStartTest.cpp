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
    // Like a user: the list named relative to the start folder, the information dialog closed
    // with Escape, the program with Alt-X.
    WriteBytes(folder.File("run.sh"), std::string(R"(
cd "$1" || exit 9
HOME="$1/home" XDG_CONFIG_HOME="$1/config" "$2" lists/customers.csv 2> err &
pid=$!
find() { timeout 60 xdotool search --sync --onlyvisible --pid $pid --name "$1" | head -n 1; }
shown() { xdotool search --onlyvisible --pid $pid --name "$1" > /dev/null; }
# A key sent before a slow (sanitizer) build's window takes the focus is lost: send it again
# until it has done its work, for at most 30 seconds each.
info=$(find '^Address List Info$')
for attempt in $(seq 30); do
  shown '^Address List Info$' || break
  xdotool windowfocus --sync "$info" key Escape; sleep 1
done
main=$(find '^Corvanel - customers[.]csv$')
for attempt in $(seq 30); do
  kill -0 $pid 2> /dev/null || break
  xdotool windowfocus --sync "$main" key alt+x; sleep 1
done
kill -0 $pid 2> /dev/null && kill $pid
wait $pid
)"));
    const std::string command = "bash '" + folder.File("run.sh") + "' '" + folder.Path().string() + "' " +
                                CORVANEL_PROGRAM_PATH;
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << ReadBytes(folder.File("err"));
    const std::string preferences = ReadBytes(folder.File("config/Corvanel/Corvanel.ini"));
    EXPECT_NE(preferences.find("FilePath=\"" + folder.File("lists/customers.csv") + "\""), std::string::npos)
        << preferences;
}
