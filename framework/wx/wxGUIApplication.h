#pragma once

#include <wx/app.h>
#include <wx/colour.h>
#include <wx/font.h>

#include <functional>
#include <memory>
#include <string_view>

class FWException;
class FWNotification;
class FWServices;
class wxFrame;
class wxWindow;

/// The application object of the desktop program: what every window shares (fonts, accent
/// colour, the main window) and the last line of defence against failures at start-up and in
/// the event loop. A program derives from it and builds its main window in CreateMainWindow.
class wxGUIApplication : public wxApp {
public:
    wxGUIApplication();
    ~wxGUIApplication() override;

    /// The running application object; null when wxTheApp is something else or missing.
    static wxGUIApplication* Get();

    /// Creates the five shared fonts and gives `window` fontNormal. Faces the system does not
    /// know are replaced by the sans-serif (fixed: teletype) family at the same size, since
    /// fontconfig would silently draw a proportional face for a missing one.
    void CreateFonts(wxWindow* window);

    /// Installs the services, registers the PNG handler and builds the main window. Returns
    /// false (after an error box) when any of it fails; the program then ends.
    bool OnInit() override;
    /// Runs the event loop; a failure that leaves it is shown and gives exit code 1.
    int OnRun() override;
    /// Framework failures in an event handler ask the user whether to continue (true) or to end
    /// the event loop (false); any other exception is left to OnRun.
    bool OnExceptionInMainLoop() override;
    /// Ends the process at once, with OnRun's exit code, while an update check still runs.
    int OnExit() override;
    /// For a failure caught outside event handling (inside a catch block): handles it as the
    /// event loop handles one that leaves a menu command. A framework failure asks whether to
    /// continue; any other is shown and the event loop ends with exit code 1.
    void HandleFailureOutsideHandlers();

    wxFont fontBold;
    wxFont fontFixed;
    wxFont fontNormal;
    wxFont fontTitle;
    wxFont fontSmall;
    /// Invalid until the main window sets it.
    wxColour accentColour;
    /// Not owned (wxWidgets owns top-level windows); null until start-up has built it.
    wxFrame* mainWindow = nullptr;

protected:
    /// The exit code OnRun returned.
    int exitCode = 0;
    /// Set when a failure outside event handling ended the event loop.
    bool endedByFailure = false;

    /// The services the lower layers use (product information). Called once at the start of
    /// OnInit, before anything reads a product variable.
    virtual std::unique_ptr<FWServices> CreateServices();
    /// Builds and shows the main window; may throw, which ends the start-up with an error box.
    /// The base builds nothing.
    virtual wxFrame* CreateMainWindow();
};

/// Runs `work`, which the toolkit calls outside event handling (a function queued with
/// CallAfter, a timer), so that a failure in it meets the same handling as one in a menu
/// command instead of ending the program. Without a wxGUIApplication the failure passes on.
void RunGuarded(const std::function<void()>& work);

/// `work` wrapped in RunGuarded, for CallAfter.
template <typename Work>
auto Guarded(Work work) {
    return [work = std::move(work)]() { RunGuarded(work); };
}

/// Shows a modal message box with the product name as caption; `style` holds the wxOK,
/// wxCANCEL, wxICON_... bits. Returns wxMessageBox's code of the button pressed (wxOK, ...).
int ShowMessage(std::string_view text, long style, wxWindow* parent);

/// Shows the failure's text with an OK button and the error icon, without a parent.
void ShowError(const FWException& error);
void ShowError(const FWNotification& failure);

/// The notification of the exception being handled, for catch (...) blocks at the program's
/// outer edges; exceptions of no known kind read "no information available".
FWNotification CurrentFailure();
