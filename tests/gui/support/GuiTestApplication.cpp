/*
 * Support functions for the GUI tests: reaching the running application object, turning wxWidgets
 * assertions into GoogleTest failures, and driving the event loop by hand until a condition holds
 * or a time limit passes.
 */
#include "tests/gui/support/GuiTestApplication.h"

#include "framework/wx/WxText.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/evtloop.h>

#include <thread>

namespace corvanel::test {

wxFrame* GuiTestApplication::CreateMainWindow() {
    // With no builder set, no main window is created.
    return mainWindowBuilder ? mainWindowBuilder() : nullptr;
}

GuiTestApplication& TestApp() {
    // The cast relies on the running wxApp being a GuiTestApplication.
    return *static_cast<GuiTestApplication*>(wxApp::GetInstance());
}

void InstallTestAssertHandler() {
    wxSetAssertHandler([](const wxString& file, int line, const wxString& function,
                          const wxString& condition, const wxString& message) {
        ADD_FAILURE_AT(FromWx(file).c_str(), line)
            << "wxWidgets assertion in " << FromWx(function) << ": " << FromWx(condition) << " "
            << FromWx(message);
    });
}

// Each round processes pending events, yields only if needed, then asks done; the 5 ms sleep keeps
// the loop from spinning.
bool PumpEvents(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (true) {
        wxTheApp->ProcessPendingEvents();
        wxTheApp->Yield(true);
        if (done && done()) {
            return true;
        }
        if (std::chrono::steady_clock::now() >= end) {
            // At the deadline done is asked once more; with no condition, a wait that ran its full
            // time counts as success.
            return done ? done() : true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

void PumpEvents(std::chrono::milliseconds duration) {
    PumpEvents(nullptr, duration);
}

}  // namespace corvanel::test
