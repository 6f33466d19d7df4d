/*
 * Provides the application base, which at start-up installs the services, registers the PNG
 * handler and creates the main window, and which turns failures into message boxes. An exception
 * during start-up or the main loop is shown through ShowError, and the run ends with exit code 1.
 * An FWException in an event handler instead asks the user whether to continue. RunGuarded gives
 * code running outside wxWidgets' handlers the same treatment through
 * HandleFailureOutsideHandlers, which records a failed end in endedByFailure for OnRun.
 * CreateFonts makes the five shared fonts that dialogs and HTML views read.
 */
#include "framework/wx/wxGUIApplication.h"

#include "framework/base/FWException.h"
#include "framework/base/FWForeignException.h"
#include "framework/core/FWProductInfo.h"
#include "framework/core/FWServices.h"
#include "framework/core/FWVersion.h"
#include "framework/wx/WxText.h"
#include "framework/wx/wxUpdateCheckThread.h"

#include <wx/fontenum.h>
#include <wx/frame.h>
#include <wx/gdicmn.h>
#include <wx/image.h>
#include <wx/msgdlg.h>

#include <exception>
#include <string>

namespace {

// Users and tests see these exact texts, spelling included.
constexpr std::string_view kUnexpectedErrorPrefix =
    "An unexpected error has occured, and it may be unsafe to continue:\n";
constexpr std::string_view kUnexpectedErrorSuffix =
    "\n\nPress 'OK' to ignore the error and continue, 'Cancel' to exit.";

// The named face when the system has it, else `fallback` at the same size. Both come from the
// shared font list, which owns them.
wxFont SharedFont(int points, wxFontWeight weight, const wxString& face, wxFontFamily fallback) {
    // An unknown face falls back to the given family with an empty face name.
    const bool known = wxFontEnumerator::IsValidFacename(face);
    return *wxTheFontList->FindOrCreateFont(points, known ? wxFONTFAMILY_SWISS : fallback,
                                            wxFONTSTYLE_NORMAL, weight, false,
                                            known ? face : wxString(), wxFONTENCODING_DEFAULT);
}

}  // namespace

wxGUIApplication::wxGUIApplication() = default;

wxGUIApplication::~wxGUIApplication() = default;

wxGUIApplication* wxGUIApplication::Get() {
    // This is null when no application object exists or when it is not a wxGUIApplication.
    return dynamic_cast<wxGUIApplication*>(wxApp::GetInstance());
}

void wxGUIApplication::CreateFonts(wxWindow* window) {
    const wxString sans = "Tahoma";
    fontBold = SharedFont(8, wxFONTWEIGHT_BOLD, sans, wxFONTFAMILY_SWISS);
    fontFixed = SharedFont(8, wxFONTWEIGHT_NORMAL, "Lucida Console", wxFONTFAMILY_TELETYPE);
    fontNormal = SharedFont(8, wxFONTWEIGHT_NORMAL, sans, wxFONTFAMILY_SWISS);
    fontTitle = SharedFont(12, wxFONTWEIGHT_BOLD, sans, wxFONTFAMILY_SWISS);
    fontSmall = SharedFont(7, wxFONTWEIGHT_NORMAL, sans, wxFONTFAMILY_SWISS);
    if (window != nullptr) {
        window->SetFont(fontNormal);
    }
}

std::unique_ptr<FWServices> wxGUIApplication::CreateServices() {
    return std::make_unique<FWProductInfoServices>();
}

wxFrame* wxGUIApplication::CreateMainWindow() {
    return nullptr;
}

bool wxGUIApplication::OnInit() {
    try {
        FWServices::Install(CreateServices());
        // The handler is added only when none exists, so a second call does not register the PNG
        // handler twice.
        if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr) {
            wxImage::AddHandler(new wxPNGHandler);
        }
        // A null main window means none; SetTopWindow is then skipped.
        mainWindow = CreateMainWindow();
        if (mainWindow != nullptr) {
            SetTopWindow(mainWindow);
        }
        return true;
    } catch (...) {
        // CurrentFailure rethrows the exception being handled to classify it; returning false
        // stops the application from starting.
        ShowError(CurrentFailure());
        return false;
    }
}

int wxGUIApplication::OnRun() {
    try {
        exitCode = wxApp::OnRun();
        // When a failure handled outside the handlers ended the loop, an otherwise normal return
        // becomes exit code 1.
        if (endedByFailure) exitCode = 1;
    } catch (...) {
        ShowError(CurrentFailure());
        exitCode = 1;
    }
    return exitCode;
}

int wxGUIApplication::OnExit() {
    const int code = wxApp::OnExit();
    // Runs after the base clean-up and passes on the exit code that OnRun settled on.
    EndProcessIfUpdateCheckRuns(exitCode);
    return code;
}

// wxWidgets calls this while handling an exception, and throw; rethrows it. Only an FWException is
// caught here; any other exception leaves this function. OK returns true, which resumes the loop,
// and Cancel returns false.
bool wxGUIApplication::OnExceptionInMainLoop() {
    try {
        throw;
    } catch (const FWException& error) {
        const std::string text =
            std::string(kUnexpectedErrorPrefix) + error.GetText() + std::string(kUnexpectedErrorSuffix);
        return ShowMessage(text, wxOK | wxCANCEL | wxICON_ERROR, nullptr) == wxOK;
    }
}

void wxGUIApplication::HandleFailureOutsideHandlers() {
    try {
        // OK returns here. Cancel falls through to ExitMainLoop. Any exception that
        // OnExceptionInMainLoop lets out is shown and also makes OnRun return 1.
        if (OnExceptionInMainLoop()) return;
    } catch (...) {
        ShowError(CurrentFailure());
        endedByFailure = true;
    }
    ExitMainLoop();
}

void RunGuarded(const std::function<void()>& work) {
    try {
        work();
    } catch (...) {
        wxGUIApplication* application = wxGUIApplication::Get();
        // With no application, the exception goes on to the caller unchanged.
        if (application == nullptr) throw;
        application->HandleFailureOutsideHandlers();
    }
}

int ShowMessage(std::string_view text, long style, wxWindow* parent) {
    // The message box caption is the product name from the version variables.
    const std::string caption = FWVersion::Instance().Get("ProductName").second;
    return wxMessageBox(ToWx(text), ToWx(caption), style, parent);
}

void ShowError(const FWException& error) {
    ShowError(error.GetNotification());
}

void ShowError(const FWNotification& failure) {
    ShowMessage(failure.GetText(), wxOK | wxICON_ERROR, nullptr);
}

// This may only be called while an exception is being handled; a bare throw; with none active
// calls std::terminate. FWException and std::exception both take their text from the current
// exception, and anything else gets a generic notification.
FWNotification CurrentFailure() {
    try {
        throw;
    } catch (const FWException&) {
        return FWCurrentExceptionNotification();
    } catch (const std::exception&) {
        return FWCurrentExceptionNotification();
    } catch (...) {
        return FWEUnhandledException::Make("no information available");
    }
}
