// corvanel: the desktop program. Checks that a display can be opened, then hands over to
// wxWidgets, whose application object builds the main window and runs the event loop.

#include "app/gui/MainWindow.h"
#include "app/gui/StartUp.h"
#include "app/gui/ValidatorPreferences.h"
#include "framework/wx/wxGUIApplication.h"

#include <wx/init.h>
#include <wx/log.h>

#include <cstdlib>
#include <iostream>
#include <string>

namespace {

/// The list named on the command line, as the file system's own bytes taken from main's argv.
/// wxWidgets' own argv cannot serve: it decodes the arguments in the "C" locale before any is
/// set, and leaves out (with a warning the start-up silences) one that does not decode, such
/// as a file name in Latin-1.
std::string commandLineList;

class CorvanelApplication final : public wxGUIApplication {
protected:
    wxFrame* CreateMainWindow() override {
        // `corvanel LIST` opens the list once the window is up, as "Check List..." would; a
        // list that cannot be read is reported there.
        const std::string listPath = AbsoluteListPath(commandLineList);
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
    if (argc > 1) commandLineList = argv[1];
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
