// Starts wxWidgets once for the whole GUI test binary, then runs GoogleTest. Listing the tests
// needs no display, so test discovery works anywhere; running them needs one (xvfb-run -a).

#include "framework/wx/wxUpdateCheckThread.h"
#include "tests/gui/support/GuiTestApplication.h"

#include <gtest/gtest.h>
#include <wx/init.h>

#include <cstdio>
#include <cstdlib>

namespace {

bool DisplayNamed() {
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') {
            return true;
        }
    }
    return false;
}

int NoDisplay() {
    std::fprintf(stderr,
                 "gui_tests: no display to open; run the GUI tests under a display server, "
                 "for example: xvfb-run -a gui_tests\n");
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests)) {
        return RUN_ALL_TESTS();
    }
    if (!DisplayNamed()) {
        return NoDisplay();
    }
    // Tests stay on this machine: an update check that a test does not aim at its own server
    // asks a closed local port instead of the maker's server.
    setenv("CORVANEL_UPDATE_URL", "https://127.0.0.1:9/data/corvanel", 0);
    wxApp::SetInstance(new corvanel::test::GuiTestApplication);
    if (!wxEntryStart(argc, argv)) {
        return NoDisplay();
    }
    corvanel::test::InstallTestAssertHandler();
    int result = 1;
    if (wxTheApp->CallOnInit()) {
        result = RUN_ALL_TESTS();
        EndProcessIfUpdateCheckRuns(result);
        wxTheApp->OnExit();
    } else {
        std::fprintf(stderr, "gui_tests: the application object did not start\n");
    }
    wxEntryCleanup();
    return result;
}
