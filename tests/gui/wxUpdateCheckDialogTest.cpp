/*
 * Tests the update check. A wxUpdateChecker is bound to a frame and starts checks that fetch
 * version information from the URL in the UpdateURL version variable, which points at a local test
 * server. The query's delay and text parameters set the server's answer time and news text.
 * CheckQuietly runs with its dialog hidden and shows only news of a newer version.
 * CheckInteractively blocks while a progress dialog waits and, in each tested case, ends with
 * exactly one answer. ModalRecorder captures the dialogs that would be shown. Further tests cover
 * Cancel, the frame vanishing mid-wait, a later check replacing an earlier one, per-window
 * checkers, proxy cleanup and prompt exit.
 */
#include "framework/core/FWVersion.h"
#include "framework/wx/wxBrowserHtmlWindow.h"
#include "framework/wx/wxProgressTextDialog.h"
#include "framework/wx/wxUpdateCheckDialog.h"
#include "framework/wx/wxUpdateCheckThread.h"
#include "framework/wx/wxUpdateChecker.h"
#include "tests/gui/support/GuiTestApplication.h"
#include "tests/gui/support/ModalRecorder.h"
#include "tests/gui/support/Screenshot.h"
#include "tests/gui/support/ScopedVersionVariable.h"
#include "tests/net/NetTestSupport.h"
#include "tests/support/ScopedEnvironment.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/timer.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

using namespace corvanel::test;
using namespace std::chrono_literals;

namespace {

constexpr const char* kUpToDate = "Your Corvanel version is up-to-date.";

// Presses Cancel in the progress dialog once it is there.
void CancelProgressSoon(wxTimer& timer) {
    // Polls every 50 ms because the progress dialog exists only while CheckInteractively waits.
    // The first progress dialog found gets a Cancel click and polling stops. The lambda holds the
    // timer by reference, so the caller's timer must outlive the check.
    timer.Bind(wxEVT_TIMER, [&timer](wxTimerEvent&) {
        for (wxWindow* window : wxTopLevelWindows) {
            if (auto* progress = dynamic_cast<wxProgressTextDialog*>(window)) {
                wxCommandEvent click(wxEVT_BUTTON, wxID_CANCEL);
                progress->GetCancelButton()->ProcessWindowEvent(click);
                timer.Stop();
            }
        }
    });
    timer.Start(50);
}

class UpdateCheckTest : public testing::Test {
protected:
    // Each test gets a fresh, shown frame as the application's top window and a checker bound to
    // it.
    void SetUp() override {
        frame = new wxFrame(nullptr, wxID_ANY, "main");
        TestApp().CreateFonts(frame);
        TestApp().SetTopWindow(frame);
        frame->Show();
        checker = std::make_unique<wxUpdateChecker>(frame);
    }
    void TearDown() override {
        // Releases the checker before the frame; a test may already have deleted the frame and set
        // the pointer to null.
        checker.reset();
        TestApp().SetTopWindow(nullptr);
        if (frame != nullptr) {
            frame->Destroy();
        }
        // Lets the deferred Destroy and any leftover events run before the next test starts.
        PumpEvents(50ms);
    }

    // Waits until the current check has ended and its dialog has gone, or `wait` has passed;
    // a failed automatic check leaves its hidden dialog behind.
    bool CheckEnds(std::chrono::milliseconds wait) {
        return PumpEvents([this] {
            const wxUpdateCheckDialog* dialog = checker->Current();
            return dialog == nullptr || !dialog->IsChecking();
        }, wait);
    }

    TestServer server{"http"};
    // Unless a test overrides UpdateURL, checks go to the local server, with delay=0 for an
    // immediate answer.
    ScopedVersionVariable url{"UpdateURL", server.Url("/delayed?delay=0")};
    wxFrame* frame = nullptr;
    std::unique_ptr<wxUpdateChecker> checker;
};

}  // namespace

