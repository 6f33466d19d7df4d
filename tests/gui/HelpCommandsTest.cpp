#include "app/gui/MainWindow.h"
#include "app/gui/PreferencesStore.h"
#include "app/gui/ProgramCommands.h"
#include "framework/wx/wxUpdateCheckDialog.h"
#include "framework/wx/wxUpdateChecker.h"
#include "tests/gui/support/GuiTestApplication.h"
#include "tests/gui/support/ModalRecorder.h"
#include "tests/gui/support/ProgramFixture.h"
#include "tests/gui/support/ScopedVersionVariable.h"
#include "tests/net/NetTestSupport.h"

#include <gtest/gtest.h>
#include <wx/app.h>

#include <chrono>
#include <sstream>
#include <cstdlib>
#include <sys/wait.h>

using namespace corvanel::test;
using namespace std::chrono_literals;

namespace {

constexpr const char* kClosedPort = "http://127.0.0.1:1/data/corvanel";

class HelpCommandsTest : public ProgramTest {
protected:
    // Lets the window have idle moments until the update check it may have started has ended.
    void IdleUntilTheCheckEnds() {
        for (int i = 0; i < 5; ++i) {
            wxTheApp->ProcessIdle();
            PumpEvents(50ms);
        }
        PumpEvents([this] {
            const wxUpdateCheckDialog* dialog = window->GetUpdateChecker().Current();
            return dialog == nullptr || !dialog->IsChecking();
        }, 5s);
        PumpEvents(100ms);
    }

    static void SetProxy(const std::string& setting) {
        PreferencesStore::Instance().Current().checkForUpdatesProxy = setting;
    }

    TestServer server{"http"};
};

}  // namespace

TEST_F(HelpCommandsTest, TheFirstIdleMomentChecksOnceAndShowsOnlyNews) {
    struct Case { const char* name; std::string url; const char* fileVersion; const char* shown; };
    const Case cases[] = {
        {"newer version", server.Url("/delayed?delay=300&text=news"), "1.0.0.0", "news"},
        {"same version", server.Url("/delayed"), "1.0.1.3", nullptr},
        {"server error", server.Url("/404"), "1.0.0.0", nullptr},
        {"offline", kClosedPort, "1.0.0.0", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ScopedVersionVariable url("UpdateURL", c.url);
        const ScopedVersionVariable version("FileVersion", c.fileVersion);
        ModalRecorder recorder;
        OpenWindow();
        IdleUntilTheCheckEnds();
        EXPECT_FALSE(PreferencesStore::Instance().updateCheckPending);
        if (c.shown != nullptr) {
            ASSERT_EQ(recorder.shown.size(), 1u) << "one check per run, however many idle moments";
            EXPECT_EQ(recorder.shown[0].kind, "dialog");
            EXPECT_EQ(recorder.shown[0].text, c.shown);
        } else {
            EXPECT_TRUE(recorder.shown.empty());
        }
        EXPECT_TRUE(window->IsEnabled());
        Restart();
    }
}

TEST_F(HelpCommandsTest, CheckForUpdatesAnswersEveryTimeThroughTheProxySetting) {
    const ScopedVersionVariable url("UpdateURL", server.Url("/delayed?text=via%20proxy"));
    const ScopedVersionVariable version("FileVersion", "1.0.1.3");
    OpenWindow();
    IdleUntilTheCheckEnds();
    TestProxy proxy;
    struct Case { const char* name; std::string proxy; const char* kind; const char* text; };
    const Case cases[] = {
        {"direct", "", "message", "Your Corvanel version is up-to-date."},
        {"again", "", "message", "Your Corvanel version is up-to-date."},
        {"through the proxy", "http://" + proxy.HostPort(), "message", "Your Corvanel version is up-to-date."},
        {"proxy not running", "127.0.0.1:1", "message", "Check for Updates:\n"},
        {"credentials in the setting", "http://someone:s3cret@127.0.0.1:1/", "message", "Check for Updates:\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetProxy(c.proxy);
        ModalRecorder recorder;
        Command(kCommandCheckForUpdates);
        ASSERT_EQ(recorder.shown.size(), 1u);
        EXPECT_EQ(recorder.shown[0].kind, c.kind);
        EXPECT_EQ(recorder.shown[0].text.rfind(c.text, 0), 0u) << recorder.shown[0].text;
        EXPECT_EQ(recorder.shown[0].text.find("s3cret"), std::string::npos);
        EXPECT_EQ(recorder.shown[0].text.find("someone"), std::string::npos);
    }
}

TEST_F(HelpCommandsTest, AboutShowsTheAboutBoxModally) {
    OpenWindow();
    ModalRecorder recorder;
    Command(wxID_ABOUT);
    ASSERT_EQ(recorder.shown.size(), 1u);
    EXPECT_EQ(recorder.shown[0].caption, "About Corvanel");
    EXPECT_NE(recorder.shown[0].text.find("E-Mail:"), std::string::npos);
}

// The real program, closed (Alt-X) while its automatic check waits for a server that never
// answers: it must end at once, not after the check's 30 seconds.
TEST(ProgramExit, ClosingWhileTheUpdateCheckWaitsEndsAtOnce) {
    TempDir home;
    TestServer silent("silent");
    const std::string script =
        "env HOME='" + home.File("home") + "' XDG_CONFIG_HOME='" + home.File("config") +
        "' CORVANEL_UPDATE_URL='" + silent.Url("/data/corvanel") + "' '" + CORVANEL_PROGRAM_PATH +
        "' & program=$!\n"
        "window=$(timeout 20 xdotool search --sync --onlyvisible --pid $program --name '^Corvanel$' | head -n 1)\n"
        "sleep 1\n"
        "threads=$(ls /proc/$program/task | wc -l)\n"
        "start=$(date +%s%N)\n"
        "for attempt in $(seq 50); do kill -0 $program 2> /dev/null || break; "
        "xdotool windowfocus --sync \"$window\" key alt+x; sleep 0.2; done\n"
        "wait $program; status=$?\n"
        "echo \"$status $(( ($(date +%s%N) - start) / 1000000 )) $threads\" > '" + home.File("result") + "'\n";
    WriteBytes(home.File("close.sh"), script);
    ASSERT_EQ(std::system(("timeout 60 sh '" + home.File("close.sh") + "'").c_str()), 0);
    int status = -1;
    long milliseconds = -1;
    int threads = 0;
    std::istringstream(ReadBytes(home.File("result"))) >> status >> milliseconds >> threads;
    EXPECT_EQ(status, 0);
    EXPECT_GE(milliseconds, 0);
    EXPECT_LT(milliseconds, 5000);
    EXPECT_GT(threads, 1) << "the update check's worker was running";
}
