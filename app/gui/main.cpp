// corvanel: the desktop program. Checks that a display can be opened, then hands over to
// wxWidgets, whose application object builds the main window and runs the event loop.

#include "app/gui/MainWindow.h"
#include "app/gui/StartUp.h"
#include "app/gui/ValidatorPreferences.h"
#include "framework/wx/WxText.h"
#include "framework/wx/wxGUIApplication.h"

#include <wx/init.h>
#include <wx/log.h>

#include <cstdlib>
#include <iostream>

namespace {

class CorvanelApplication final : public wxGUIApplication {
protected:
    wxFrame* CreateMainWindow() override {
        // `corvanel LIST` opens the list once the window is up, as "Check List..." would.
        const std::string listPath = argc > 1 ? AbsoluteListPath(FromWx(argv[1])) : std::string();
        PrepareProcess();
        RegisterPreferencesClass();
        auto* window = new MainWindow();
        if (!listPath.empty()) window->OpenListSoon(listPath);
        return window;
    }
};

bool DisplayNamed() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') return true;
    }
    return false;
}

int NoDisplay() {
    std::cerr << NoDisplayMessage() << '\n';
    return EXIT_FAILURE;
}

}  // namespace

wxIMPLEMENT_APP_NO_MAIN(CorvanelApplication);

int main(int argc, char** argv) {
    if (!DisplayNamed()) return NoDisplay();
    // The program draws nothing with OpenGL; without this GTK loads the system's GL driver at
    // start (with a software renderer, about 50 MB of resident memory). A value the user set
    // is kept.
    setenv("GDK_GL", "disable", 0);
    // The toolkit's own complaint about a display it cannot open is replaced by ours.
    wxLog::EnableLogging(false);
    wxInitializer toolkit(argc, argv);
    wxLog::EnableLogging(true);
    if (!toolkit.IsOk()) return NoDisplay();
    try {
        if (!wxTheApp->CallOnInit()) return EXIT_FAILURE;
        const int exitCode = wxTheApp->OnRun();
        wxTheApp->OnExit();
        return exitCode;
    } catch (...) {
        wxTheApp->OnUnhandledException();
        return EXIT_FAILURE;
    }
}