TEST_F(UpdateCheckTest, AutomaticCheckShowsANewerVersionsInformation) {
    ModalRecorder recorder;
    recorder.answer = [](wxDialog* dialog) {
        dialog->Show();
        SaveScreenshot(dialog, "update-dialog");
        dialog->Hide();
        return wxID_OK;
    };
    checker->CheckQuietly("&text=%3Cb%3EVersion%201.0.1.3%3C/b%3E%20is%20out", "");
    EXPECT_TRUE(recorder.shown.empty()) << "the automatic check shows nothing at first";
    ASSERT_NE(checker->Current(), nullptr);
    // A quiet check creates its dialog hidden.
    EXPECT_FALSE(checker->Current()->IsShown());

    // The check ends first; the news shows once its notification has been handled.
    EXPECT_TRUE(CheckEnds(10s));
    // The news dialog opens only when the finished check's notification is handled, so wait for it
    // separately.
    EXPECT_TRUE(PumpEvents([&recorder] { return !recorder.shown.empty(); }, 10s));
    ASSERT_EQ(recorder.shown.size(), 1u);
    EXPECT_EQ(recorder.shown[0].kind, "dialog");
    EXPECT_EQ(recorder.shown[0].text, "Version 1.0.1.3 is out");
}

TEST_F(UpdateCheckTest, AutomaticCheckWithoutNewsShowsNothing) {
    struct Case { const char* name; std::string url; const char* fileVersion; };
    // Cases where a quiet check must show nothing: no newer version, a server error, or a port
    // with no listener.
    const Case cases[] = {
        {"same version", server.Url("/delayed"), "1.0.1.3"},
        {"older version", server.Url("/delayed"), "2.0"},
        {"server error", server.Url("/404"), "1.0.0.0"},
        {"nobody listening", "http://127.0.0.1:1/data/corvanel", "1.0.0.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ScopedVersionVariable target("UpdateURL", c.url);
        const ScopedVersionVariable version("FileVersion", c.fileVersion);
        ModalRecorder recorder;
        checker->CheckQuietly("", "");
        EXPECT_TRUE(CheckEnds(5s));
        // Extra pumping gives a late dialog time to appear before asserting that none did.
        PumpEvents(200ms);
        EXPECT_TRUE(recorder.shown.empty());
        // A failed quiet check may still be Current; even then its dialog must stay hidden.
        if (wxUpdateCheckDialog* hidden = checker->Current()) {
            EXPECT_FALSE(hidden->IsShown());
        }
    }
}

TEST_F(UpdateCheckTest, InteractiveCheckAlwaysAnswers) {
    // kind is the recorder's dialog type, and an icon of 0 means the message-box style and caption
    // are not checked. The plain-http case expects a denial message that names the URL.
    struct Case { const char* name; std::string url; const char* fileVersion; const char* kind; std::string text; long icon; };
    const Case cases[] = {
        {"newer version", server.Url("/delayed?text=news"), "1.0.0.0", "dialog", "news", 0},
        {"same version", server.Url("/delayed"), "1.0.1.3", "message", kUpToDate, wxICON_INFORMATION},
        {"server error", server.Url("/404"), "1.0.0.0", "message", "Check for Updates:\n", wxICON_ERROR},
        {"nobody listening", "http://127.0.0.1:1/", "1.0.0.0", "message", "Check for Updates:\n", wxICON_ERROR},
        {"plain http elsewhere", "http://update.example/data/corvanel", "1.0.0.0", "message",
         "Check for Updates:\nUpdate check at http://update.example/data/corvanel denied", wxICON_ERROR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ScopedVersionVariable target("UpdateURL", c.url);
        const ScopedVersionVariable version("FileVersion", c.fileVersion);
        ModalRecorder recorder;
        // Returns only once the check has been answered, so the recorder already holds the one
        // dialog.
        checker->CheckInteractively("", "");
        EXPECT_TRUE(frame->IsEnabled()) << "the main window is enabled again";
        ASSERT_EQ(recorder.shown.size(), 1u);
        const ShownDialog& shown = recorder.shown[0];
        EXPECT_EQ(shown.kind, c.kind);
        // Failure texts vary, so only the fixed prefix is matched; rfind(text, 0) == 0 is a
        // starts-with test.
        if (c.icon == wxICON_ERROR) {
            EXPECT_EQ(shown.text.rfind(c.text, 0), 0u) << shown.text;
            EXPECT_GT(shown.text.size(), c.text.size()) << "the failure's own text follows";
        } else {
            EXPECT_EQ(shown.text, c.text);
        }
        if (c.icon != 0) {
            EXPECT_TRUE(shown.style & c.icon);
            EXPECT_EQ(shown.caption, "Corvanel");
        }
        EXPECT_TRUE(CheckEnds(2s));
    }
}

TEST_F(UpdateCheckTest, CancelShowsNothingEvenWhenTheAnswerComesLater) {
    // The server waits three seconds before answering, longer than the bound this test allows for
    // Cancel.
    const ScopedVersionVariable target("UpdateURL", server.Url("/delayed?delay=3000&text=late"));
    ModalRecorder recorder;
    wxTimer canceller;
    CancelProgressSoon(canceller);
    const auto start = std::chrono::steady_clock::now();
    checker->CheckInteractively("", "");
    // Cancel must end the blocking call well before the server's delayed answer.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2500ms) << "Cancel ends the wait at once";
    EXPECT_EQ(checker->Current(), nullptr);
    // Waits past the late answer to confirm it is discarded after Cancel.
    PumpEvents(3500ms);
    EXPECT_TRUE(recorder.shown.empty());
    EXPECT_TRUE(frame->IsEnabled());
}

TEST_F(UpdateCheckTest, TheMainWindowGoingDuringTheWaitEndsIt) {
    const ScopedVersionVariable target("UpdateURL", server.Url("/delayed?delay=3000&text=late"));
    // At different moments of the check's start and wait.
    for (const int milliseconds : {1, 30, 100, 300}) {
        SCOPED_TRACE(milliseconds);
        // A frame deleted in the previous round is rebuilt, with a new checker bound to it.
        if (frame == nullptr) {
            frame = new wxFrame(nullptr, wxID_ANY, "main");
            TestApp().SetTopWindow(frame);
            frame->Show();
            checker = std::make_unique<wxUpdateChecker>(frame);
        }
        ModalRecorder recorder;
        wxTimer closer;
        closer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
            // delete rather than Destroy, so the frame is gone at once while CheckInteractively is
            // still waiting.
            delete frame;
            frame = nullptr;
        });
        closer.StartOnce(milliseconds);
        const auto start = std::chrono::steady_clock::now();
        checker->CheckInteractively("", "");
        // Pumps until the timer has deleted the frame, in case the check returned before the timer
        // fired.
        PumpEvents([this] { return frame == nullptr; }, 2500ms);
        EXPECT_LT(std::chrono::steady_clock::now() - start, 2500ms);
        EXPECT_EQ(frame, nullptr);
        EXPECT_EQ(checker->Current(), nullptr);
        // Outlasts the server's delayed answer to check that nothing is shown for the vanished
        // window.
        PumpEvents(3200ms);
        EXPECT_TRUE(recorder.shown.empty());
    }
}

