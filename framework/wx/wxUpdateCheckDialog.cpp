/*
 * Runs one update check as a hidden dialog that owns the worker thread. The checker starts it
 * either quietly, where the worker's end arrives as a notification, or interactively, where
 * RunInteractive polls the worker under a progress dialog. Both paths end in OnNotification or an
 * up-to-date message, and then in Discard, which unregisters the dialog from its checker and
 * destroys it. Yielding to the event loop can delete the dialog along with the main window, so the
 * waits track it through a weak reference.
 */
#include "framework/wx/wxUpdateCheckDialog.h"

#include "framework/core/FWVersion.h"
#include "framework/wx/WxText.h"
#include "framework/wx/wxBrowserHtmlWindow.h"
#include "framework/wx/wxFWNotification.h"
#include "framework/wx/wxGUIApplication.h"
#include "framework/wx/wxProgressTextDialog.h"
#include "framework/wx/wxUpdateCheckThread.h"
#include "framework/wx/wxUpdateChecker.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/weakref.h>

#include <string>

namespace {

// Interval between polls of the worker while the progress dialog is up.
constexpr std::uint32_t kPollMilliseconds = 20;

// Marks a dialog busy for a scope (nested scopes keep it busy). The dialog may be deleted
// meanwhile, with the window it belongs to; then there is nothing to restore.
class BusyScope {
public:
    // Records the flag's earlier value, so that nested scopes restore it in turn.
    BusyScope(wxUpdateCheckDialog* dialog, bool& flag) : alive(dialog), busy(flag), was(flag) { busy = true; }
    ~BusyScope() {
        // The flag belongs to the dialog, so it is written back only while the weak reference
        // shows that the dialog still exists.
        if (alive) {
            busy = was;
        }
    }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

    bool DialogAlive() const { return alive; }

private:
    wxWeakRef<wxUpdateCheckDialog> alive;
    bool& busy;
    bool was;
};

}  // namespace

wxUpdateCheckDialog::wxUpdateCheckDialog(wxWindow* parent, wxUpdateChecker& owner)
    : wxDialog(parent, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE, "dialog"),
      checker(&owner) {
    // Blocking events keeps the OK button's command from reaching the parent.
    SetExtraStyle(GetExtraStyle() | wxWS_EX_BLOCK_EVENTS);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    html = new wxBrowserHtmlWindow(this, wxID_ANY, wxDefaultPosition, wxSize(400, 300),
                                   wxHW_SCROLLBAR_AUTO | wxBORDER_SUNKEN, "htmlWindow");
    sizer->Add(html, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 0);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, "OK", wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "button"),
                 0, wxALL | wxALIGN_CENTER_VERTICAL, 4);
    sizer->Add(buttons, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 0);
    SetSizerAndFit(sizer);
    Centre(wxBOTH);
    Bind(wxEVT_FW_NOTIFICATION, &wxUpdateCheckDialog::OnNotification, this);
}

wxUpdateCheckDialog::~wxUpdateCheckDialog() {
    // The forwarder's target is cleared before the forwarder goes, so notifications the worker
    // still sends are not routed to this dialog.
    if (forwarder) {
        forwarder->SetTarget(nullptr);
        forwarder.reset();
    }
    if (thread != nullptr) {
        // The worker finishes on its own and deletes itself; its result is dropped.
        thread->Detach();
        thread = nullptr;
    }
    if (checker != nullptr) {
        // Only a dialog that is still the current check has anything to unregister; otherwise the
        // pointer is already null.
        checker->Forget(this);
    }
}

bool wxUpdateCheckDialog::IsChecking() const {
    return thread != nullptr && !thread->IsFinished();
}

void wxUpdateCheckDialog::StartQuietly() {
    // A quiet check needs the forwarder, so that the worker's notifications reach OnNotification
    // on the main thread.
    forwarder = std::make_unique<wxFWNotificationForwarder>();
    forwarder->SetTarget(this);
    Attach(thread, forwarder.get());
    thread->Start();
}

void wxUpdateCheckDialog::RunInteractive() {
    const BusyScope scope(this, busy);
    // The worker must already be attached here; it runs while the progress dialog keeps the user
    // waiting.
    thread->Start();
    auto progress = std::make_unique<wxProgressTextDialog>(nullptr, wxID_ANY, "Check for Updates");
    // The progress dialog has no parent, so DisableOthers(false) disables every other top-level
    // window until the dialog is reset.
    progress->DisableOthers(false);
    progress->Show();
    progress->Update("Connecting...", 0, true);
    // Every event processing may delete this dialog with the main window.
    while (scope.DialogAlive() && !thread->IsFinished()) {
        // A later check replacing this one ends the wait in the same way as Cancel.
        if (progress->WasCancelled() || !IsCurrent()) {
            // Cancel stops the waiting, not the request: the worker is let go with this dialog.
            progress.reset();
            Discard();
            return;
        }
        // Yield(true) processes pending events, Cancel clicks included, without nesting inside a
        // running yield; the sleep keeps the loop from spinning.
        wxTheApp->Yield(true);
        Sleep(kPollMilliseconds);
    }
    if (!scope.DialogAlive()) {
        return;  // the main window went, and this dialog with it
    }
    progress.reset();

    // A nonzero exit code, either a newer version (1) or a failure (-1), is handled as the
    // worker's end notification would be; only 0 leads to the up-to-date message here.
    if (thread->Wait() != 0) {
        wxFWNotificationEvent ended(FWNotification(FWThread::kEventReturned));
        OnNotification(ended);
        return;
    }
    const std::string text = FWVersion::Instance().Expand("Your [ProductName] version is up-to-date.");
    ShowMessage(text, wxOK | wxICON_INFORMATION, GetParent());
    Discard();
}

void wxUpdateCheckDialog::OnNotification(wxFWNotificationEvent& event) {
    const FWNotification notification = event.GetNotification();
    // Only the worker's end is handled, and only while a worker is attached.
    if (notification.GetCode() != FWThread::kEventReturned || thread == nullptr) {
        return;
    }
    const int exitCode = thread->Wait();
    // -1 is a failed check and shows the worker's error, while any other nonzero code shows the
    // update information as HTML in this dialog. Code 0 shows nothing, so a quiet check that finds
    // no newer version stays silent.
    if (exitCode == -1) {
        ShowMessage("Check for Updates:\n" + thread->GetError().GetText(), wxOK | wxICON_ERROR, GetParent());
    } else if (exitCode != 0) {
        html->SetPage(ToWx(thread->GetResult().updateInfo));
        // busy stays set through the modal loop, during which the dialog must not be deleted.
        const BusyScope scope(this, busy);
        ShowModal();
    }
    Discard();
}

void wxUpdateCheckDialog::Discard() {
    if (checker != nullptr) {
        checker->Forget(this);
        // Clearing the pointer makes IsCurrent false and keeps the destructor from calling Forget
        // a second time.
        checker = nullptr;
    }
    // Destroy only schedules the deletion, so callers still on the stack can return through this
    // object.
    Destroy();
}
