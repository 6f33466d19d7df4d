#pragma once

#include "framework/wx/wxGUIApplication.h"

#include <chrono>
#include <functional>

namespace corvanel::test {

/// The application object of the GUI tests: a wxGUIApplication without a main window, unless a
/// test hands it a builder and calls OnInit again.
class GuiTestApplication : public wxGUIApplication {
public:
    using wxGUIApplication::CreateMainWindow;
    /// Called by CreateMainWindow when set; its result becomes the main window.
    std::function<wxFrame*()> mainWindowBuilder;

protected:
    wxFrame* CreateMainWindow() override;
};

/// The test application object.
GuiTestApplication& TestApp();

/// Turns wxWidgets assertions into test failures; Debian's build would otherwise show each one
/// as a dialog that blocks the test.
void InstallTestAssertHandler();

/// Processes pending and queued events until `done` is true or `timeout` has passed; returns
/// `done()`. With no condition it processes what is pending for the whole time.
bool PumpEvents(const std::function<bool()>& done, std::chrono::milliseconds timeout);
void PumpEvents(std::chrono::milliseconds duration);

}  // namespace corvanel::test