TEST_F(UpdateCheckTest, ALaterCheckReplacesAnEarlierOne) {
    const ScopedVersionVariable target("UpdateURL", server.Url("/delayed"));
    {
        SCOPED_TRACE("two automatic checks");
        ModalRecorder recorder;
        // The first check would answer 800 ms later than the second; the second replaces it, so
        // only its news appears.
        checker->CheckQuietly("&delay=800&text=first", "");
        checker->CheckQuietly("&delay=0&text=second", "");
        EXPECT_TRUE(CheckEnds(5s));
        PumpEvents(1200ms);
        ASSERT_EQ(recorder.shown.size(), 1u);
        EXPECT_EQ(recorder.shown[0].text, "second");
    }
    {
        SCOPED_TRACE("the command while the automatic check waits");
        ModalRecorder recorder;
        checker->CheckQuietly("&delay=800&text=automatic", "");
        // An interactive check replaces a waiting quiet one, and the quiet check's later answer is
        // not shown.
        checker->CheckInteractively("&delay=0&text=command", "");
        PumpEvents(1200ms);
        ASSERT_EQ(recorder.shown.size(), 1u);
        EXPECT_EQ(recorder.shown[0].text, "command");
    }
}

TEST_F(UpdateCheckTest, EachWindowsCheckerKeepsItsOwnCheckAndDropsItWhenItGoes) {
    const ScopedVersionVariable target("UpdateURL", server.Url("/delayed"));
    ModalRecorder recorder;
    auto* other = new wxFrame(nullptr, wxID_ANY, "other");
    other->Show();
    {
        // A stack checker, destroyed at the end of the block while its check is still waiting.
        wxUpdateChecker otherChecker(other);
        otherChecker.CheckQuietly("&delay=300&text=dropped", "");
        checker->CheckQuietly("&delay=300&text=kept", "");
        ASSERT_NE(otherChecker.Current(), nullptr) << "a check of another window does not replace this one";
        EXPECT_EQ(otherChecker.Current()->GetParent(), other);
        EXPECT_EQ(checker->Current()->GetParent(), frame);
    }
    EXPECT_TRUE(CheckEnds(5s));
    PumpEvents(800ms);
    ASSERT_EQ(recorder.shown.size(), 1u) << "the checker that went took its check along";
    EXPECT_EQ(recorder.shown[0].text, "kept");
    other->Destroy();
}

