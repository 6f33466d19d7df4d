#include "app/gui/StartUp.h"
#include "framework/base/FWException.h"
#include "framework/base/FWStringConverter.h"
#include "tests/support/ScopedEnvironment.h"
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

TEST(ProgramStart, DataFolderThatCannotBeCreatedFailsTheStart) {
    TempDir folder;
    WriteBytes(folder.File("a-file"), "");
    ScopedEnvironment config("XDG_CONFIG_HOME", folder.File("a-file"));
    const std::filesystem::path before = std::filesystem::current_path();
    try {
        PrepareProcess();
        FAIL() << "the data folder inside a file was created";
    } catch (const FWException& error) {
        EXPECT_NE(error.GetText(), "");
    }
    EXPECT_EQ(std::filesystem::current_path(), before);
    EXPECT_EQ(FWPortableConverter().GetTimeFormat(), "%b %d, %Y, %H:%M:%S");
}