TEST(UpdateCheckThread, ProxySettingsLoseTheirCredentials) {
    // Scheme, path and any credentials before the last @ are removed, leaving host and port; an
    // IPv6 host keeps its brackets, and an empty setting stays empty.
    struct Case { const char* setting; const char* expected; };
    for (const Case& c : {Case{"", ""}, Case{"proxy:3128", "proxy:3128"},
                          Case{"http://proxy.example:8080/", "proxy.example:8080"},
                          Case{"user:s3cr@t@proxy:3128", "proxy:3128"},
                          Case{"http://user:pa/ss@[::1]:3128", "[::1]:3128"}}) {
        SCOPED_TRACE(c.setting);
        EXPECT_EQ(ProxyHostPort(c.setting), c.expected);
    }
}

// Run by the next test in a process of its own: a window closed while its check waits for a
// server that never answers.
TEST(UpdateCheckExit, DISABLED_CloseDuringACheckThatNeverAnswers) {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "main");
    TestApp().SetTopWindow(frame);
    frame->Show();
    wxUpdateChecker checker(frame);
    checker.CheckQuietly("", "");
    PumpEvents(300ms);
    // One check thread is still alive while the request waits for an answer.
    EXPECT_EQ(wxUpdateCheckThread::Alive(), 1);
    // Forces the top window closed mid-wait; the checker is expected to drop its check.
    frame->Close(true);
    PumpEvents(100ms);
    EXPECT_EQ(checker.Current(), nullptr);
}

TEST(UpdateCheckExit, ClosingDuringACheckExitsAtOnce) {
    TestServer silent("silent");
    // The child process inherits this variable, which points its check at a server that never
    // answers.
    const ScopedEnvironment url("CORVANEL_UPDATE_URL", silent.Url("/data/corvanel"));
    // Runs this same test binary, found through /proc/self/exe, on the disabled test alone and
    // discards its output.
    const std::string command = std::filesystem::read_symlink("/proc/self/exe").string() +
                                " --gtest_also_run_disabled_tests"
                                " --gtest_filter=UpdateCheckExit.DISABLED_CloseDuringACheckThatNeverAnswers"
                                " > /dev/null 2>&1";
    const auto start = std::chrono::steady_clock::now();
    // std::system blocks until the child exits; a status of 0 means the child's test passed and
    // the process ended normally.
    const int status = std::system(command.c_str());
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(status, 0);
    EXPECT_LT(elapsed, 10s) << "the check would wait 30 s for its answer";
}
